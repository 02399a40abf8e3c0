// The command's arguments. The conversion takes none; the few there are ask
// about the program instead, and touch no file and no terminal mode.

#ifndef VARNHOLD_RUN_COMMAND_LINE_H_
#define VARNHOLD_RUN_COMMAND_LINE_H_

#include <string_view>

namespace varnhold {

// The text of --help, on standard output.
extern const std::string_view kUsageText;

// Called first, before the platform starts. With no argument it returns, and
// the conversion runs. "--help" or "-h" writes kUsageText to standard output,
// "--version" or "-V" the name and version ("varnhold 1.0"), and the process
// ends with exit code 0 (a failed write takes the run-time error stop). Any
// other argument, or more than one, writes one usage line to standard error
// and ends the process with exit code 64. Since the platform has not
// started, ConsoleWrite, StandardErrorWriteLine and ExitProcess are used
// before StartPlatform: plain text, and no terminal mode to restore.
void HandleArguments(int argc, const char* const* argv);

}  // namespace varnhold

#endif  // VARNHOLD_RUN_COMMAND_LINE_H_

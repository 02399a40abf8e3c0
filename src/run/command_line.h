// The command's arguments. The conversion takes none; the few there are ask
// about the program instead, and touch no file and no terminal mode.

#ifndef VARNHOLD_RUN_COMMAND_LINE_H_
#define VARNHOLD_RUN_COMMAND_LINE_H_

#include <cstddef>

#include "platform/install_location.h"
#include "text/bounded_text.h"

namespace varnhold {

// The text of --help: its fixed lines (some 1600 characters), with room for
// the command that copies the installed template. (It is built on the
// stack, which on DOS is small.)
using UsageText = BoundedText<2048 + CopyCommand::kCapacity>;

// The text of --help, in parts: what the program does with which files, how
// to get a template (the command that copies the one installed with the
// program, found from the program's own place, or that there is none), how
// a run is stopped on this host, the exit codes, the tools and the options,
// each in the words that this host's facts (kHostFacts) call for.
UsageText Usage();

// Called first, before the platform starts. With no argument it returns, and
// the conversion runs. "--help" or "-h" writes Usage() to standard output,
// "--version" or "-V" the name and version ("varnhold 1.0"), and the process
// ends with exit code 0. Any other argument, or more than one, writes one
// usage line to standard error and ends the process with exit code 64.
// Since the platform has not started, the answers are plain text, with no
// terminal mode to restore; a write to a closed pipe fails rather than ends
// the process, and an answer that cannot be written ends it with the code
// of the failed write as the run-time error stop gives it (6 output closed,
// 101 output full, 160 output pipe closed, ...), after one line on standard
// error, "varnhold: Runtime error NNN at console output.".
void HandleArguments(int argc, const char* const* argv);

}  // namespace varnhold

#endif  // VARNHOLD_RUN_COMMAND_LINE_H_

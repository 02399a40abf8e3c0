// Standard error, for the lines that tell the person at the shell what
// happened when the console's own lines may go unseen.

#ifndef VARNHOLD_PLATFORM_STANDARD_ERROR_H_
#define VARNHOLD_PLATFORM_STANDARD_ERROR_H_

#include <string_view>

namespace varnhold {

// True when the console's lines may go unseen: standard output is not a
// terminal (a file, a pipe, /dev/null, a cron job's mail) and standard error
// is not the same file as standard output.
bool ConsoleLinesMayGoUnseen();

// Writes text and a line end ("\n"; the host's own line end on Windows) to
// standard error, in one write where it fits. A failed write is dropped:
// these lines are an addition to the console's, never a reason to stop. A
// write that has to wait for room is given up once a stop is requested.
void StandardErrorWriteLine(std::string_view text);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_STANDARD_ERROR_H_

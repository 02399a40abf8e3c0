// The console output's set-up and restoration on POSIX, for the host's
// process start, way out and job control.

#ifndef VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether standard output is a terminal, and which escape sequences it
// takes (TERM, NO_COLOR): that decides what the colours and the clearing write.
void StartConsoleOutput();

// Resets the console's attributes (to the user's own colours) when
// ConsoleSetColours() has set any; else does nothing. A failed write is
// ignored. Safe to call more than once, and from a signal handler.
void ResetConsoleAttributes();

// Job control: sets the screen's colours again when the job
// continues in the foreground after a stop, if ConsoleSetColours() had set
// them. Safe in a signal handler.
void ResumeConsoleColours();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_

// The console output's set-up and restoration on POSIX, for the host's
// process start, way out and job control.

#ifndef VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether standard output is a terminal, and which escape sequences it
// takes (TERM, NO_COLOR): that decides what the colours and the clearing write.
void StartConsoleOutput();

// How the user's colours are given back when the terminal has no room for
// the reset at once (its output held by Ctrl-S, or a slow terminal).
enum class ColoursGiveBack {
  // Sent at the next console write, or at the way out: a job continued in
  // the background.
  kLater,
  // Waited for, until a stop is requested (and the run ends instead): a job
  // about to stop, whose shell's prompt must come in the user's colours.
  kWaitingUntilAStopRequest,
  // Handed to a child that waits for the terminal (HandOffWrite): the way
  // out, which must not wait, and whose reset must come before the prompt.
  kHandedOff,
};

// Resets the console's attributes (to the user's own colours) when
// ConsoleSetColours() has set its colours and they have not been reset
// since; else does nothing. A failed write is ignored. Safe to call more
// than once, and from a signal handler.
void GiveColoursBack(ColoursGiveBack how);

// Job control: the job is in the foreground again after a stop, or after
// running in the background. Sets the screen's colours again, if
// ConsoleSetColours() had set them (even when not reset: after a stop that
// no handler saw, SIGSTOP, the shell may have changed them), at once if the
// terminal has room, else at the next console write; and notes the resume
// for ConsoleResumed() when standard output is a terminal. Safe in a
// signal handler.
void ResumeConsole();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_

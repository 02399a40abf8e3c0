// The console output's set-up and restoration on POSIX, for the host's
// process start, way out and job control.

#ifndef VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether standard output is a terminal, and which escape sequences it
// takes (TERM, NO_COLOR): that decides what the colours and the clearing write.
void StartConsoleOutput();

// How the user's colours are given back when the terminal takes no output
// at once: another writer holds it for a moment (the shell's line at bg),
// or it holds its output (Ctrl-S) or is slow to read it.
enum class ColoursGiveBack {
  // Waited for a moment, else sent at the next console write or on the way
  // out: a job continued in the background.
  kLater,
  // Waited for, until a stop is requested (and the run ends instead): a job
  // about to stop, whose shell's prompt must come in the user's colours.
  kWaitingUntilAStopRequest,
  // Waited for a moment, else handed to a child that waits for the terminal
  // (HandOffWrite): the way out, which must not wait, and whose reset must
  // still come before the shell's prompt.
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
// no handler saw, SIGSTOP, the shell may have changed them), and notes the
// resume for ConsoleResumed() when standard output is a terminal. Colours
// that the terminal does not take within a moment are sent at the next
// console write. Safe in a signal handler.
void ResumeConsole();

// Job control: the job was continued in the background. Gives the user's
// colours back, as GiveColoursBack(ColoursGiveBack::kLater) does, and notes
// the resume for ConsoleResumed() when standard output is a terminal. Safe
// in a signal handler.
void ContinueConsoleInBackground();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_CONSOLE_OUTPUT_H_

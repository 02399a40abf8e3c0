// The console: standard output for text, standard input for keys.
//
// Text is written at once, unbuffered. On a terminal the colours and the
// clearing of the screen become ANSI sequences; elsewhere they write
// nothing, so a redirected run gives exactly the text bytes. A terminal that
// takes no sequences (TERM=dumb, or no TERM) gets none; with NO_COLOR set
// (not empty) the screen is cleared but no colour is set. A console write
// that fails ends the program through the run-time error stop, unless a
// stop has been requested: the run then ends at its next key test, and the
// text is dropped.

#ifndef VARNHOLD_PLATFORM_CONSOLE_H_
#define VARNHOLD_PLATFORM_CONSOLE_H_

#include <cstdint>
#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

inline constexpr char kKeyCtrlC = 3;
inline constexpr char kKeyEscape = 27;
inline constexpr char kBackspace = 8;

// Sets the screen's colours: light grey text (colour 7) on a black
// background (colour 0). Every way out of the process, and a stop of the
// job, leaves the console's attributes reset again; a job in the background
// sets them once it comes to the foreground.
void ConsoleSetColours();

// Clears the screen in the current colours and puts the cursor top left.
void ConsoleClearScreen();

// Writes text with no line end; it is shown at once.
void ConsoleWrite(std::string_view text);

// Writes text and a line end.
void ConsoleWriteLine(std::string_view text = {});

// For the answers to the command's arguments (--help, --version), written
// before the platform starts: writes text as ConsoleWrite does, but a write
// that fails (a full device, a closed output, a pipe whose reader has gone)
// gives back its I/O result code instead of stopping; the rest of text is
// not written. 0 when all of it was. REQUIRES: LetWritesToClosedPipesFail()
// was called.
[[nodiscard]] IoCode ConsoleWriteAnswer(std::string_view text);

// True when a key is waiting (or a stop has been requested by a signal);
// never waits.
bool KeyPressed();

// How the screen came back to the run after it was given to the shell (job
// control, where the host has it): the job was stopped, or ran in the
// background, and now goes on. What the screen showed may have scrolled
// away or been written over: the caller draws its current line again.
enum class ConsoleResume : std::uint8_t {
  // Not given away since the last call; always where there is no job
  // control (Windows, DOS), and when standard output is no terminal.
  kNone,
  // In the foreground again (fg after a stop, after bg or after &): the
  // shell has left the cursor at the start of a line.
  kForeground,
  // Continued in the background (bg): the shell's prompt may stand on the
  // cursor's line.
  kBackground,
};

// How the screen came back since the last call, once: reading it clears it.
// kBackground is given after a moment, in which the shell writes its lines
// of the continue (the call waits for it).
ConsoleResume ConsoleResumed();

// The next key code, read without echo; a key that a terminal sends as an
// escape sequence (a cursor or function key, Alt and a letter) reads as 0.
// A pending stop request reads as Ctrl-C. REQUIRES: KeyPressed() was true.
char ReadKey();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_CONSOLE_H_

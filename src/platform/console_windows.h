// What the Windows side of the platform layer shares between its files:
// the console break and the restoration of the console's output.

#ifndef VARNHOLD_PLATFORM_CONSOLE_WINDOWS_H_
#define VARNHOLD_PLATFORM_CONSOLE_WINDOWS_H_

namespace varnhold {

// Notes that the console's break key (Ctrl-Break) was pressed. Safe to
// call from the console's control handler.
void NoteConsoleBreak();

// Once the console's break key (Ctrl-Break) has been pressed, ends the
// process with exit code 255, with no message; the exit clean-up runs
// first, as on every way out. Called at each key read and console write.
void EndAtConsoleBreak();

// Gives the console's output back as it was found: the colours set by the
// run reset (ResetConsoleAttributes), the output mode as before. Safe to
// call more than once.
void RestoreConsoleOutput();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_CONSOLE_WINDOWS_H_

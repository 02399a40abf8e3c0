// The console's output on Windows, for the host's process start and way
// out, and the console break that its control handler and keyboard note.

#ifndef VARNHOLD_PLATFORM_WINDOWS_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_WINDOWS_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether standard output is a console and which sequences it takes,
// and whether NO_COLOR leaves the colours alone.
void StartConsoleOutput();

// Gives the console's output back as it was found: the colours set by the
// run reset, the output mode as before. Safe to call more than once.
void RestoreConsoleOutput();

// Notes that the console's break key (Ctrl-Break) was pressed; the run ends
// at its next key read or console write. Safe to call from the console's
// control handler.
void NoteConsoleBreak();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_WINDOWS_CONSOLE_OUTPUT_H_

// What one event of the Windows console's input gives the program: a key
// code, the break, or nothing.

#ifndef VARNHOLD_PLATFORM_WINDOWS_CONSOLE_KEY_H_
#define VARNHOLD_PLATFORM_WINDOWS_CONSOLE_KEY_H_

#include <windows.h>

namespace varnhold {

enum class ConsoleKeyKind {
  kNone,   // no key: a release, a modifier alone, a mouse or focus event
  kKey,    // a key press, with its code and how many times it repeats
  kBreak,  // the break key (Ctrl-Break), as Wine's console hands it over
};

struct ConsoleKey {
  ConsoleKeyKind kind = ConsoleKeyKind::kNone;
  char code = 0;
  WORD repeats = 0;  // presses in all, at least 1 for a key
};

// A key press gives its character; a key without one (the cursor and
// function keys) and a letter typed with Alt give 0, as a terminal sends
// those as escape sequences; AltGr (right Alt with Ctrl) gives its
// character. Shift, Ctrl, Alt, the Windows keys and the lock keys alone
// give no key.
ConsoleKey ConsoleKeyOf(const INPUT_RECORD& record);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_WINDOWS_CONSOLE_KEY_H_

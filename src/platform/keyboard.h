// The keyboard's set-up and restoration, for the process layer only; the
// program reads keys through KeyPressed() and ReadKey() of the console.

#ifndef VARNHOLD_PLATFORM_KEYBOARD_H_
#define VARNHOLD_PLATFORM_KEYBOARD_H_

namespace varnhold {

// Takes keys from standard input. A terminal in the foreground is put in raw
// mode (its modes saved first); a terminal in the background gives no keys
// (until the job is continued in the foreground, where job control exists);
// any other input gives the bytes that can be read without waiting. When
// standard input is a terminal and standard output a pipe or a socket, the
// program at the other end (a pager) may be reading the same terminal: its
// modes are left alone and no key is read from it. stdin_open is false when
// standard input was closed at start: no keys ever.
void StartKeyboard(bool stdin_open);

// Puts the terminal's saved input modes back, only while the process is in
// the foreground (a job in the background leaves the modes to the one in
// the foreground). Safe to call more than once, and from a signal handler.
void RestoreKeyboard();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_KEYBOARD_H_

// What each host's keyboard supplies: its start and restoration, for the
// host's process start and way out, and the poll under the key reading that
// is written once for every host (shared/console_keys.cc).

#ifndef VARNHOLD_PLATFORM_SHARED_KEYBOARD_HOST_H_
#define VARNHOLD_PLATFORM_SHARED_KEYBOARD_HOST_H_

namespace varnhold {

// Takes keys from standard input: from the console or terminal where it is
// one, else the bytes that can be read from it without waiting (and on DOS
// from the keyboard as well, which is the user's whatever standard input
// is). stdin_open is false when standard input was closed at start: no keys
// from it ever.
void StartKeyboard(bool stdin_open);

// Gives the console or terminal its input modes back. Safe to call more
// than once, and from a signal handler.
void RestoreKeyboard();

// The next key, when one can be read now; never waits.
bool PollKey(char& key);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_KEYBOARD_HOST_H_

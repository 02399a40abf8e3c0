// Keys from standard input: raw mode on a terminal, readable bytes elsewhere.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace varnhold {
namespace {

enum class KeySource { kNone, kTerminal, kStream };

KeySource key_source = KeySource::kNone;
bool input_ended = false;  // end of input or a hang-up: no key will come
bool have_key = false;     // one key read ahead by KeyPressed()
char next_key = 0;
bool terminal_modes_saved = false;
termios saved_modes;

// Reads one byte that poll() has announced. False at the end of input.
bool ReadAnnouncedByte(char& key) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &key, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

void StartKeyboard(bool stdin_open) {
  if (!stdin_open) return;
  if (::isatty(STDIN_FILENO) == 0) {
    key_source = KeySource::kStream;
    return;
  }
  // A run in the background must not take the terminal from the foreground job.
  if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) return;
  if (::tcgetattr(STDIN_FILENO, &saved_modes) != 0) return;
  termios raw = saved_modes;
  // Input modes only: output processing stays on, so a line end still
  // returns the cursor to the first column.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW keeps keys typed before the start: they wait for the first key test.
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  terminal_modes_saved = true;
  key_source = KeySource::kTerminal;
}

void RestoreKeyboard() {
  if (!terminal_modes_saved) return;
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes) != 0 && errno == EINTR) {
  }
  terminal_modes_saved = false;
}

bool KeyPressed() {
  if (StopRequested() || have_key) return true;
  if (key_source == KeySource::kNone || input_ended) return false;
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&pfd, 1, 0);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return StopRequested();
  if ((pfd.revents & POLLIN) == 0 || !ReadAnnouncedByte(next_key)) {
    input_ended = true;  // hang-up, end of input or an unreadable descriptor
    return StopRequested();
  }
  have_key = true;
  return true;
}

char ReadKey() {
  if (have_key) {
    have_key = false;
    return next_key;
  }
  return kKeyCtrlC;  // only a stop request makes KeyPressed() true without a key
}

}  // namespace varnhold

// Keys from standard input: raw mode on a terminal, each escape sequence
// one key; readable bytes, one key each, elsewhere.

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/console.h"
#include "platform/posix/job_control.h"
#include "platform/posix/retry_on_eintr.h"
#include "platform/posix/stop_requests.h"
#include "platform/posix/terminal_modes.h"
#include "platform/shared/keyboard_host.h"
#include "platform/shared/terminal_keys.h"

namespace varnhold {
namespace {

enum class KeySource { kNone, kTerminal, kStream };

// How long the keyboard waits for the rest of a key when a terminal has
// sent Esc and nothing after it yet: a terminal sends a whole escape
// sequence at once, a person types the next key far later.
constexpr int kRestOfKeyWaitMs = 50;

KeySource key_source = KeySource::kNone;
bool input_ended = false;  // end of input or a hang-up: no key will come

// Bytes read from standard input and not yet taken as keys.
char pending[32];
std::size_t pending_start = 0;
std::size_t pending_end = 0;

std::string_view Pending() { return {pending + pending_start, pending_end - pending_start}; }

// Reads what standard input holds behind the pending bytes, waiting up to
// wait_ms for it to hold anything. False when nothing came (or there is no
// room); an end of input, a hang-up or an unreadable descriptor also sets
// input_ended. A terminal that has hung up is a stop request too.
bool ReadMore(int wait_ms) {
  if (pending_start > 0) {  // the pending bytes to the front, to make room behind them
    std::copy(pending + pending_start, pending + pending_end, pending);
    pending_end -= pending_start;
    pending_start = 0;
  }
  if (pending_end == sizeof(pending) || input_ended) return false;
  // A terminal not held (the job is in the background) is not read: the
  // read would stop the process.
  if (key_source == KeySource::kTerminal && !TerminalHeld()) return false;
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  if (RetryOnEintr([&] { return ::poll(&pfd, 1, wait_ms); }) <= 0) return false;
  if (key_source == KeySource::kTerminal && (pfd.revents & POLLHUP) != 0) {
    StopAtHangUp(STDIN_FILENO);
    input_ended = true;
    return false;
  }
  if ((pfd.revents & POLLIN) != 0) {
    const ssize_t n = RetryOnEintr(
        [&] { return ::read(STDIN_FILENO, pending + pending_end, sizeof(pending) - pending_end); });
    if (n > 0) {
      pending_end += static_cast<std::size_t>(n);
      return true;
    }
  }
  input_ended = true;
  return false;
}

// Takes the first key off the pending bytes. REQUIRES: some are pending.
char TakeKey() {
  std::size_t length = 1;
  if (key_source == KeySource::kTerminal) {
    length = TerminalKeyLength(Pending());
    while (length == 0 && ReadMore(kRestOfKeyWaitMs)) length = TerminalKeyLength(Pending());
    // Nothing more came: a lone Esc is Esc, an unfinished sequence one key.
    if (length == 0) length = Pending().size();
  }
  const char key = length == 1 ? pending[pending_start] : kKeySequence;
  pending_start += length;
  return key;
}

// Standard output is a pipe or a socket: the run's output goes to another
// program, which may be reading the same terminal (a pager).
bool OutputGoesToAProgram() {
  struct stat out {};
  return ::fstat(STDOUT_FILENO, &out) == 0 && (S_ISFIFO(out.st_mode) || S_ISSOCK(out.st_mode));
}

}  // namespace

void StartKeyboard(bool stdin_open) {
  if (!stdin_open) return;
  if (::isatty(STDIN_FILENO) == 0) {
    key_source = KeySource::kStream;
    return;
  }
  // The terminal's modes and keys are left to the program reading it: a
  // pager given this run's output sets and restores them itself.
  if (OutputGoesToAProgram()) return;
  key_source = KeySource::kTerminal;
  UseTerminalForKeys();
}

void RestoreKeyboard() { EndTerminalUse(); }

// The terminal's suspend key, read in raw mode, does what the terminal
// does with it when it reads its signal keys itself: the job stops. It is
// no key of the run's.
bool PollKey(char& key) {
  LookForTheForeground();
  if (key_source == KeySource::kNone) return false;
  for (;;) {
    if (Pending().empty() && (input_ended || !ReadMore(0))) return false;
    key = TakeKey();
    if (key_source != KeySource::kTerminal || !IsSuspendKey(key)) return true;
    pending_start = pending_end;  // typed after it: thrown away with the terminal's input
    SuspendAsTheTerminalWould();
  }
}

}  // namespace varnhold

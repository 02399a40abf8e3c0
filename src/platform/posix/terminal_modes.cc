// The terminal's modes, taken and given back around job control.

#include "platform/posix/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/foreground.h"
#include "platform/posix/retry_on_eintr.h"
#include "platform/posix/signals_held_off.h"

namespace varnhold {
namespace {

volatile std::sig_atomic_t wanted = 0;  // keys are to come from the terminal
volatile std::sig_atomic_t held = 0;    // raw mode set by this process, saved_modes valid
termios saved_modes;
termios raw_modes;
// The terminal's suspend key as the saved modes have it, or -1: none, or
// the terminal's signal keys were off.
volatile std::sig_atomic_t suspend_key = -1;

bool SetModes(const termios& modes) {
  return RetryOnEintr([&] { return ::tcsetattr(STDIN_FILENO, TCSANOW, &modes); }) == 0;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof(a.c_cc)) == 0;
}

// REQUIRES: job control held off, in the foreground.
void Take() {
  termios current;
  if (::tcgetattr(STDIN_FILENO, &current) != 0) return;
  // Still the raw modes set before a stop: nobody changed them while the
  // job was stopped, and the modes saved then are still the ones to give back.
  if (!SameModes(current, raw_modes)) saved_modes = current;
  const cc_t suspend = saved_modes.c_cc[VSUSP];
  suspend_key = (saved_modes.c_lflag & ISIG) != 0 && suspend != _POSIX_VDISABLE ? suspend : -1;
  raw_modes = saved_modes;
  // Input modes only: output processing stays on, so a line end still
  // returns the cursor to the first column.
  raw_modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw_modes.c_cc[VMIN] = 1;
  raw_modes.c_cc[VTIME] = 0;
  // TCSANOW keeps keys typed before: they wait for the next key test.
  held = SetModes(raw_modes) ? 1 : 0;
}

}  // namespace

void UseTerminalForKeys() {
  const JobControlHeldOff held_off;
  wanted = 1;
  if (InForeground(STDIN_FILENO)) Take();
}

bool TerminalHeld() { return held != 0; }

bool IsSuspendKey(char key) { return held != 0 && suspend_key == static_cast<unsigned char>(key); }

void FlushInputAsAtSuspend() {
  if (held != 0 && (saved_modes.c_lflag & NOFLSH) == 0) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void ReleaseTerminal() {
  const int saved_errno = errno;
  {
    const JobControlHeldOff held_off;
    if (held != 0 && InForeground(STDIN_FILENO)) SetModes(saved_modes);
    held = 0;
  }
  errno = saved_errno;
}

void EndTerminalUse() {
  wanted = 0;
  ReleaseTerminal();
}

void RetakeTerminal() {
  const int saved_errno = errno;
  {
    const JobControlHeldOff held_off;
    if (wanted != 0) {
      if (InForeground(STDIN_FILENO)) {
        Take();
      } else {
        // A stop that no handler saw (SIGSTOP) left raw mode in force, and a
        // shell that does not set its own modes back reads its commands in
        // it: the modes found are given back, from the background (SIGTTOU
        // held off), while the terminal still has this process's raw modes.
        termios current;
        if (held != 0 && ::tcgetattr(STDIN_FILENO, &current) == 0 && SameModes(current, raw_modes))
          SetModes(saved_modes);
        held = 0;
      }
    }
  }
  errno = saved_errno;
}

}  // namespace varnhold

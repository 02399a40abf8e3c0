// The terminal's modes, taken and given back around job control.

#include "platform/posix/terminal_modes.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace varnhold {
namespace {

volatile std::sig_atomic_t wanted = 0;  // keys are to come from the terminal
volatile std::sig_atomic_t held = 0;    // raw mode set by this process, saved_modes valid
termios saved_modes;
termios raw_modes;

// Signals whose handlers change the terminal's state here: held off while
// the main flow changes it.
class JobControlHeldOff {
 public:
  JobControlHeldOff() {
    sigset_t job_control;
    sigemptyset(&job_control);
    sigaddset(&job_control, SIGTSTP);
    sigaddset(&job_control, SIGCONT);
    // A background process that changes the terminal's modes is stopped by
    // SIGTTOU unless it holds the signal off; the foreground test comes
    // first, this covers a move to the background just after it.
    sigaddset(&job_control, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &job_control, &old_);
  }
  ~JobControlHeldOff() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  JobControlHeldOff(const JobControlHeldOff&) = delete;
  JobControlHeldOff& operator=(const JobControlHeldOff&) = delete;

 private:
  sigset_t old_;
};

// A terminal that is not this process's controlling one (tcgetpgrp fails)
// has no foreground job of this session to take it from.
bool InForeground() {
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  return foreground == -1 || foreground == ::getpgrp();
}

bool SetModes(const termios& modes) {
  int result;
  do {
    result = ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  } while (result != 0 && errno == EINTR);
  return result == 0;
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
  if (held == 0 || !SameModes(current, raw_modes)) saved_modes = current;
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
  if (InForeground()) Take();
}

bool TerminalHeld() { return held != 0; }

void ReleaseTerminal() {
  const int saved_errno = errno;
  {
    const JobControlHeldOff held_off;
    if (held != 0 && InForeground()) SetModes(saved_modes);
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
      if (InForeground())
        Take();
      else
        held = 0;
    }
  }
  errno = saved_errno;
}

}  // namespace varnhold

// Signals held off (blocked) for a scope: while the main flow changes what
// their handlers change too, and around the writes and mode changes of a
// job in the background, which SIGTTOU would stop.

#ifndef VARNHOLD_PLATFORM_POSIX_SIGNALS_HELD_OFF_H_
#define VARNHOLD_PLATFORM_POSIX_SIGNALS_HELD_OFF_H_

#include <signal.h>

#include <initializer_list>

namespace varnhold {

// Blocks signal_numbers for its lifetime; the mask before it comes back at
// its end. Safe in a signal handler.
class SignalsHeldOff {
 public:
  explicit SignalsHeldOff(std::initializer_list<int> signal_numbers) {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : signal_numbers) sigaddset(&held, signal_number);
    ::sigprocmask(SIG_BLOCK, &held, &old_);
  }
  ~SignalsHeldOff() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeldOff(const SignalsHeldOff&) = delete;
  SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

 private:
  sigset_t old_;
};

// A process in the background that changes the terminal's modes, or writes
// to a terminal whose modes say TOSTOP, is stopped by SIGTTOU unless it
// holds the signal off; held off, the change or the write goes through.
class TerminalStopHeldOff : public SignalsHeldOff {
 public:
  TerminalStopHeldOff() : SignalsHeldOff({SIGTTOU}) {}
};

// The signals of job control, whose handlers take and give back the
// terminal's modes and the screen's colours, and SIGTTOU.
class JobControlHeldOff : public SignalsHeldOff {
 public:
  JobControlHeldOff() : SignalsHeldOff({SIGTSTP, SIGCONT, SIGTTOU}) {}
};

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_SIGNALS_HELD_OFF_H_

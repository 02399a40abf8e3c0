// The stop, the continue and the foreground regained, with the terminal's
// modes and the screen's colours given back and taken again.

#include "platform/posix/job_control.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/posix/console_output.h"
#include "platform/posix/foreground.h"
#include "platform/posix/signals_held_off.h"
#include "platform/posix/terminal_modes.h"
#include "platform/process.h"

namespace varnhold {
namespace {

// The job was stopped or is in the background: the terminal is the shell's.
volatile std::sig_atomic_t given_back = 0;

constexpr long kLookIntervalNs = 100'000'000;  // 100 ms
timespec next_look{};                          // the main flow's alone

bool JobInForeground() { return InForeground(STDIN_FILENO) && InForeground(STDOUT_FILENO); }

// After a continue, or the foreground regained: the terminal and the screen
// taken again in the foreground; in the background, left to the shell, the
// user's colours given back where the stop did not (SIGSTOP). Either way
// the run's next draw shows its whole line again.
void Resume() {
  RetakeTerminal();
  if (JobInForeground()) {
    given_back = 0;
    ResumeConsole();
  } else {
    given_back = 1;
    ContinueConsoleInBackground();
  }
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

extern "C" void OnContinue(int) {
  const int saved_errno = errno;
  Resume();
  errno = saved_errno;
}

extern "C" void OnStop(int signal_number) {
  const int saved_errno = errno;
  // The user's colours first, for the shell's prompt; a terminal that holds
  // its output (Ctrl-S) takes them at Ctrl-Q. A stop request that comes
  // while they wait ends the run instead: no stop then.
  GiveColoursBack(ColoursGiveBack::kWaitingUntilAStopRequest);
  if (StopRequested()) {
    errno = saved_errno;
    return;
  }
  ReleaseTerminal();
  given_back = 1;
  struct sigaction stop {};
  struct sigaction ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(signal_number, &stop, &ours);
  sigset_t just_this, old;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, &old);
  std::raise(signal_number);  // stops here; the kernel drops it in an orphaned process group
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::sigaction(signal_number, &ours, nullptr);
  // Continued: SIGCONT, blocked in here, is pending and its handler resumes
  // once this one returns. Not stopped, or no handler for SIGCONT: resumed
  // here.
  sigset_t pending;
  if (::sigpending(&pending) != 0 || sigismember(&pending, SIGCONT) != 1) Resume();
  errno = saved_errno;
}

void StartJobControl() { given_back = JobInForeground() ? 0 : 1; }

void LookForTheForeground() {
  if (given_back == 0) return;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  if (Before(now, next_look)) return;
  next_look = now;
  next_look.tv_nsec += kLookIntervalNs;
  if (next_look.tv_nsec >= 1'000'000'000) {
    next_look.tv_nsec -= 1'000'000'000;
    ++next_look.tv_sec;
  }
  if (!JobInForeground()) return;
  const JobControlHeldOff held_off;
  Resume();
}

void SuspendAsTheTerminalWould() {
  FlushInputAsAtSuspend();
  ::kill(0, SIGTSTP);
}

}  // namespace varnhold

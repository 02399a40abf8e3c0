// The stop request, set by the stop signals and by a terminal's hang-up.

#include "platform/posix/stop_requests.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/retry_on_eintr.h"
#include "platform/process.h"

namespace varnhold {
namespace {

volatile std::sig_atomic_t stop_signal = 0;

}  // namespace

extern "C" void OnStopSignal(int signal_number) { stop_signal = signal_number; }

bool StopAtHangUp(int fd) {
  const int saved_errno = errno;
  pollfd pfd{fd, 0, 0};  // POLLHUP is reported whatever the events asked for
  const int ready = RetryOnEintr([&] { return ::poll(&pfd, 1, 0); });
  errno = saved_errno;
  if (ready <= 0 || (pfd.revents & POLLHUP) == 0) return false;
  stop_signal = SIGHUP;
  return true;
}

bool StopRequested() { return stop_signal != 0; }

}  // namespace varnhold

// A call that a signal may cut short, made again until it is not: for the
// waits and mode changes whose interruption asks nothing of the program.

#ifndef VARNHOLD_PLATFORM_POSIX_RETRY_ON_EINTR_H_
#define VARNHOLD_PLATFORM_POSIX_RETRY_ON_EINTR_H_

#include <cerrno>

namespace varnhold {

// Calls call() until it returns other than a failure (a negative value)
// with errno EINTR; returns what the last call returned. Safe in a signal
// handler when call is.
template <typename Call>
auto RetryOnEintr(Call&& call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_RETRY_ON_EINTR_H_

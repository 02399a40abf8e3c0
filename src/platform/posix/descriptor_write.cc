// WriteWhole: write(), again after signals and after waiting for room.

#include "platform/posix/descriptor_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/posix/host_error_codes.h"
#include "platform/posix/retry_on_eintr.h"
#include "platform/process.h"
#include "platform/shared/whole_write.h"

namespace varnhold {
namespace {

// fd can take a byte without waiting, or a write would fail at once.
bool HasRoom(int fd) {
  pollfd pfd{fd, POLLOUT, 0};
  return RetryOnEintr([&] { return ::poll(&pfd, 1, 0); }) != 0;  // a failed poll: the write says
}

bool GivingUp(WhenFull when_full) {
  return when_full == WhenFull::kDrop ||
         (when_full == WhenFull::kWaitUntilStopRequest && StopRequested());
}

// One write of some of bytes, after waiting for room as when_full says.
IoCode WriteSomeTo(int fd, std::span<const std::byte> bytes, WhenFull when_full,
                   std::size_t& taken) {
  for (;;) {
    if (GivingUp(when_full) && !HasRoom(fd)) return kIoStopped;
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      taken = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return IoCodeForHostError(errno);
    pollfd pfd{fd, POLLOUT, 0};
    while (::poll(&pfd, 1, -1) < 0) {
      if (errno != EINTR) return IoCodeForHostError(errno);
      if (GivingUp(when_full)) break;
    }
  }
}

}  // namespace

IoCode WriteWhole(int fd, std::string_view bytes, WhenFull when_full, std::size_t& written) {
  return WriteWholeBy(
      BytesOf(bytes),
      [&](std::span<const std::byte> rest, std::size_t& taken) {
        return WriteSomeTo(fd, rest, when_full, taken);
      },
      written);
}

}  // namespace varnhold

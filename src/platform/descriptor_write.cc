// WriteWhole: write(), again after signals and after waiting for room.

#include "platform/descriptor_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace varnhold {

// Drops the bytes each write() took from the front of the view, so the next try starts at the
// first unwritten byte; empty input returns 0 without touching fd.
int WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return kWroteNothing;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    pollfd pfd{fd, POLLOUT, 0};
    // A timeout of -1 waits without limit.
    while (::poll(&pfd, 1, -1) < 0) {
      if (errno != EINTR) return errno;
    }
  }
  return 0;
}

}  // namespace varnhold

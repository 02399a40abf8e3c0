// WriteWhole: write(), again after signals and after waiting for room.

#include "platform/posix/descriptor_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace varnhold {
namespace {

// fd can take a byte without waiting, or a write would fail at once.
bool HasRoom(int fd) {
  pollfd pfd{fd, POLLOUT, 0};
  int ready;
  do {
    ready = ::poll(&pfd, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;  // a failed poll leaves the answer to the write
}

}  // namespace

WriteResult WriteWhole(int fd, std::string_view bytes, bool (*give_up)()) {
  const std::size_t size = bytes.size();
  auto ended = [&](WriteEnd end, int host_error = 0) {
    return WriteResult{end, host_error, size - bytes.size()};
  };
  while (!bytes.empty()) {
    if (give_up != nullptr && give_up() && !HasRoom(fd)) return ended(WriteEnd::kGaveUp);
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return ended(WriteEnd::kNothingTaken);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return ended(WriteEnd::kHostError, errno);
    pollfd pfd{fd, POLLOUT, 0};
    while (::poll(&pfd, 1, -1) < 0) {
      if (errno != EINTR) return ended(WriteEnd::kHostError, errno);
      if (give_up != nullptr && give_up()) break;
    }
  }
  return ended(WriteEnd::kWhole);
}

}  // namespace varnhold

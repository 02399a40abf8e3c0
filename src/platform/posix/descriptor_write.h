// Writing the whole of a text to a descriptor the program did not open
// itself: standard output and standard error, which whoever started the
// program may have left non-blocking (a pipe, a terminal shared with them).

#ifndef VARNHOLD_PLATFORM_POSIX_DESCRIPTOR_WRITE_H_
#define VARNHOLD_PLATFORM_POSIX_DESCRIPTOR_WRITE_H_

#include <cstddef>
#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

// What a write does with bytes that the descriptor has no room for at once.
enum class WhenFull {
  kWait,                  // waits for room, for as long as it takes
  kWaitUntilStopRequest,  // waits, but drops them once a stop is requested
  kDrop,                  // drops them
};

// Writes all of bytes to fd: a write cut short by a signal is made again,
// and one refused because fd would block waits for room as when_full says
// (a stop request that comes while it waits cuts the wait short: no handler
// of this program restarts calls). written := how many of the bytes, from
// the first, were written. Returns 0; kIoStopped when the rest was dropped;
// else the code of the failed write (kIoShortWrite for one that took
// nothing), through the host's table of its errors. Safe in a signal
// handler.
IoCode WriteWhole(int fd, std::string_view bytes, WhenFull when_full, std::size_t& written);

// The same, for a caller that needs no count.
inline IoCode WriteWhole(int fd, std::string_view bytes, WhenFull when_full) {
  std::size_t written = 0;
  return WriteWhole(fd, bytes, when_full, written);
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_DESCRIPTOR_WRITE_H_

// Writing the whole of a text to a descriptor the program did not open
// itself: standard output and standard error, which whoever started the
// program may have left non-blocking (a pipe, a terminal shared with them).

#ifndef VARNHOLD_PLATFORM_POSIX_DESCRIPTOR_WRITE_H_
#define VARNHOLD_PLATFORM_POSIX_DESCRIPTOR_WRITE_H_

#include <cstddef>
#include <string_view>

namespace varnhold {

// How a WriteWhole ended.
enum class WriteEnd {
  kWhole,         // every byte was written
  kGaveUp,        // the rest found no room once give_up() was true, and was dropped
  kNothingTaken,  // a write took no byte and gave no error
  kHostError,     // a write failed; host_error holds its errno
};

struct WriteResult {
  WriteEnd end = WriteEnd::kWhole;
  int host_error = 0;       // the errno of the failed write, for kHostError only
  std::size_t written = 0;  // how many of the bytes, from the first, were written
};

// Writes all of bytes to fd. A write cut short by a signal is made again,
// and one refused because fd would block waits until fd can take more.
// With give_up, before each write: once give_up() is true, bytes that fd
// has no room for at once are not waited for (a signal that makes it true
// also cuts short a write that is waiting, when its handler does not
// restart calls). Safe in a signal handler when give_up is.
WriteResult WriteWhole(int fd, std::string_view bytes, bool (*give_up)() = nullptr);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_DESCRIPTOR_WRITE_H_

// Writing the whole of a text to a descriptor the program did not open
// itself: standard output and standard error, which whoever started the
// program may have left non-blocking (a pipe, a terminal shared with them).

#ifndef VARNHOLD_PLATFORM_DESCRIPTOR_WRITE_H_
#define VARNHOLD_PLATFORM_DESCRIPTOR_WRITE_H_

#include <string_view>

namespace varnhold {

// What WriteWhole returns when a write took no byte and gave no error.
inline constexpr int kWroteNothing = -1;
// What WriteWhole returns when it gave up on bytes that found no room.
inline constexpr int kGaveUp = -2;

// Writes all of bytes to fd. A write cut short by a signal is made again,
// and one refused because fd would block waits until fd can take more.
// With give_up, before each write: once give_up() is true, bytes that fd
// has no room for at once are not waited for (a signal that makes it true
// also cuts short a write that is waiting, when its handler does not
// restart calls). Returns 0 when every byte was written, kGaveUp when the
// rest was given up, else the host error (errno) of the write that failed,
// or kWroteNothing.
int WriteWhole(int fd, std::string_view bytes, bool (*give_up)() = nullptr);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DESCRIPTOR_WRITE_H_

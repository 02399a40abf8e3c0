// A write that the process cannot wait for, handed to a child of its own:
// for the last bytes of a process on its way out while its terminal takes
// no output (held by Ctrl-S, or read by a slow terminal).

#ifndef VARNHOLD_PLATFORM_POSIX_HANDED_OFF_WRITE_H_
#define VARNHOLD_PLATFORM_POSIX_HANDED_OFF_WRITE_H_

#include <string_view>

namespace varnhold {

// Writes bytes to fd from a child process, which waits for as long as fd
// takes to take them (every signal held off) and then ends. Returns once the
// child waits inside its write, or has written them, or after 100 ms at
// most. A terminal lets one write in at a time: a write that waits there
// keeps later ones (the shell's prompt, once this process has ended) behind
// it, so that bytes handed off arrive first once output goes on. Does
// nothing when no child can be made. Safe in a signal handler.
void HandOffWrite(int fd, std::string_view bytes);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_HANDED_OFF_WRITE_H_

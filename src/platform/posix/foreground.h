// Whether this process's group is the foreground job of a terminal: the one
// whose keys it may read and whose modes and colours it may set.

#ifndef VARNHOLD_PLATFORM_POSIX_FOREGROUND_H_
#define VARNHOLD_PLATFORM_POSIX_FOREGROUND_H_

namespace varnhold {

// False only when fd is a terminal whose foreground process group is another
// one. A descriptor that is no terminal, a terminal that is not this
// process's controlling one and a terminal that has hung up (tcgetpgrp
// fails) have no other job to take it from. Safe in a signal handler.
bool InForeground(int fd);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_FOREGROUND_H_

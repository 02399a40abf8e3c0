// InForeground: the terminal's foreground process group against ours.

#include "platform/posix/foreground.h"

#include <unistd.h>

namespace varnhold {

bool InForeground(int fd) {
  const pid_t foreground = ::tcgetpgrp(fd);
  return foreground == -1 || foreground == ::getpgrp();
}

}  // namespace varnhold

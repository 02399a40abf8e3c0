// HandOffWrite: _Fork, the write in the child, and the wait for the child to
// be in it (its state in /proc).

#include "platform/posix/handed_off_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/posix/descriptor_write.h"

namespace varnhold {
namespace {

constexpr int kChildWaitMs = 100;

// "/proc/<pid>/stat", built without the C library's formatting, which a
// signal handler may not call.
struct StatPath {
  char text[40];
};

StatPath StatPathOf(pid_t pid) {
  StatPath path{};
  char digits[16];
  int count = 0;
  for (auto rest = static_cast<unsigned long>(pid); count == 0 || rest != 0; rest /= 10)
    digits[count++] = static_cast<char>('0' + rest % 10);
  char* at = path.text;
  for (const char c : std::string_view("/proc/")) *at++ = c;
  while (count > 0) *at++ = digits[--count];
  for (const char c : std::string_view("/stat")) *at++ = c;
  *at = '\0';
  return path;
}

// True when the process waits in the kernel (its state S or D): the child
// does nothing else that waits but its write.
bool Waiting(pid_t pid) {
  const StatPath path = StatPathOf(pid);
  const int fd = ::open(path.text, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing to look at: wait no longer
  char stat[512];
  const ssize_t n = ::read(fd, stat, sizeof(stat));
  ::close(fd);
  if (n <= 0) return true;
  // "pid (name) state ...", and the name may hold blanks and parentheses.
  const std::string_view line(stat, static_cast<std::size_t>(n));
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string_view::npos || name_end + 2 >= line.size()) return true;
  const char state = line[name_end + 2];
  return state == 'S' || state == 'D';
}

}  // namespace

void HandOffWrite(int fd, std::string_view bytes) {
  const int saved_errno = errno;
  const pid_t child = ::_Fork();
  if (child == 0) {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    WriteWhole(fd, bytes, WhenFull::kWait);
    ::_exit(0);
  }
  if (child > 0) {
    for (int waited = 0; waited < kChildWaitMs; ++waited) {
      int status;
      if (::waitpid(child, &status, WNOHANG) != 0 || Waiting(child)) break;
      const timespec millisecond{0, 1000000};
      ::nanosleep(&millisecond, nullptr);
    }
  }
  errno = saved_errno;
}

}  // namespace varnhold

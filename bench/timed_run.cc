// Forking, timing and reaping one run.

#include "timed_run.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace varnhold::bench {
namespace {

// Times one child process from just before the fork until it has been reaped, on a clock that
// changes to the system time do not set back. The child sets up its console and directory and then
// becomes the program, while the parent drains the pseudo-terminal, if there is one, and collects
// the exit status and memory use.
double Now() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

[[noreturn]] void ExecIn(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Failures here reach the parent as exit codes 126 and 127. _exit leaves alone the stdio buffers
  // copied from the parent, which exit would flush a second time.
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

TimedRun RunTimed(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  Console console) {
  TimedRun run;
  int master = -1;
  const double start = Now();
  pid_t pid;
  if (console == Console::kPseudoTerminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid = ::forkpty(&master, nullptr, nullptr, &size);
  } else {
    pid = ::fork();
  }
  if (pid < 0) {
    std::perror("bench: fork");
    std::exit(1);
  }
  if (pid == 0) {
    // With a pseudo-terminal nothing is left to do, as forkpty has already put the slave on
    // descriptors 0 to 2.
    if (console == Console::kDevNull) {
      const int null_fd = ::open("/dev/null", O_RDWR);
      for (int fd = 0; fd < 3; ++fd) ::dup2(null_fd, fd);
      if (null_fd > 2) ::close(null_fd);
    }
    ExecIn(args, dir);
  }
  // Draining must come before the wait: a child that fills the terminal's buffer blocks until
  // someone reads, and would never exit.
  if (master >= 0) {
    // The slave's last close makes read() fail with EIO: the output is over.
    static char drain[1 << 16];
    for (;;) {
      const ssize_t n = ::read(master, drain, sizeof(drain));
      if (n > 0) {
        run.console_bytes += static_cast<std::uint64_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this child, where getrusage would give the maximum over all
  // children reaped so far.
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = Now() - start;
  if (master >= 0) ::close(master);
  run.max_rss_kib = usage.ru_maxrss;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace varnhold::bench

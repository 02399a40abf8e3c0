// A shell of a few lines, with job control, for one job.

#include "support/job_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/pty_run.h"
#include "support/run_binary.h"

namespace varnhold::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The fixed-size part of a result, as the shell hands it to the test.
struct Facts {
  // Sent through a pipe as raw bytes between two copies of the same process, so the fields must
  // stay plain data: a string or pointer here would arrive meaningless.
  bool started, stopped, raw_again, stopped_at_end;
  int exit_code, signal;
  std::size_t output_at_stop;
  termios modes_before, modes_after;
};

// Makes at most one read of up to 64 KiB, so callers loop when they need more. Silence for
// timeout_ms, a failed poll or a failed read leaves output as it was.
void Drain(int master, std::string& output, int timeout_ms) {
  pollfd pfd{master, POLLIN, 0};
  if (::poll(&pfd, 1, timeout_ms) <= 0) return;
  char buffer[65536];
  const ssize_t n = ::read(master, buffer, sizeof(buffer));
  if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
}

// A pipe or terminal may take only part of a write, so this goes on from the first byte not yet
// taken.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// True once the process is in a write(2) that waits, as /proc tells.
bool WaitsInAWrite(pid_t pid) {
  // The kernel puts the number of the call a blocked process is in first in this file. For a
  // process that is running it puts a word instead, which fscanf does not match, so the answer is
  // false.
  char path[64];
  std::snprintf(path, sizeof(path), "/proc/%d/syscall", static_cast<int>(pid));
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  long number = -1;
  const bool read = std::fscanf(file, "%ld", &number) == 1;
  std::fclose(file);
  return read && number == SYS_write;
}

[[noreturn]] void ExecJob(const JobOptions& options, int slave) {
  ::setpgid(0, 0);
  ::tcsetpgrp(slave, ::getpid());  // SIGTTOU is ignored here, as in the shell
  // Must follow tcsetpgrp: this puts SIGTTOU back to its default, which would stop a background
  // process that changes the terminal's foreground group.
  BecomeJobOnTerminal(slave, options.dir);
  const std::string program = VarnholdBinary();
  ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

// The shell: a session leader with the terminal as its controlling one.
[[noreturn]] void Shell(const JobOptions& options, int master, int slave, int report) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  // While the job has the terminal the shell is in the background, where its own tcsetpgrp and
  // tcsetattr calls would otherwise stop it.
  for (const int signal_number : {SIGTTOU, SIGTTIN, SIGTSTP}) ::signal(signal_number, SIG_IGN);
  Facts facts{};
  ::tcgetattr(slave, &facts.modes_before);
  std::string output;

  // Both the shell and the job set the job's process group and hand it the terminal, so it does
  // not matter which of them runs first after the fork.
  const pid_t job = ::fork();
  if (job == 0) ExecJob(options, slave);
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);

  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (output.find("\b10      \b") == std::string::npos && Clock::now() < deadline)
    Drain(master, output, 10);
  facts.started = output.find("\b10      \b") != std::string::npos;

  // No more draining until the job is continued: its output fills the
  // terminal and holds it there, still running.
  int status = 0;
  // Set once waitpid has reaped the job; from then on status is final and the pid must not be
  // waited for or signalled again.
  bool ended = false;
  if (options.stop_in_a_held_write) {
    deadline = Clock::now() + std::chrono::seconds(10);
    while (!WaitsInAWrite(job) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(job, options.stop_signal);
  // Blocks without a deadline until the job stops or ends. If it ended, the stop and resume steps
  // and the loop below are all skipped.
  if (::waitpid(job, &status, WUNTRACED) == job) {
    facts.stopped = WIFSTOPPED(status);
    ended = !facts.stopped;
  }
  if (facts.stopped) {
    // All it wrote before it stopped: the shell draws its prompt after it.
    std::size_t before;
    // Reads until 50 ms pass with nothing new: sizes of 3000, 5000 and 5000 end the loop with
    // output_at_stop at 5000.
    do {
      before = output.size();
      Drain(master, output, 50);
    } while (output.size() != before);
    facts.output_at_stop = output.size();
    ::tcsetpgrp(slave, ::getpgrp());
    ::tcsetattr(slave, TCSANOW, &facts.modes_before);
    if (!options.keys_while_stopped.empty())
      WriteAll(master, options.keys_while_stopped.data(), options.keys_while_stopped.size());
    // The terminal is handed over before SIGCONT, so the job already is in the foreground when it
    // wakes. The negative pid reaches its whole process group.
    if (options.resume == Resume::kForeground) {
      ::tcsetpgrp(slave, job);
      ::kill(-job, SIGCONT);
      deadline = Clock::now() + std::chrono::seconds(10);
      termios now{};
      while (Clock::now() < deadline) {
        // Raw mode is recognised by ICANON being off. The master is not read during this wait, so
        // new output stays in the terminal until the loop further down.
        if (::tcgetattr(slave, &now) == 0 && (now.c_lflag & ICANON) == 0) {
          facts.raw_again = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (!options.keys_after_resume.empty())
        WriteAll(master, options.keys_after_resume.data(), options.keys_after_resume.size());
    } else {
      ::kill(-job, SIGCONT);
    }
  }

  deadline = Clock::now() + std::chrono::seconds(60);
  while (!ended && Clock::now() < deadline) {
    // Reading has to go on while waiting, or a job with much to draw would block on a full
    // terminal and never end.
    Drain(master, output, 10);
    const pid_t got = ::waitpid(job, &status, WNOHANG | WUNTRACED);
    if (got != job) continue;
    // A second stop leaves ended false, so the job is killed below and the result's signal is
    // SIGKILL, as it is when the 60 seconds run out.
    if (WIFSTOPPED(status)) {
      facts.stopped_at_end = true;
      break;
    }
    ended = true;
  }
  if (!ended) {
    ::kill(-job, SIGKILL);
    ::waitpid(job, &status, 0);
  }
  Drain(master, output, 50);
  if (WIFEXITED(status)) facts.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) facts.signal = WTERMSIG(status);
  ::tcsetpgrp(slave, ::getpgrp());
  ::tcgetattr(slave, &facts.modes_after);
  // Facts go first because their size is fixed: the reader cuts there and takes the rest as
  // output.
  WriteAll(report, &facts, sizeof(facts));
  WriteAll(report, output.data(), output.size());
  ::_exit(0);
}

}  // namespace

// The shell is a forked process because it needs a session and controlling terminal of its own,
// which the test runner must not take on.
JobResult RunAsJob(const JobOptions& options) {
  int master = -1, slave = -1;
  OpenTerminal(master, slave);
  int report[2];
  if (::pipe(report) != 0) throw std::runtime_error("pipe failed");
  const pid_t shell = ::fork();
  if (shell < 0) throw std::runtime_error("fork failed");
  if (shell == 0) {
    ::close(report[0]);
    Shell(options, master, slave, report[1]);
  }
  ::close(report[1]);
  ::close(slave);
  ::close(master);
  std::string bytes;
  char buffer[65536];
  // Reads to the end of the pipe before waiting for the shell: output larger than the pipe holds
  // would otherwise block the shell in its write and this process in waitpid. The end comes only
  // because this process has closed its own write end.
  for (;;) {
    const ssize_t n = ::read(report[0], buffer, sizeof(buffer));
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  ::close(report[0]);
  int status = 0;
  ::waitpid(shell, &status, 0);
  JobResult result;
  // A shell that died before reporting gives the default result, with started false and exit_code
  // -1.
  if (bytes.size() < sizeof(Facts)) return result;
  Facts facts;
  std::copy_n(bytes.data(), sizeof(Facts), reinterpret_cast<char*>(&facts));
  result.started = facts.started;
  result.stopped = facts.stopped;
  result.raw_again = facts.raw_again;
  result.stopped_at_end = facts.stopped_at_end;
  result.exit_code = facts.exit_code;
  result.signal = facts.signal;
  result.output_at_stop = facts.output_at_stop;
  result.modes_before = facts.modes_before;
  result.modes_after = facts.modes_after;
  result.output = bytes.substr(sizeof(Facts));
  return result;
}

}  // namespace varnhold::testing

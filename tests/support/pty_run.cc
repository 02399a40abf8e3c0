// Running varnhold on a pseudo-terminal.

#include "support/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "support/run_binary.h"

namespace varnhold::testing {
namespace {

// Appends what the master has to give within timeout_ms; false on end of output.
bool Drain(int master, std::string& output, int timeout_ms) {
  pollfd pfd{master, POLLIN, 0};
  // A timeout, like an interrupted poll, counts as true: nothing has come yet, but the output has
  // not ended.
  if (::poll(&pfd, 1, timeout_ms) <= 0) return true;
  char buffer[65536];
  const ssize_t n = ::read(master, buffer, sizeof(buffer));
  if (n <= 0) return false;
  output.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

// Searches all output since the start, so text that came before the call is found at once, and
// text split over two reads is found too.
bool PtySession::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (output_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!Drain(master_, output_, 20)) return output_.find(text) != std::string::npos;
  }
  return true;
}

void PtySession::SendKeys(const std::string& keys) {
  // A partial write counts as a failure as well; the rest of the keys is not retried.
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("writing keys failed");
  }
}

void PtySession::Signal(int signal_number) { ::kill(pid_, signal_number); }

bool SameModes(const termios& a, const termios& b) {
  // Compared field by field, so the line discipline and the speeds, which termios also holds, do
  // not count.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof(a.c_cc)) == 0;
}

void OpenTerminal(int& master, int& slave) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("openpty failed");
}

void BecomeJobOnTerminal(int terminal, const std::filesystem::path& dir) {
  // Ignored signals and the blocked mask survive exec, so both are reset here. SIGKILL and SIGSTOP
  // cannot be changed; for them the call just fails.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number)
    ::signal(signal_number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::dup2(terminal, 0);
  ::dup2(terminal, 1);
  ::dup2(terminal, 2);
  // Must follow the dup2 calls: terminal itself is normally among the descriptors closed here, so
  // the caller cannot use it afterwards.
  for (int fd = 3; fd < 64; ++fd) ::close(fd);
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  ::setenv("TERM", "xterm", 1);
  ::unsetenv("NO_COLOR");
}

PtyResult RunOnPty(const PtyOptions& options) {
  int master = -1, slave = -1;
  OpenTerminal(master, slave);
  PtyResult result;
  ::tcgetattr(slave, &result.modes_before);
  if (!options.keys_before_start.empty()) {
    // Typed ahead: they wait in the terminal's input queue.
    (void)::write(master, options.keys_before_start.data(), options.keys_before_start.size());
  }

  const std::string program = VarnholdBinary();
  // Built before the fork; the pointers refer to program and options.args, which both outlive the
  // exec.
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A session of its own, the terminal its controlling terminal, and it
    // the foreground job; in_child may change the environment.
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    // Comes after TIOCSCTTY, which still needs the slave descriptor that this call closes.
    BecomeJobOnTerminal(slave, options.dir);
    if (options.in_child) options.in_child();
    if (!options.shell_command.empty()) {
      ::setenv("VARNHOLD", program.c_str(), 1);
      ::execl("/bin/sh", "sh", "-c", options.shell_command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }

  PtySession session(master, pid);
  // Runs to its end before the deadline below is set, so its time does not count against
  // options.timeout. The child is not reaped until later, so pid stays valid for Signal.
  if (options.during) options.during(session);

  // The slave stays open here, so the master never reports the end of
  // output: drain until the program has ended, then once more.
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  int status = 0;
  for (;;) {
    // Drained on every round, since a program that fills the terminal's buffer would wait in its
    // write and not end.
    Drain(master, session.mutable_output(), 10);
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    // A program killed here is reported with signal 9 and exit_code still -1.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  while (Drain(master, session.mutable_output(), 50)) {
    pollfd pfd{master, POLLIN, 0};
    // Drain also returns true when nothing comes, so this check is what ends the loop once no
    // output is waiting.
    if (::poll(&pfd, 1, 0) <= 0) break;
  }
  ::tcgetattr(slave, &result.modes_after);
  ::close(slave);
  ::close(master);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.output = session.output();
  return result;
}

}  // namespace varnhold::testing

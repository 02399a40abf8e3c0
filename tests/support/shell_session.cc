// A shell on a pseudo-terminal, started under a keeper process that reaps
// what outlives the shell (a subreaper) and reports each exit.

#include "support/shell_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/pty_run.h"
#include "support/run_binary.h"
#include "support/screen.h"

namespace varnhold::testing {
namespace {

using Clock = std::chrono::steady_clock;

// One process reaped by the keeper; the first report names the shell, with
// no status yet.
struct Report {
  pid_t pid;
  // As waitpid gives it, to be taken apart with WIFEXITED and the like.
  int status;
};
// Cannot be taken for an exit, as wait statuses on Linux are not negative.
constexpr int kShellStarted = -1;

// What slow reading takes at a time, and how long it waits before the next
// read: at most 200 KB a second, some 12000 records of progress.
constexpr std::size_t kSlowChunk = 1024;
constexpr auto kSlowPause = std::chrono::milliseconds(5);

const char* ShellPath(Shell shell) { return shell == Shell::kBash ? "/bin/bash" : "/bin/dash"; }

// The fields of /proc/<pid>/stat after the name: state, ppid, pgrp,
// session, ... ; empty when the process is gone.
std::vector<std::string> StatFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return {};
  // The name stands in parentheses and may itself hold spaces or a ')', so the last one ends it.
  // From "12 (a b) S 1 12 12" come the fields S, 1, 12, 12.
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return {};
  std::istringstream rest(line.substr(name_end + 1));
  std::vector<std::string> fields;
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// Empty when the process is gone. The kernel cuts names to 15 characters.
std::string NameOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// The processes of session sid.
std::vector<pid_t> SessionProcesses(pid_t sid) {
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return found;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // Skips entries of /proc that are not processes, such as "self".
    if (pid <= 0 || *end != '\0') continue;
    const std::vector<std::string> fields = StatFields(static_cast<pid_t>(pid));
    // Field 3 is the session. A process that ended since it was listed has no fields and is left
    // out.
    if (fields.size() > 3 && fields[3] == std::to_string(sid))
      found.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return found;
}

[[noreturn]] void ExecShell(Shell shell, int slave, const std::filesystem::path& dir) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  BecomeJobOnTerminal(slave, dir);
  // Put first in PATH, so that typing varnhold at the prompt runs the one under test.
  const std::string bin = std::filesystem::path(VarnholdBinary()).parent_path().string();
  const char* path = std::getenv("PATH");
  ::setenv("PATH", (bin + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
  ::setenv("PS1", std::string(ShellSession::kPrompt).c_str(), 1);
  ::setenv("HOME", dir.c_str(), 1);
  ::setenv("HISTFILE", "", 1);
  ::setenv("INPUTRC", "/dev/null", 1);
  ::setenv("LC_ALL", "C", 1);
  // These could run a start-up file, print something around the prompt or end an idle shell.
  for (const char* name : {"ENV", "BASH_ENV", "PROMPT_COMMAND", "PS2", "TMOUT"}) ::unsetenv(name);
  const char* program = ShellPath(shell);
  if (shell == Shell::kBash) {
    ::execl(program, "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr));
  } else {
    ::execl(program, "dash", "-i", static_cast<char*>(nullptr));
  }
  ::_exit(127);
}

// The keeper: the shell's parent, and the parent of whatever of its session
// outlives it; reports every exit until nothing is left.
[[noreturn]] void Keep(Shell shell, int master, int slave, int report,
                       const std::filesystem::path& dir) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Forked after the subreaper call, so that orphans of the session come to the keeper and not to
  // init.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report);
    ExecShell(shell, slave, dir);
  }
  ::close(master);
  ::close(slave);
  // The keeper has just closed its copy of the master: with it open, HangUp would not hang up the
  // terminal. This report is written before the first wait, so it is the first in the pipe.
  Report started{pid, kShellStarted};
  if (pid < 0 || ::write(report, &started, sizeof(started)) != sizeof(started)) ::_exit(1);
  for (;;) {
    int status = 0;
    // Fails with ECHILD once no child is left. The keeper then exits, which closes the pipe and
    // tells ReadReports that it is done.
    const pid_t ended = ::waitpid(-1, &status, 0);
    if (ended < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const Report report_of_it{ended, status};
    if (::write(report, &report_of_it, sizeof(report_of_it)) != sizeof(report_of_it)) break;
  }
  ::_exit(0);
}

}  // namespace

const char* ShellName(Shell shell) { return shell == Shell::kBash ? "bash" : "dash"; }

// Returns an empty string when the shell can be run, otherwise a message saying why not.
std::string ShellMissing(Shell shell) {
  if (::access(ShellPath(shell), X_OK) == 0) return "";
  return std::string(ShellPath(shell)) + " is missing (scripts/install-deps installs it)";
}

ShellSession::ShellSession(Shell shell, const std::filesystem::path& dir) {
  OpenTerminal(master_, slave_);
  int report[2];
  // Close-on-exec keeps the pipe out of programs started later; one holding the writing end would
  // hide the keeper's end.
  if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  keeper_ = ::fork();
  if (keeper_ < 0) throw std::runtime_error("fork failed");
  if (keeper_ == 0) {
    ::close(report[0]);
    Keep(shell, master_, slave_, report[1], dir);
  }
  ::close(report[1]);
  reports_ = report[0];
  ::fcntl(reports_, F_SETFL, ::fcntl(reports_, F_GETFL) | O_NONBLOCK);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (shell_ <= 0 && !keeper_done_ && Clock::now() < deadline) ReadReports(10);
  // Needs both the keeper's first report and a first prompt, so started_ means that the shell is
  // ready for commands.
  started_ = shell_ > 0 && WaitForPrompt(0, std::chrono::seconds(20));
}

ShellSession::~ShellSession() {
  // Closing the master makes the kernel send SIGHUP to the shell, which normally ends the session
  // without the kills below.
  HangUp();
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!keeper_done_ && Clock::now() < deadline) ReadReports(20);
  if (!keeper_done_ && shell_ > 0) {
    // Found by session, because a shell with job control gives each job a process group of its
    // own. Once they are dead the keeper runs out of children, and the wait below can return.
    for (const pid_t pid : SessionProcesses(shell_)) ::kill(pid, SIGKILL);
    ::kill(shell_, SIGKILL);
  }
  int status = 0;
  ::waitpid(keeper_, &status, 0);
  if (slave_ >= 0) ::close(slave_);
  if (reports_ >= 0) ::close(reports_);
}

// Goes on after a partial write. After HangUp it types nothing and does not throw.
void ShellSession::Type(std::string_view keys) {
  while (!keys.empty() && master_ >= 0) {
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("typing at the terminal failed");
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool ShellSession::Pump(Reading reading, int wait_ms) {
  if (master_ < 0) return false;
  pollfd pfd{master_, POLLIN, 0};
  if (::poll(&pfd, 1, wait_ms) <= 0) return true;
  char buffer[65536];
  // Small reads with a pause after each let the terminal's buffer fill, so that the program has to
  // wait in its writes.
  const std::size_t most = reading == Reading::kSlow ? kSlowChunk : sizeof(buffer);
  const ssize_t n = ::read(master_, buffer, most);
  if (n > 0) {
    output_.append(buffer, static_cast<std::size_t>(n));
    if (reading == Reading::kSlow) std::this_thread::sleep_for(kSlowPause);
    return true;
  }
  // False means that the terminal has no more to give; an interrupted or empty read only means to
  // try again.
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

bool ShellSession::WaitFor(std::string_view text, std::size_t from, Reading reading,
                           std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t scan = from;
  for (;;) {
    if (output_.find(text, scan) != std::string::npos) return true;
    // Skips what has been searched but keeps text.size() - 1 bytes, where a match may have begun:
    // with 100 bytes read and a text of 2, the next search starts at 99.
    if (output_.size() >= text.size()) scan = std::max(scan, output_.size() - text.size() + 1);
    if (Clock::now() > deadline || !Pump(reading, 10)) return false;
  }
}

bool ShellSession::WaitForPrompt(std::size_t from, std::chrono::milliseconds timeout) {
  return WaitFor(kPrompt, from, Reading::kFast, timeout);
}

std::optional<std::string> ShellSession::Command(std::string_view command) {
  // Taken before typing, so that the prompt already on the screen is not mistaken for the one
  // after the command.
  const std::size_t mark = Mark();
  Type(std::string(command) + "\r");
  if (!WaitForPrompt(mark)) return std::nullopt;
  const std::size_t prompt = output_.find(kPrompt, mark);
  Screen screen = RenderScreen(std::string_view(output_).substr(mark, prompt - mark));
  std::string lines;
  // The first line is the command as the terminal echoed it.
  for (std::size_t i = 1; i < screen.lines.size(); ++i) {
    // The empty last line is where the new prompt stands. For "echo hi" the screen holds "echo
    // hi", "hi" and "", and the result is "hi\n". Output without a final line end is kept and
    // given one.
    if (i + 1 == screen.lines.size() && screen.lines[i].empty()) break;
    lines += screen.lines[i] + "\n";
  }
  return lines;
}

int ShellSession::LastStatus() {
  // The echo itself sets $? anew, so a second call in a row reports the status of the echo.
  const std::optional<std::string> out = Command("echo \"status $?\"");
  if (!out) return -1;
  const std::size_t at = out->find("status ");
  if (at == std::string::npos) return -1;
  // Skips the 7 characters of "status "; atoi stops at the line end.
  return std::atoi(out->c_str() + at + 7);
}

std::string ShellSession::SttyModes() {
  const std::optional<std::string> out = Command("stty -g");
  if (!out) return "";
  return out->substr(0, out->find('\n'));
}

termios ShellSession::Modes() const {
  // Read through the slave kept open here, with nothing typed, so this also works while a program
  // has the terminal, when SttyModes cannot. The modes stay zero if the read fails.
  termios modes{};
  ::tcgetattr(slave_, &modes);
  return modes;
}

pid_t ShellSession::VarnholdPid() const {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    for (const pid_t pid : SessionProcesses(shell_)) {
      // A forked job bears the shell's name until its exec, so a match means that varnhold itself
      // is running.
      if (NameOf(pid) == "varnhold") return pid;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Check for this 0 before sending a signal: kill takes it as the caller's own process group.
  return 0;
}

char ShellSession::ProcessState(pid_t pid) {
  const std::vector<std::string> fields = StatFields(pid);
  // The kernel's letter, such as T for stopped or Z for ended but not yet reaped; '\0' when the
  // process is gone.
  return fields.empty() || fields[0].empty() ? '\0' : fields[0][0];
}

void ShellSession::HangUp() {
  // A second call does nothing, so a test may hang up before the destructor does. Output already
  // read stays available.
  if (master_ < 0) return;
  ::close(master_);
  master_ = -1;
}

void ShellSession::ReadReports(int wait_ms) {
  if (keeper_done_) return;
  pollfd pfd{reports_, POLLIN, 0};
  if (::poll(&pfd, 1, wait_ms) <= 0) return;
  char buffer[4096];
  const ssize_t n = ::read(reports_, buffer, sizeof(buffer));
  // End of file: the keeper has exited, and every report it wrote has been read.
  if (n == 0) keeper_done_ = true;
  if (n <= 0) return;
  report_bytes_.append(buffer, static_cast<std::size_t>(n));
  // Takes out only the start report, which gives shell_. The exit reports after it stay in
  // report_bytes_ for ExitCodeOf.
  while (shell_ <= 0 && report_bytes_.size() >= sizeof(Report)) {
    Report first;
    // Copied out, as bytes in a string need not be aligned for a Report.
    std::memcpy(&first, report_bytes_.data(), sizeof(first));
    if (first.status == kShellStarted) shell_ = first.pid;
    report_bytes_.erase(0, sizeof(Report));
  }
}

// Knows only what the keeper reaps: the shell, and processes that outlived their parent. A job
// that the living shell waits for is not reported here.
std::optional<int> ShellSession::ExitCodeOf(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    for (std::size_t at = 0; at + sizeof(Report) <= report_bytes_.size(); at += sizeof(Report)) {
      Report report;
      std::memcpy(&report, report_bytes_.data() + at, sizeof(report));
      if (report.pid != pid) continue;
      if (WIFEXITED(report.status)) return WEXITSTATUS(report.status);
      // As a shell counts it: ended by SIGKILL (9) gives 137.
      if (WIFSIGNALED(report.status)) return 128 + WTERMSIG(report.status);
      return std::nullopt;
    }
    if (keeper_done_ || Clock::now() > deadline) return std::nullopt;
    // Keeps reading the terminal, since a process waiting to write its output could not end.
    Pump(Reading::kFast, 0);
    ReadReports(20);
  }
}

}  // namespace varnhold::testing

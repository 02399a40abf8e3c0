// Wine's console window on a private X server.

#include "wine/console_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "support/run_binary.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

// Starts a private X server and, on it, wineconsole with the helper that runs varnhold.exe, then
// drives the window through xdotool and reads the screen from the file the helper keeps replacing.
// The constructor goes in that order because the window needs the display name, and keys need the
// window's id, so callers check started() first. Both processes are children of the test, kept in
// xvfb_ and console_, where -1 means that there is nothing left to end or wait for. The loops that
// wait for the window, the screen or the exit look again after each kPoll.
constexpr auto kPoll = std::chrono::milliseconds(50);

// A Unix path as a Windows program under Wine names it (drive Z: is /).
std::string WindowsPath(const fs::path& path) {
  // The path is made absolute because "Z:" with no backslash after it would mean the drive's
  // current directory: /tmp/a becomes Z:\tmp\a.
  std::string out = "Z:";
  for (const char c : fs::absolute(path).string()) out += c == '/' ? '\\' : c;
  return out;
}

// Standard input from /dev/null, output and errors to log (appended).
void QuietStandardFiles(const fs::path& log) {
  ::dup2(::open("/dev/null", O_RDONLY), 0);
  // The X server and wineconsole open the same log separately; appending keeps them from writing
  // over each other.
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ::dup2(out, 1);
  ::dup2(out, 2);
}

// Does not return: the program takes over the process, or _exit ends it with 127 without running
// the exit handlers copied from the test. No PATH search is made, so argv[0] has to be a path.
void Exec(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// Starts an X server that picks a free display itself; sets display to its
// name (":N") and returns its process, or -1.
pid_t StartXServer(const fs::path& log, std::string& display) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    QuietStandardFiles(log);
    // The server inherits the pipe's write end under the same number and writes its display number
    // there, with a newline, once it is ready.
    Exec({VARNHOLD_XVFB, "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp", "-screen", "0",
          "1024x768x24"});
  }
  ::close(ready[1]);
  std::string number;
  pollfd fd{ready[0], POLLIN, 0};
  // The number may come in pieces, so reading goes on to the newline. The parent has closed its
  // own write end, so a server that dies gives end of file at once instead of a wait of 30
  // seconds.
  while (number.find('\n') == std::string::npos && ::poll(&fd, 1, 30000) > 0) {
    char buffer[16];
    const ssize_t n = ::read(ready[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    // After a failed fork pid is -1, and kill would then signal every process it may reach.
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    return -1;
  }
  display = ":" + number.substr(0, number.find('\n'));
  return pid;
}

// Waits until the process is gone, then sets pid to -1, so a second call does nothing.
void EndProcess(pid_t& pid, int signal_number) {
  if (pid <= 0) return;
  ::kill(pid, signal_number);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

std::string ConsoleWindowMissing() {
  for (const char* program : {VARNHOLD_XVFB, VARNHOLD_XDOTOOL, VARNHOLD_WINE}) {
    // The tools are executed directly and need the execute permission; the Windows programs below
    // are started by Wine and need only exist.
    if (::access(program, X_OK) != 0) return program;
  }
  for (const char* file : {VARNHOLD_CONSOLE_SCREEN_EXE, VARNHOLD_WINDOWS_VARNHOLD}) {
    if (!fs::exists(file)) return file;
  }
  return "";
}

ConsoleWindow::ConsoleWindow(const fs::path& dir, bool output_to_pipe)
    : dir_(dir), screen_file_(dir / ".screen") {
  const fs::path log = dir / ".console.log";
  xvfb_ = StartXServer(log, display_);
  if (xvfb_ < 0) {
    why_not_ = "the X server did not start";
    return;
  }
  console_ = ::fork();
  if (console_ == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // What is set from here on stays in the child, so the test's own environment is unchanged.
    // WINEDEBUG silences Wine's messages, and the DLL overrides keep it from offering to install
    // Mono and Gecko.
    QuietStandardFiles(log);
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::setenv("WINEPREFIX", VARNHOLD_WINE_PREFIX, 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    std::vector<std::string> argv = {VARNHOLD_WINE, "wineconsole",
                                     WindowsPath(VARNHOLD_CONSOLE_SCREEN_EXE),
                                     WindowsPath(screen_file_)};
    // The helper looks for this option only directly after the screen file.
    if (output_to_pipe) argv.push_back("--output-to-pipe");
    argv.push_back(WindowsPath(VARNHOLD_WINDOWS_VARNHOLD));
    Exec(argv);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // The window is found by the helper's name in its title. No output means that it is not there
    // yet; of several ids the first is taken.
    std::istringstream found(Xdotool({"search", "--name", "console_screen"}));
    std::string id;
    if (found >> id) {
      window_ = id;
      return;
    }
    std::this_thread::sleep_for(kPoll);
  }
  std::ifstream log_file(log);
  const std::string log_text((std::istreambuf_iterator<char>(log_file)),
                             std::istreambuf_iterator<char>());
  why_not_ = "no console window appeared on display " + display_ +
             "; its windows: " + Xdotool({"search", "--name", "."}) +
             "; wineconsole's output: " + log_text;
}

ConsoleWindow::~ConsoleWindow() {
  // The console goes first, while its display still exists.
  EndProcess(console_, SIGKILL);
  EndProcess(xvfb_, SIGTERM);
}

std::string ConsoleWindow::Xdotool(const std::vector<std::string>& args) const {
  RunOptions options;
  options.dir = dir_;
  options.program = VARNHOLD_XDOTOOL;
  options.args = args;
  const std::string display = display_;
  options.in_child = [display] { ::setenv("DISPLAY", display.c_str(), 1); };
  options.timeout = std::chrono::seconds(20);
  return testing::Run(options).out;
}

// A file not yet written reads as an empty screen that has not ended.
std::vector<std::string> ConsoleWindow::ReadScreen(bool* ended) const {
  std::ifstream in(screen_file_, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  *ended = false;
  while (std::getline(in, line)) {
    if (line.rfind("exit ", 0) == 0) {
      *ended = true;
      break;
    }
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> ConsoleWindow::Screen() const {
  bool ended = false;
  return ReadScreen(&ended);
}

bool ConsoleWindow::WaitForScreen(const std::function<bool(const std::vector<std::string>&)>& done,
                                  std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    bool ended = false;
    // The screen is judged before ended is looked at, so the final screen can still satisfy done;
    // after that it changes no more and waiting is pointless.
    if (done(ReadScreen(&ended))) return true;
    if (ended) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

void ConsoleWindow::PressKeys(const std::vector<std::string>& keys) {
  // One xdotool run per key keeps the keys in order.
  for (const std::string& key : keys) Xdotool({"key", "--window", window_, key});
}

void ConsoleWindow::Close() { Xdotool({"windowclose", window_}); }

int ConsoleWindow::WaitForExit(std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (console_ > 0 && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(console_, &status, WNOHANG) == console_) {
      // The process has been reaped and its number may be used again, so the destructor must not
      // signal it. A further call returns -1 at once.
      console_ = -1;
      // An end by a signal gives -1 as well, just like running out of time.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return -1;
}

}  // namespace varnhold::testing

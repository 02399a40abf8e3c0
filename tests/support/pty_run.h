// Runs varnhold on a pseudo-terminal, as on a user's terminal: its output
// is what the screen receives, keys and signals can be sent while it runs,
// and the terminal's modes are read before and after.

#ifndef VARNHOLD_TESTS_SUPPORT_PTY_RUN_H_
#define VARNHOLD_TESTS_SUPPORT_PTY_RUN_H_

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varnhold::testing {

// What a test can do while the program runs.
class PtySession {
 public:
  PtySession(int master, pid_t pid) : master_(master), pid_(pid) {}
  // Reads output until it holds text (true) or the time is up (false).
  bool WaitForOutput(const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
  void SendKeys(const std::string& keys);
  void Signal(int signal_number);
  const std::string& output() const { return output_; }
  std::string& mutable_output() { return output_; }

 private:
  int master_;
  pid_t pid_;
  std::string output_;
};

struct PtyResult {
  int exit_code = -1;
  int signal = 0;
  std::string output;
  termios modes_before{};
  termios modes_after{};
};

// Keys written to the terminal before the program starts wait in its input.
struct PtyOptions {
  std::filesystem::path dir;
  std::string keys_before_start;
  std::function<void(PtySession&)> during;
  // Runs in the child just before exec, with TERM=xterm and no NO_COLOR set.
  std::function<void()> in_child;
  // When not empty: run by /bin/sh -c instead of varnhold alone, with
  // $VARNHOLD naming the built varnhold (as in "$VARNHOLD | less").
  std::string shell_command;
  std::vector<std::string> args;  // varnhold's arguments, when no shell_command
  std::chrono::seconds timeout{60};
};

PtyResult RunOnPty(const PtyOptions& options);

// Opens a pseudo-terminal of 25 rows of 80 columns, the size of the
// program's screen, into master and slave; throws when there is none.
void OpenTerminal(int& master, int& slave);

// In a forked child, as a shell starts a job on a terminal: every signal at
// its default and none blocked (whatever this test runner was started with),
// the terminal as standard input, output and error, no other descriptor,
// dir as the working directory (exit 126 when it cannot be), TERM=xterm (a
// terminal that takes colours) and no NO_COLOR.
void BecomeJobOnTerminal(int terminal, const std::filesystem::path& dir);

// The input, output, control and local modes and control characters match.
bool SameModes(const termios& a, const termios& b);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_PTY_RUN_H_

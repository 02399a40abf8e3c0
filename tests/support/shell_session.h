// An interactive shell with job control (bash or dash) on a pseudo-terminal
// of its own session, typed into as a user types: varnhold run in it as a
// job, stopped with Ctrl-Z, brought back with fg, sent to the background
// with bg or "&", its output held with Ctrl-S, and the terminal closed.

#ifndef VARNHOLD_TESTS_SUPPORT_SHELL_SESSION_H_
#define VARNHOLD_TESTS_SUPPORT_SHELL_SESSION_H_

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnhold::testing {

enum class Shell { kBash, kDash };

// "bash" or "dash".
const char* ShellName(Shell shell);

// Why the shell cannot run here (not installed), or empty.
std::string ShellMissing(Shell shell);

// How fast the session reads the terminal while it waits. A job's output
// can only run ahead of what the terminal is read by what it buffers, so
// reading slowly holds a long run back while the test types at it.
enum class Reading { kSlow, kFast };

class ShellSession {
 public:
  // The shell's prompt (PS1): text that no command or output holds.
  static constexpr std::string_view kPrompt = "[vh]$ ";

  // Starts the shell in dir, with varnhold on its PATH, and waits for its
  // first prompt (started() is false when it did not come).
  ShellSession(Shell shell, const std::filesystem::path& dir);
  // Closes the terminal, if HangUp() has not, and ends what is left of the
  // session.
  ~ShellSession();
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  bool started() const { return started_; }

  // Types keys at the terminal.
  void Type(std::string_view keys);

  // Reads the terminal until its output from position from on holds text;
  // false when it has not come within timeout (or the terminal was closed).
  bool WaitFor(std::string_view text, std::size_t from, Reading reading = Reading::kSlow,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The next prompt after from, read fast.
  bool WaitForPrompt(std::size_t from,
                     std::chrono::milliseconds timeout = std::chrono::seconds(60));

  // Types command and Enter at the prompt and waits for the next prompt;
  // returns the lines of output in between (the echoed command left out),
  // each without its line end, or nullopt when no prompt came.
  std::optional<std::string> Command(std::string_view command);

  // $? of the command before, as echo "status $?" prints it; -1 if it did not.
  int LastStatus();

  // The terminal's modes as stty -g prints them, run from the shell.
  std::string SttyModes();

  // The terminal's modes, read directly, at this moment.
  termios Modes() const;

  // Everything the terminal received so far, and its length: a position.
  const std::string& output() const { return output_; }
  std::size_t Mark() const { return output_.size(); }

  // The process of the session whose name is varnhold (the job), waiting up
  // to 10 seconds for it; 0 when there is none.
  pid_t VarnholdPid() const;

  // The process's state letter in /proc (R, S, T, Z ...), or 0 once it is
  // gone.
  static char ProcessState(pid_t pid);

  // Closes the terminal, as closing its window does: a hang-up.
  void HangUp();

  // The exit code of pid, a process of the session that outlived its shell
  // (which this session then reaps), once it ends; nullopt when the shell
  // reaped it or it did not end within timeout.
  std::optional<int> ExitCodeOf(pid_t pid,
                                std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  // Reads what the terminal has within wait_ms; false once it is closed.
  bool Pump(Reading reading, int wait_ms);
  void ReadReports(int wait_ms);

  int master_ = -1;
  int slave_ = -1;
  int reports_ = -1;  // what the keeper reaped: pid and status, in pairs
  pid_t keeper_ = -1;
  pid_t shell_ = -1;
  bool started_ = false;
  bool keeper_done_ = false;
  std::string output_;
  std::string report_bytes_;
};

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_SHELL_SESSION_H_

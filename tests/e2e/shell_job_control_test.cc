// A run as a job of a real shell with job control, bash and dash, typed at
// as a user types: Ctrl-Z, fg, bg, "varnhold &", kill -TSTP %1, Ctrl-S and
// Ctrl-Q, and the terminal closed. What the user sees is checked: the exit
// status the shell reports, the terminal's modes the shell finds (stty -g),
// the colours in force when the shell's prompt comes, the screen, and the
// table the run leaves.

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/run_binary.h"
#include "support/screen.h"
#include "support/shell_session.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

// Far more than the terminal buffers: a run is still going whenever the
// test types at it, as long as the session reads it slowly.
constexpr int kUsers = 20000;

constexpr std::string_view kCtrlZ = "\x1a";
constexpr std::string_view kCtrlX = "\x18";
constexpr std::string_view kCtrlS = "\x13";
constexpr std::string_view kCtrlQ = "\x11";
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kScreenColours = "\x1b[37;40m";
constexpr std::string_view kRedrawn = "\rCurrently converting record # ";
// The same in the background, on a line of its own (the terminal makes the
// line end a return and a line feed).
constexpr std::string_view kRedrawnBelow = "\r\nCurrently converting record # ";

// The count field as ShowProgress draws it: the digits, blanks up to 8
// columns, and the first of its 8 backspaces.
std::string DrawnCount(std::int64_t count) {
  std::string field = std::to_string(count);
  field.resize(8, ' ');
  return field + "\b";
}

// The modes of a terminal that the run holds: no echo, no lines, no signal
// keys.
bool RawModes(const termios& modes) { return (modes.c_lflag & (ECHO | ICANON | ISIG)) == 0; }

// The colours in force once the terminal has shown output up to at.
Colours ColoursAt(std::string_view output, std::size_t at) {
  return RenderScreen(output.substr(0, at)).colours;
}

class ShellJobControl : public ::testing::TestWithParam<Shell> {
 protected:
  void SetUp() override {
    VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
    const std::string missing = ShellMissing(GetParam());
    if (!missing.empty()) {
      const char* ci = std::getenv("CI");
      if (ci != nullptr && std::string(ci) == "true") FAIL() << missing;
      GTEST_SKIP() << missing;
    }
    PrepareRun(dir_.path(), kUsers);
    session_.emplace(GetParam(), dir_.path());
    ASSERT_TRUE(session_->started()) << session_->output();
    modes_before_ = shell().SttyModes();
    ASSERT_FALSE(modes_before_.empty()) << shell().output();
  }

  ShellSession& shell() { return *session_; }

  // Types command (a run of varnhold) and waits until the run has drawn the
  // count 10, in the foreground or the background; its process.
  pid_t StartRun(std::string_view command = "varnhold") {
    const std::size_t mark = shell().Mark();
    shell().Type(std::string(command) + "\r");
    EXPECT_TRUE(shell().WaitFor(DrawnCount(10), mark)) << shell().output();
    const pid_t pid = shell().VarnholdPid();
    EXPECT_GT(pid, 0);
    return pid;
  }

  // Types Ctrl-S, and reads what the terminal still had until nothing more
  // comes: the terminal holds the run's output.
  void HoldOutputWithCtrlS() {
    shell().Type(kCtrlS);
    for (std::size_t before = 0; before != shell().Mark();) {
      before = shell().Mark();
      shell().WaitFor("\x01", before, Reading::kFast, std::chrono::milliseconds(300));
    }
  }

  // Waits for the prompt after from, where the run has stopped or ended:
  // the shell finds its own modes and the user's colours. Returns the exit
  // status of what ended there (as $? has it), or -1.
  int ExpectShellsTerminalAtPrompt(std::size_t from) {
    if (!shell().WaitForPrompt(from)) {
      ADD_FAILURE() << "no prompt: " << shell().output().substr(from);
      return -1;
    }
    const std::size_t prompt = shell().output().find(ShellSession::kPrompt, from);
    EXPECT_EQ(ColoursAt(shell().output(), prompt), Colours{}) << shell().output().substr(from);
    const int status = shell().LastStatus();
    EXPECT_EQ(shell().SttyModes(), modes_before_);
    return status;
  }

  // Types Ctrl-Z at the run: it stops, and the shell has the terminal.
  void SuspendWithCtrlZ() {
    const std::size_t mark = shell().Mark();
    shell().Type(kCtrlZ);
    EXPECT_EQ(ExpectShellsTerminalAtPrompt(mark), 128 + SIGTSTP);
  }

  // Types a command that gives the run the terminal (fg): the run takes raw
  // mode and its colours again, draws its whole progress line again, and
  // Esc stops it with exit status 9, the table holding the records shown.
  void ExpectBroughtBackAndStoppedByEsc(std::string_view command = "fg") {
    const std::size_t mark = shell().Mark();
    shell().Type(std::string(command) + "\r");
    ASSERT_TRUE(shell().WaitFor(kRedrawn, mark)) << shell().output().substr(mark);
    EXPECT_TRUE(RawModes(shell().Modes()));
    const std::string_view since(std::string_view(shell().output()).substr(mark));
    EXPECT_LT(since.find(kScreenColours), since.find(kRedrawn));

    const std::size_t esc = shell().Mark();
    shell().Type(kEsc);
    EXPECT_EQ(ExpectShellsTerminalAtPrompt(esc), 9);
    ExpectScreenAndTableOfAStop();
  }

  // The screen's last lines from the run: its progress line drawn again
  // with the last count, an empty line, the stop's message and what the
  // table holds; the table sealed at that count.
  void ExpectScreenAndTableOfAStop() {
    const std::vector<std::string> screen = ScreenLines(shell().output());
    std::size_t abort_line = screen.size();
    for (std::size_t i = 0; i < screen.size(); ++i) {
      if (screen[i] == "Abort requested by user......") abort_line = i;
    }
    ASSERT_LT(abort_line, screen.size()) << shell().output();
    ASSERT_GE(abort_line, 2u);
    ASSERT_LT(abort_line + 1, screen.size());
    const std::int64_t shown =
        ShownProgress({screen.begin(), screen.begin() + static_cast<std::ptrdiff_t>(abort_line)});
    ASSERT_GT(shown, 0) << shell().output();
    EXPECT_LT(shown, kUsers);
    EXPECT_EQ(screen[abort_line - 2], ProgressLine(shown));
    EXPECT_EQ(screen[abort_line - 1], "");
    EXPECT_EQ(screen[abort_line + 1], "varnhold: USERLOG.DBF holds " + std::to_string(shown) +
                                          " of " + std::to_string(kUsers) + " records");
    EXPECT_TRUE(IsValidTable(ReadBytes(dir_ / "USERLOG.DBF"), static_cast<std::uint32_t>(shown)));
  }

  // Reads the terminal slowly until pid's state is state ('\0': gone).
  bool WaitForState(pid_t pid, char state) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ShellSession::ProcessState(pid) != state) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      shell().WaitFor("\x01", shell().Mark(), Reading::kSlow, std::chrono::milliseconds(10));
    }
    return true;
  }

  TempDir dir_;
  std::optional<ShellSession> session_;
  std::string modes_before_;
};

TEST_P(ShellJobControl, CtrlZStopsTheRunAndFgBringsItBack) {
  StartRun();
  EXPECT_TRUE(RawModes(shell().Modes()));
  SuspendWithCtrlZ();
  ExpectBroughtBackAndStoppedByEsc();
}

// bash's fg sends no continue to a job that is running: the run notices
// that the terminal is its own again.
TEST_P(ShellJobControl, BgThenFgBringsTheRunBack) {
  StartRun();
  SuspendWithCtrlZ();
  const std::size_t mark = shell().Mark();
  shell().Type("bg\r");
  ASSERT_TRUE(shell().WaitFor(ShellSession::kPrompt, mark));
  ExpectBroughtBackAndStoppedByEsc();
}

TEST_P(ShellJobControl, RunStartedInTheBackgroundComesToTheForeground) {
  const std::size_t mark = shell().Mark();
  StartRun("varnhold &");
  ASSERT_TRUE(shell().WaitFor(ShellSession::kPrompt, mark));
  ExpectBroughtBackAndStoppedByEsc();
}

TEST_P(ShellJobControl, KillTstpOfABackgroundRunThenFg) {
  const pid_t pid = StartRun("varnhold &");
  const std::size_t mark = shell().Mark();
  shell().Type("kill -TSTP %1\r");
  ASSERT_TRUE(shell().WaitFor(ShellSession::kPrompt, mark));
  ASSERT_TRUE(WaitForState(pid, 'T'));
  ExpectBroughtBackAndStoppedByEsc();
}

// Sent to the background, the run goes on to its end there without taking
// the terminal; the shell's wait reports its exit status 0.
TEST_P(ShellJobControl, BgLetsTheRunFinishInTheBackground) {
  StartRun();
  SuspendWithCtrlZ();
  const std::size_t mark = shell().Mark();
  shell().Type("bg\r");
  ASSERT_TRUE(shell().WaitFor(ShellSession::kPrompt, mark));
  EXPECT_FALSE(RawModes(shell().Modes()));
  const std::size_t wait = shell().Mark();
  shell().Type("wait %1\r");
  EXPECT_EQ(ExpectShellsTerminalAtPrompt(wait), 0);
  EXPECT_NE(shell().output().find("<<Finished conversion, " + std::to_string(kUsers) +
                                  " records output>>"),
            std::string::npos);
  EXPECT_TRUE(IsValidTable(ReadBytes(dir_ / "USERLOG.DBF"), kUsers));
}

// Continued in the background, the run draws its whole progress line again
// on a line of its own below the shell's prompt, its count going on behind
// the label there, not as bare numbers after the prompt.
TEST_P(ShellJobControl, BgDrawsTheWholeProgressLineBelowThePrompt) {
  StartRun();
  SuspendWithCtrlZ();
  const std::size_t mark = shell().Mark();
  shell().Type("bg\r");
  ASSERT_TRUE(shell().WaitFor(ShellSession::kPrompt, mark));
  const std::size_t prompt = shell().output().find(ShellSession::kPrompt, mark);
  ASSERT_TRUE(shell().WaitFor(kRedrawnBelow, prompt)) << shell().output().substr(mark);
  const std::size_t redrawn = shell().output().find(kRedrawnBelow, prompt);
  const std::int64_t before =
      std::stoll(shell().output().substr(redrawn + kRedrawnBelow.size(), 8));
  ASSERT_TRUE(shell().WaitFor(DrawnCount(before + 100), redrawn)) << before;

  const std::vector<std::string> screen = ScreenLines(shell().output());
  std::size_t line = screen.size();
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i].starts_with(ShellSession::kPrompt)) line = i;
  }
  ASSERT_LT(line + 1, screen.size()) << shell().output().substr(mark);
  EXPECT_EQ(screen[line], ShellSession::kPrompt);
  const std::int64_t shown = ShownProgress({screen.begin(), screen.end()});
  EXPECT_GE(shown, before + 100);
  EXPECT_EQ(screen[line + 1], ProgressLine(shown));

  const std::size_t wait = shell().Mark();
  shell().Type("wait %1\r");
  EXPECT_EQ(ExpectShellsTerminalAtPrompt(wait), 0);
}

// The terminal's own suspend key, as stty sets it, stops the run; Ctrl-Z
// is then a key like any other, and with the signal keys off there is none.
TEST_P(ShellJobControl, TheSuspendKeyIsTheTerminalsOwn) {
  const struct {
    const char* stty;
    std::string_view ignored;
    std::string_view suspend;  // empty: none
  } cases[] = {
      {"stty susp ^X", kCtrlZ, kCtrlX},
      {"stty -isig", kCtrlZ, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stty);
    ASSERT_TRUE(shell().Command(c.stty));
    modes_before_ = shell().SttyModes();
    const pid_t pid = StartRun();
    // The key is read and ignored: the count goes on.
    const std::size_t mark = shell().Mark();
    shell().Type(c.ignored);
    const std::int64_t shown = ShownProgress(ScreenLines(shell().output()));
    ASSERT_TRUE(shell().WaitFor(DrawnCount(shown + 200), mark)) << shown;
    EXPECT_NE(ShellSession::ProcessState(pid), 'T');
    if (!c.suspend.empty()) {
      const std::size_t stop = shell().Mark();
      shell().Type(c.suspend);
      EXPECT_EQ(ExpectShellsTerminalAtPrompt(stop), 128 + SIGTSTP);
      ExpectBroughtBackAndStoppedByEsc();
    } else {
      const std::size_t esc = shell().Mark();
      shell().Type(kEsc);
      EXPECT_EQ(ExpectShellsTerminalAtPrompt(esc), 9);
    }
    ASSERT_TRUE(shell().Command("stty sane"));
  }
}

// A stop while the terminal holds the run's output (Ctrl-S) waits for
// Ctrl-Q, so that the user's colours come back before the shell's prompt.
TEST_P(ShellJobControl, StopWhileOutputIsHeldWaitsForCtrlQ) {
  const pid_t pid = StartRun();
  HoldOutputWithCtrlS();
  ::kill(pid, SIGTSTP);
  // Some time to stop in, were it to stop before the colours are given back.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(ShellSession::ProcessState(pid), 'T');
  const std::size_t mark = shell().Mark();
  shell().Type(kCtrlQ);
  EXPECT_EQ(ExpectShellsTerminalAtPrompt(mark), 128 + SIGTSTP);
  EXPECT_EQ(ShellSession::ProcessState(pid), 'T');
  ExpectBroughtBackAndStoppedByEsc();
}

// A run that ends while the terminal holds its output (Ctrl-S) ends at
// once, and the reset of its colours still comes before the shell's
// prompt once Ctrl-Q lets output go on.
TEST_P(ShellJobControl, RunEndingWhileOutputIsHeldResetsTheColoursFirst) {
  const struct {
    int signal_number;
    int status;
  } cases[] = {{SIGINT, 9}, {SIGQUIT, 128 + SIGQUIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal_number);
    const pid_t pid = StartRun();
    HoldOutputWithCtrlS();
    ::kill(pid, c.signal_number);
    // Ended, and reaped by the shell, whose prompt waits for Ctrl-Q.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ShellSession::ProcessState(pid) != '\0' && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(ShellSession::ProcessState(pid), '\0');
    const std::size_t mark = shell().Mark();
    shell().Type(kCtrlQ);
    EXPECT_EQ(ExpectShellsTerminalAtPrompt(mark), c.status);
    const Bytes table = ReadBytes(dir_ / "USERLOG.DBF");
    ASSERT_GE(table.size(), kTableHeaderBytes);
    const auto records =
        static_cast<std::uint32_t>((table.size() - kTableHeaderBytes) / kTableRecordBytes);
    EXPECT_LT(records, static_cast<std::uint32_t>(kUsers));
    // A stop request seals the table; SIGQUIT leaves the header counting
    // every user.
    if (c.signal_number == SIGQUIT) {
      EXPECT_EQ(U32At(table, 4), static_cast<std::uint32_t>(kUsers));
      EXPECT_TRUE(IsValidTable(WithRecordCount(table, records), records));
    } else {
      EXPECT_TRUE(IsValidTable(table, records));
    }
  }
}

// Stopped where no handler sees it (SIGSTOP), the run leaves its colours
// and raw mode to the shell's prompt (dash does not put its own modes back).
// Continued in the background, it gives both back at once, even to a
// terminal whose modes stop the output of background jobs (TOSTOP), whose
// next count then stops it until fg.
TEST_P(ShellJobControl, ContinuedInTheBackgroundAfterSigstopGivesTheTerminalBack) {
  ASSERT_TRUE(shell().Command("stty tostop"));
  modes_before_ = shell().SttyModes();
  const pid_t pid = StartRun();
  const std::size_t stop = shell().Mark();
  ::kill(pid, SIGSTOP);
  ASSERT_TRUE(shell().WaitForPrompt(stop));
  EXPECT_EQ(ColoursAt(shell().output(), shell().Mark()), (Colours{7, 0}));
  const std::size_t bg = shell().Mark();
  shell().Type("bg\r");
  ASSERT_TRUE(shell().WaitFor("\x1b[0m", bg)) << shell().output().substr(bg);
  ASSERT_TRUE(WaitForState(pid, 'T'));  // stopped again, by its output
  ASSERT_TRUE(shell().WaitFor(ShellSession::kPrompt, bg));
  EXPECT_EQ(ColoursAt(shell().output(), shell().Mark()), Colours{});
  EXPECT_EQ(shell().SttyModes(), modes_before_);
  ExpectBroughtBackAndStoppedByEsc();
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellJobControl, ::testing::Values(Shell::kBash, Shell::kDash),
                         [](const ::testing::TestParamInfo<Shell>& shell) {
                           return std::string(ShellName(shell.param));
                         });

// Closing the terminal (its window, the connection) hangs up the run,
// running in the foreground, stopped, or in the background: it ends as a
// stop request does, with exit code 9 and its table sealed, and none of
// the console errors that the closed terminal causes stops it first.
enum class RunState { kForeground, kStopped, kBackground };

class ClosedTerminal : public ::testing::TestWithParam<std::tuple<Shell, RunState>> {};

TEST_P(ClosedTerminal, StopsTheRunWithCodeNine) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  const auto [shell, state] = GetParam();
  const std::string missing = ShellMissing(shell);
  if (!missing.empty()) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << missing;
    GTEST_SKIP() << missing;
  }
  TempDir dir;
  PrepareRun(dir.path(), kUsers);
  ShellSession session(shell, dir.path());
  ASSERT_TRUE(session.started()) << session.output();
  std::size_t mark = session.Mark();
  session.Type(state == RunState::kBackground ? "varnhold 2>err &\r" : "varnhold 2>err\r");
  ASSERT_TRUE(session.WaitFor(DrawnCount(10), mark)) << session.output();
  if (state == RunState::kStopped) {
    mark = session.Mark();
    session.Type(kCtrlZ);
    ASSERT_TRUE(session.WaitForPrompt(mark));
  }
  const pid_t pid = session.VarnholdPid();
  ASSERT_GT(pid, 0);
  session.HangUp();
  // The shell goes with the terminal, and the run mostly outlives it: its
  // exit code is then known here. Either way the line that only the stop
  // with code 9 writes is on standard error (the closed terminal is no
  // terminal any more, so the console's line is repeated there).
  if (const std::optional<int> exit_code = session.ExitCodeOf(pid)) {
    EXPECT_EQ(*exit_code, 9);
  }
  const std::string err = AsText(ReadBytes(dir / "err"));
  EXPECT_EQ(err.find("Runtime error"), std::string::npos) << err;
  EXPECT_NE(err.find("varnhold: Abort requested by user......\n"), std::string::npos) << err;
  const std::string holds = "varnhold: USERLOG.DBF holds ";
  const std::size_t at = err.find(holds);
  ASSERT_NE(at, std::string::npos) << err;
  const auto records = static_cast<std::uint32_t>(std::stoul(err.substr(at + holds.size())));
  EXPECT_GT(records, 0u);
  EXPECT_LT(records, static_cast<std::uint32_t>(kUsers));
  EXPECT_TRUE(IsValidTable(ReadBytes(dir / "USERLOG.DBF"), records));
}

std::string ClosedTerminalName(const ::testing::TestParamInfo<std::tuple<Shell, RunState>>& p) {
  constexpr const char* kStates[] = {"Foreground", "Stopped", "Background"};
  return std::string(ShellName(std::get<0>(p.param))) +
         kStates[static_cast<int>(std::get<1>(p.param))];
}

INSTANTIATE_TEST_SUITE_P(Shells, ClosedTerminal,
                         ::testing::Combine(::testing::Values(Shell::kBash, Shell::kDash),
                                            ::testing::Values(RunState::kForeground,
                                                              RunState::kStopped,
                                                              RunState::kBackground)),
                         ClosedTerminalName);

}  // namespace
}  // namespace varnhold::testing

// A run on a real pseudo-terminal: the screen it leaves and the terminal's
// modes, which must be as they were before.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <csignal>
#include <string>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"
#include "support/pty_run.h"
#include "support/screen.h"

namespace varnhold::testing {
namespace {

using TerminalTest = ConversionTest;

// A run stopped by Esc on the terminal: its progress line as the screen
// keeps it, the stop's message two lines below, and the modes as before.
// Returns the screen for further checks.
Screen ExpectStoppedByEsc(const PtyResult& run, const std::string& progress_line) {
  EXPECT_EQ(run.exit_code, 9);
  const Screen screen = RenderScreen(run.output, /*line_feed_returns=*/false);
  EXPECT_GE(screen.lines.size(), 8u);
  if (screen.lines.size() >= 8) {
    EXPECT_EQ(screen.lines[5], progress_line);
    EXPECT_EQ(screen.lines[7], "Abort requested by user......");
  }
  EXPECT_TRUE(SameModes(run.modes_before, run.modes_after));
  return screen;
}

TEST_F(TerminalTest, ThreeRecordRunShowsItsScreenAndRestoresTheModes) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLogOf(3);
  PtyOptions options;
  options.dir = dir_.path();
  const PtyResult run = RunOnPty(options);
  EXPECT_EQ(run.exit_code, 0);
  const Screen screen =
      RenderScreen(run.output, /*line_feed_returns=*/false);  // the terminal adds the returns
  EXPECT_TRUE(screen.cleared);
  EXPECT_EQ(screen.lines, kThreeRecordScreen);
  EXPECT_TRUE(SameModes(run.modes_before, run.modes_after));
}

TEST_F(TerminalTest, KeysTypedBeforeTheStartAreNotEchoedAndEscStops) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLogOf(3);
  PtyOptions options;
  options.dir = dir_.path();
  options.keys_before_start = "Z\x1b";
  const Screen screen = ExpectStoppedByEsc(RunOnPty(options), "Currently converting record # ");
  // The terminal echoed the keys as they were typed, before the start; the
  // cleared screen no longer shows them.
  for (const std::string& line : screen.lines) EXPECT_EQ(line.find('Z'), std::string::npos) << line;
  EXPECT_EQ(Output().size(), kTableHeaderBytes);
}

// A terminal that is not the run's controlling terminal (a run started
// with setsid, its input redirected from a terminal) has no foreground job
// to take it from: its keys are read all the same.
TEST_F(TerminalTest, EscStopsOnATerminalThatIsNotTheControllingOne) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLogOf(3);
  PtyOptions options;
  options.dir = dir_.path();
  options.keys_before_start = "\x1b";
  options.in_child = [] {
    // Giving up the terminal hangs up its foreground job, which is this one.
    std::signal(SIGHUP, SIG_IGN);
    ::ioctl(0, TIOCNOTTY);
    std::signal(SIGHUP, SIG_DFL);
  };
  ExpectStoppedByEsc(RunOnPty(options), "Currently converting record # ");
  EXPECT_EQ(Output().size(), kTableHeaderBytes);
}

// Output to a file is no other program reading the terminal: the keys are
// read from it as on a terminal, and the file holds the text bytes alone.
TEST_F(TerminalTest, OutputToAFileStillTakesTheKeysFromTheTerminal) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLogOf(3);
  PtyOptions options;
  options.dir = dir_.path();
  options.keys_before_start = "\x1b";
  const std::string log = Path("log").string();
  options.in_child = [&log] {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::close(fd);
  };
  const PtyResult run = RunOnPty(options);
  EXPECT_EQ(run.exit_code, 9);
  EXPECT_TRUE(SameModes(run.modes_before, run.modes_after));
  const Bytes text = ReadBytes(Path("log"));
  EXPECT_EQ(std::string(text.begin(), text.end()),
            kBannerLines + "There are 3 users in the TBBS userlog file\n\n" + kConvertingLines +
                "\n\nAbort requested by user......\n");
}

TEST_F(TerminalTest, KeysSentAsEscapeSequencesAreOneKeyEachAndDoNotStop) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLogOf(20);
  PtyOptions options;
  options.dir = dir_.path();
  // Thirty letters, so that the keyboard's first read of 32 bytes ends inside
  // the first sequence; then cursor up, F1, Ctrl and cursor right, Alt and
  // "x": 34 keys, one at each of the first 34 tests (records 1 to 17); then
  // Esc, at the first test of record 18.
  options.keys_before_start = std::string(30, 'a') + "\x1b[A\x1bOP\x1b[1;5C\x1bx\x1b";
  ExpectStoppedByEsc(RunOnPty(options), "Currently converting record # 17      ");
  EXPECT_EQ(Output().size(), kTableHeaderBytes + 17 * kTableRecordBytes);
  EXPECT_EQ(U32At(Output(), 4), 17u);
}

TEST_F(TerminalTest, SignalThatEndsTheProcessStillRestoresTheModesAndColours) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLog(Bytes(100000 * 512, 0));
  for (const int signal_number : {SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
    SCOPED_TRACE(signal_number);
    PtyOptions options;
    options.dir = dir_.path();
    options.during = [signal_number](PtySession& session) {
      ASSERT_TRUE(session.WaitForOutput("Currently converting record # 1"));
      session.Signal(signal_number);
    };
    const PtyResult run = RunOnPty(options);
    EXPECT_EQ(run.signal, signal_number);
    EXPECT_TRUE(SameModes(run.modes_before, run.modes_after));
    EXPECT_EQ(RenderScreen(run.output, /*line_feed_returns=*/false).colours, Colours{});
  }
}

}  // namespace
}  // namespace varnhold::testing

// Keys and stop signals in the middle of a long run on a terminal: the run
// stops with the user's message and code 9, the table holds exactly the
// records the progress field showed last, and the terminal's modes are those
// it had before the run.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include <string>
#include <vector>

#include "e2e/conversion_fixture.h"
#include "support/files.h"
#include "support/host_needs.h"
#include "support/pty_run.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

constexpr int kUsers = 40000;

struct Stop {
  const char* name;
  std::string key;  // typed, or empty for a signal
  int signal_number;
};

void PrintTo(const Stop& stop, std::ostream* os) { *os << stop.name; }

const Stop kStops[] = {
    {"Esc", "\x1b", 0},       {"CtrlC", "\x03", 0},   {"SIGINT", "", SIGINT},
    {"SIGTERM", "", SIGTERM}, {"SIGHUP", "", SIGHUP},
};

class StopMidRun : public LongRunOnATerminal<kUsers>, public ::testing::WithParamInterface<Stop> {};

TEST_P(StopMidRun, LeavesTheShownRecordsAndTheTerminalAsFound) {
  const Stop& stop = GetParam();
  PtyOptions options;
  options.dir = dir_.path();
  bool started = false;
  options.during = [&](PtySession& session) {
    // The field redrawn with 10: the count has been drawn a few times.
    started = session.WaitForOutput("\b10      \b");
    if (!stop.key.empty()) session.SendKeys(stop.key);
    if (stop.signal_number != 0) session.Signal(stop.signal_number);
  };
  const PtyResult result = RunOnPty(options);
  ASSERT_TRUE(started) << result.output.size() << " bytes of output";
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 9);

  const std::vector<std::string> screen = ScreenLines(result.output);
  const std::int64_t shown = ShownProgress(screen);
  ASSERT_GT(shown, 0);
  EXPECT_LT(shown, kUsers);
  // The terminal shows standard error too: what the table holds follows.
  std::vector<std::string> want = AppendingScreen(kUsers, shown);
  want.insert(want.end(), {"", "Abort requested by user......",
                           "varnhold: USERLOG.DBF holds " + std::to_string(shown) + " of " +
                               std::to_string(kUsers) + " records"});
  EXPECT_EQ(screen, want);
  EXPECT_TRUE(IsValidTable(ReadBytes(dir_ / "USERLOG.DBF"), static_cast<std::uint32_t>(shown)));
  EXPECT_TRUE(SameModes(result.modes_before, result.modes_after));
}

INSTANTIATE_TEST_SUITE_P(KeysAndSignals, StopMidRun, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& stop) {
                           return std::string(stop.param.name);
                         });

// A stop signal that the run inherited as ignored (a job started under
// nohup, or in the background of a script) stays ignored: the run goes on to
// its end.
class StopSignalIgnoredAtStart : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalIgnoredAtStart, LeavesTheRunToFinish) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kSignals);
  constexpr int kShorterRun = 10000;  // still running when the signal comes
  TempDir dir;
  PrepareRun(dir.path(), kShorterRun);
  PtyOptions options;
  options.dir = dir.path();
  const int signal_number = GetParam();
  options.in_child = [signal_number] { ::signal(signal_number, SIG_IGN); };
  bool started = false;
  options.during = [&](PtySession& session) {
    started = session.WaitForOutput("\b10      \b");
    session.Signal(signal_number);
  };
  const PtyResult result = RunOnPty(options);
  ASSERT_TRUE(started) << result.output.size() << " bytes of output";
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ScreenLines(result.output).back(),
            "<<Finished conversion, " + std::to_string(kShorterRun) + " records output>>");
  EXPECT_TRUE(IsValidTable(ReadBytes(dir / "USERLOG.DBF"), kShorterRun));
  EXPECT_TRUE(SameModes(result.modes_before, result.modes_after));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalIgnoredAtStart,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal_number) {
                           return "SIG" + std::string(::sigabbrev_np(signal_number.param));
                         });

}  // namespace
}  // namespace varnhold::testing

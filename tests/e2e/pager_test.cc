// A run whose output is read by a pager on the same terminal: the pager
// alone reads the keys and sets the terminal's modes.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/pty_run.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

// less as it starts for a user with no settings of their own.
void PlainLess() {
  ::unsetenv("LESS");
  ::unsetenv("LESSOPEN");
  ::setenv("LESSHISTFILE", "-", 1);
}

// The number a file written by the shell holds, once it is there (it is
// written whole: the shell writes a short line in one write); -1 when it
// has not come within 20 seconds.
int WaitForNumberIn(const std::filesystem::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(file);
    int number = 0;
    if (in >> number) return number;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(PagerTest, TheFirstQEndsThePagerAndTheModesAreAsBefore) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  TempDir dir;
  PrepareRun(dir.path(), 30000);  // far more than a pipe holds: still running at the q
  PtyOptions options;
  options.dir = dir.path();
  options.shell_command = "\"$VARNHOLD\" | less";
  options.in_child = PlainLess;
  bool shown = false;
  options.during = [&](PtySession& session) {
    shown = session.WaitForOutput("Converting TBBS user data to xBase format....");
    session.SendKeys("q");
  };
  options.timeout = std::chrono::seconds(30);  // a q that less never got keeps it waiting
  const PtyResult result = RunOnPty(options);
  ASSERT_TRUE(shown) << result.output;
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 0);  // less's, the last of the pipeline
  EXPECT_TRUE(SameModes(result.modes_before, result.modes_after));
}

// The stop signals still stop a run whose output a pager reads, with the
// code of a stop and the records written so far in a valid table.
class PagerStopSignal : public ::testing::TestWithParam<int> {};

TEST_P(PagerStopSignal, StopsTheRunWithCodeNine) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  TempDir dir;
  PrepareRun(dir.path(), 30000);
  PtyOptions options;
  options.dir = dir.path();
  // The inner shell writes its process number and becomes varnhold; the
  // outer one writes varnhold's exit code when it ends.
  options.shell_command =
      "{ sh -c 'echo $$ >pid; exec \"$VARNHOLD\"'; echo $? >code.tmp; mv code.tmp code; } | less";
  options.in_child = PlainLess;
  int exit_code = -1;
  options.during = [&](PtySession& session) {
    ASSERT_TRUE(session.WaitForOutput("Converting TBBS user data to xBase format...."));
    const int pid = WaitForNumberIn(dir / "pid");
    ASSERT_GT(pid, 0);
    ::kill(pid, GetParam());
    exit_code = WaitForNumberIn(dir / "code");
    session.SendKeys("q");
  };
  options.timeout = std::chrono::seconds(30);
  const PtyResult result = RunOnPty(options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(exit_code, 9);
  const Bytes table = ReadBytes(dir / "USERLOG.DBF");
  ASSERT_GE(table.size(), 3969u);
  const auto records = static_cast<std::uint32_t>((table.size() - 3969) / 836);
  EXPECT_LT(records, 30000u);
  EXPECT_TRUE(IsValidTable(table, records));
  EXPECT_TRUE(SameModes(result.modes_before, result.modes_after));
}

INSTANTIATE_TEST_SUITE_P(Signals, PagerStopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal_number) {
                           return "SIG" + std::string(::sigabbrev_np(signal_number.param));
                         });

}  // namespace
}  // namespace varnhold::testing

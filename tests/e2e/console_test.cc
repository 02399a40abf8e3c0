// The console lines of a run, byte for byte and as a screen shows them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"
#include "support/screen.h"
#include "support/table_check.h"

namespace varnhold::testing {
namespace {

using ConsoleTest = ConversionTest;

TEST_F(ConsoleTest, RedirectedRunWritesExactlyTheTextBytes) {
  WriteTemplateFile();
  WriteUserLogOf(3);
  const RunResult run = RunHere();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, AsWritten(CompleteRun(3)));  // no escape sequences when not on a terminal
  EXPECT_EQ(run.err, "");
}

TEST_F(ConsoleTest, ThreeRecordRunLeavesTheNineLinesOnScreen) {
  WriteTemplateFile();
  WriteUserLogOf(3);
  const Screen screen = RenderScreen(RunHere().out);
  EXPECT_EQ(screen.lines, kThreeRecordScreen);
}

TEST_F(ConsoleTest, EmptyUserLogCountsZeroAndDrawsNoProgress) {
  WriteTemplateFile();
  WriteUserLog({});
  const RunResult run = RunHere();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, AsWritten(CompleteRun(0)));
  EXPECT_EQ(Output().size(), kTableHeaderBytes);
  EXPECT_EQ(U32At(Output(), 4), 0u);
}

TEST_F(ConsoleTest, ProgressShowsEveryCountInTurnAndFiveDigitsLeaveThreeBlanks) {
  WriteTemplateFile();
  WriteUserLogOf(12345);
  const RunResult run = RunHere();
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, AsWritten(CompleteRun(12345)));
  EXPECT_NE(run.out.find("12345   " + kEightBackspaces), std::string::npos);
}

TEST_F(ConsoleTest, OutputLeftNonBlockingWaitsForItsReaderWhenFull) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kDescriptorFlags);
  WriteTemplateFile();
  WriteUserLogOf(12345);  // 16 bytes of progress a record: more than a pipe holds
  RunOptions options;
  options.dir = dir_.path();
  options.in_child = [] { ::fcntl(1, F_SETFL, ::fcntl(1, F_GETFL) | O_NONBLOCK); };
  options.read_delay = std::chrono::milliseconds(300);
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out == CompleteRun(12345)) << "every byte, none twice; " << run.out.size();
}

// A reader that has stopped reading holds the run in a console write; a stop
// signal still ends it, with the records converted so far sealed in the
// table (the screen text that finds no room is dropped).
TEST_F(ConsoleTest, StopSignalEndsARunHeldUpByAFullOutputPipe) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kSignals);
  constexpr int kUsers = 40000;  // 16 bytes of progress a record: the pipe fills early
  WriteTemplateFile();
  WriteUserLogOf(kUsers);
  RunOptions options;
  options.dir = dir_.path();
  options.stdout_kind = StdoutKind::kUnreadPipe;
  options.read_delay = std::chrono::milliseconds(500);
  options.signal_after_delay = SIGTERM;
  options.timeout = std::chrono::seconds(20);
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, 9);
  const Bytes table = Output();
  ASSERT_GE(table.size(), kTableHeaderBytes);
  const std::size_t records = (table.size() - kTableHeaderBytes) / kTableRecordBytes;
  EXPECT_GT(records, 0u);
  EXPECT_LT(records, static_cast<std::size_t>(kUsers));
  EXPECT_TRUE(IsValidTable(table, static_cast<std::uint32_t>(records)));
}

}  // namespace
}  // namespace varnhold::testing

// Keys from standard input, a file or a pipe: Esc and Ctrl-C stop the run,
// others are ignored.

#include <gtest/gtest.h>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"
#include "support/table_check.h"

namespace varnhold::testing {
namespace {

using KeysTest = ConversionTest;

TEST_F(KeysTest, EscOrCtrlCWaitingAtTheStartStopsBeforeTheFirstRecord) {
  for (const std::string key : {"\x1b", "\x03"}) {
    WriteTemplateFile();
    WriteUserLogOf(5);
    const RunResult run = RunWithKeys(key);
    EXPECT_EQ(run.exit_code, 9);
    EXPECT_EQ(run.out, AsWritten(kBannerLines + "There are 5 users in the TBBS userlog file\n\n" +
                                 kConvertingLines + "\n\nAbort requested by user......\n"));
    const Bytes table = Output();
    EXPECT_EQ(table.size(), kTableHeaderBytes);  // the header, and not one record
    EXPECT_EQ(U32At(table, 4), 0u);              // counting the records it holds
  }
}

TEST_F(KeysTest, OtherKeysAreReadOneAtEachTestAndIgnored) {
  WriteTemplateFile();
  WriteUserLogOf(3);
  const RunResult run = RunWithKeys("ab\r\n q");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, AsWritten(CompleteRun(3)));
}

TEST_F(KeysTest, EscOrCtrlCAfterOtherKeysStopsAtTheTestThatReadsIt) {
  for (const std::string key : {"\x1b", "\x03"}) {
    WriteTemplateFile();
    WriteUserLogOf(5);
    // Two tests a record: "a" at the first, "b" at the second, the stop key
    // at the third, before the second record is decoded.
    const RunResult run = RunWithKeys("ab" + key);
    EXPECT_EQ(run.exit_code, 9);
    EXPECT_EQ(run.out, AsWritten(kBannerLines + "There are 5 users in the TBBS userlog file\n\n" +
                                 kConvertingLines + "1       " + kEightBackspaces +
                                 "\n\nAbort requested by user......\n"));
    EXPECT_EQ(Output().size(), kTableHeaderBytes + kTableRecordBytes);
    EXPECT_EQ(U32At(Output(), 4), 1u);
  }
}

// Esc or Ctrl-C through a pipe that stays open, arriving while the records
// are converted: the run stops before its next record, and the table holds
// the records the progress showed last.
TEST_F(KeysTest, StopKeyThroughAPipeMidRunLeavesTheShownRecords) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kPipesWhileRunning);
  constexpr int kUsers = 40000;
  WriteTemplateFile();
  WriteUserLogOf(kUsers);
  for (const std::string key : {"\x1b", "\x03"}) {
    RunOptions options;
    options.dir = dir_.path();
    options.stdin_kind = StdinKind::kPipe;
    options.stdin_bytes = key;
    options.stdin_after = "\b10      \b";  // the count has been drawn a few times
    const RunResult run = varnhold::testing::Run(options);
    EXPECT_EQ(run.exit_code, 9) << int{key[0]};
    const std::vector<std::string> screen = ScreenLines(run.out);
    const std::int64_t shown = ShownProgress(screen);
    EXPECT_GE(shown, 10) << int{key[0]};
    EXPECT_LT(shown, kUsers) << int{key[0]};
    std::vector<std::string> want = AppendingScreen(kUsers, shown);
    want.insert(want.end(), {"", "Abort requested by user......"});
    EXPECT_EQ(screen, want) << int{key[0]};
    EXPECT_TRUE(IsValidTable(Output(), static_cast<std::uint32_t>(shown))) << int{key[0]};
  }
}

TEST_F(KeysTest, ClosedStandardInputMeansNoKeyEver) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kClosedHandles);
  WriteTemplateFile();
  WriteUserLogOf(3);
  RunOptions options;
  options.dir = dir_.path();
  options.stdin_kind = StdinKind::kClosed;
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, AsWritten(CompleteRun(3)));
}

}  // namespace
}  // namespace varnhold::testing

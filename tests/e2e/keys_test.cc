// Keys from standard input: Esc and Ctrl-C stop the run, others are ignored.

#include <gtest/gtest.h>

#include "e2e/conversion_fixture.h"

namespace varnhold::testing {
namespace {

using KeysTest = ConversionTest;

TEST_F(KeysTest, EscOrCtrlCWaitingAtTheStartStopsBeforeTheFirstRecord) {
  for (const std::string key : {"\x1b", "\x03"}) {
    WriteTemplateFile();
    WriteUserLogOf(5);
    const RunResult run = RunWithKeys(key);
    EXPECT_EQ(run.exit_code, 9);
    EXPECT_EQ(run.out, kBannerLines + "There are 5 users in the TBBS userlog file\n\n" +
                           kConvertingLines + "\n\nAbort requested by user......\n");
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
  EXPECT_EQ(run.out, CompleteRun(3));
}

TEST_F(KeysTest, EscAfterOtherKeysStopsAtTheTestThatReadsIt) {
  WriteTemplateFile();
  WriteUserLogOf(5);
  // Two tests a record: "a" at the first, "b" at the second, Esc at the
  // third, before the second record is decoded.
  const RunResult run = RunWithKeys("ab\x1b");
  EXPECT_EQ(run.exit_code, 9);
  EXPECT_EQ(run.out, kBannerLines + "There are 5 users in the TBBS userlog file\n\n" +
                         kConvertingLines + "1       " + kEightBackspaces +
                         "\n\nAbort requested by user......\n");
  EXPECT_EQ(Output().size(), kTableHeaderBytes + kTableRecordBytes);
  EXPECT_EQ(U32At(Output(), 4), 1u);
}

TEST_F(KeysTest, ClosedStandardInputMeansNoKeyEver) {
  WriteTemplateFile();
  WriteUserLogOf(3);
  RunOptions options;
  options.dir = dir_.path();
  options.stdin_kind = StdinKind::kClosed;
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, CompleteRun(3));
}

}  // namespace
}  // namespace varnhold::testing

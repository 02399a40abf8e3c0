// A run stopped from outside and continued, as a user at a shell does with
// kill -TSTP (or kill -STOP) and then fg or bg: in the foreground it takes
// the terminal again so that Esc still stops it; in the background it runs
// to its end and never stops on the terminal; the shell's modes and colours
// are as before either way.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include <string>
#include <string_view>

#include "e2e/conversion_fixture.h"
#include "support/files.h"
#include "support/host_needs.h"
#include "support/job_run.h"
#include "support/pty_run.h"
#include "support/run_binary.h"
#include "support/screen.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

constexpr int kUsers = 30000;

struct Case {
  const char* name;
  int stop_signal;
  Resume resume;
  std::string keys;  // typed once it runs again
  int exit_code;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"TSTP_fg_Esc", SIGTSTP, Resume::kForeground, "\x1b", 9},
    {"STOP_fg_Esc", SIGSTOP, Resume::kForeground, "\x1b", 9},
    {"TSTP_bg", SIGTSTP, Resume::kBackground, "", 0},
    {"STOP_bg", SIGSTOP, Resume::kBackground, "", 0},
};

class StoppedAndContinued : public LongRunOnATerminal<kUsers>,
                            public ::testing::WithParamInterface<Case> {};

TEST_P(StoppedAndContinued, EndsAsAskedAndLeavesTheShellsModes) {
  const Case& c = GetParam();
  JobOptions options;
  options.dir = dir_.path();
  options.stop_signal = c.stop_signal;
  options.resume = c.resume;
  options.keys_after_resume = c.keys;
  const JobResult result = RunAsJob(options);
  ASSERT_TRUE(result.started) << result.output.size() << " bytes of output";
  ASSERT_TRUE(result.stopped);
  if (c.resume == Resume::kForeground) {
    EXPECT_TRUE(result.raw_again);
  }
  EXPECT_FALSE(result.stopped_at_end);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, c.exit_code);
  EXPECT_TRUE(SameModes(result.modes_before, result.modes_after));

  // The screen's colours: the user's own at a stop it could see coming and
  // at the end, light grey on black again once it is back in the foreground.
  const std::string_view output = result.output;
  if (c.stop_signal == SIGTSTP) {
    EXPECT_EQ(RenderScreen(output.substr(0, result.output_at_stop)).colours, Colours{});
  }
  EXPECT_EQ(output.find("\x1b[37;40m", result.output_at_stop) != std::string_view::npos,
            c.resume == Resume::kForeground);
  EXPECT_EQ(RenderScreen(output).colours, Colours{});

  const Bytes table = ReadBytes(dir_ / "USERLOG.DBF");
  ASSERT_GE(table.size(), 3969u);
  const auto records = static_cast<std::uint32_t>((table.size() - 3969) / 836);
  if (c.exit_code == 0)
    EXPECT_EQ(records, static_cast<std::uint32_t>(kUsers));
  else
    EXPECT_LT(records, static_cast<std::uint32_t>(kUsers));
  EXPECT_TRUE(IsValidTable(table, records));
}

// Stopped while it draws its count, Esc typed before fg: once continued,
// the progress line comes first, whole, and then the stop's message, as
// the terminal's own lines may have scrolled its label away.
using JobControl = LongRunOnATerminal<kUsers>;

TEST_F(JobControl, StopAfterAResumeDrawsTheProgressLineFirst) {
  JobOptions options;
  options.dir = dir_.path();
  options.stop_signal = SIGSTOP;
  options.stop_in_a_held_write = true;
  options.keys_while_stopped = "\x1b";
  const JobResult result = RunAsJob(options);
  ASSERT_TRUE(result.stopped);
  EXPECT_EQ(result.exit_code, 9);
  const std::string after_stop = result.output.substr(result.output_at_stop);
  const std::size_t redraw = after_stop.find("\rCurrently converting record # ");
  const std::size_t message = after_stop.find("Abort requested by user......");
  ASSERT_NE(message, std::string::npos) << after_stop;
  EXPECT_LT(redraw, message) << after_stop;

  const Bytes table = ReadBytes(dir_ / "USERLOG.DBF");
  ASSERT_GE(table.size(), 3969u);
  const auto records = static_cast<std::uint32_t>((table.size() - 3969) / 836);
  EXPECT_TRUE(IsValidTable(table, records));
  // Standard error shares the terminal: what the table holds comes last.
  // The terminal's echo of the Esc ("^[", where its output had room for it)
  // and blanks at a line's end are none of the program's.
  std::string output = result.output;
  for (std::size_t at; (at = output.find("^[")) != std::string::npos;) output.erase(at, 2);
  std::vector<std::string> lines = RenderScreen(output).lines;
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  const std::string count = std::to_string(records);
  const std::vector<std::string> want = {
      "Currently converting record # " + count,
      "",
      "Abort requested by user......",
      "varnhold: USERLOG.DBF holds " + count + " of 30000 records",
  };
  ASSERT_GT(lines.size(), want.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - 1 - static_cast<long>(want.size()), lines.end() - 1),
      want);
  EXPECT_EQ(lines.back(), "");
}

INSTANTIATE_TEST_SUITE_P(JobControl, StoppedAndContinued, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
}  // namespace varnhold::testing

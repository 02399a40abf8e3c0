// varnhold.exe in Wine's own console window: the screen it leaves, keys
// typed into the window while it runs (Esc and Ctrl-C stop it, other keys
// are ignored), the console's own break key, and the table each way out
// leaves.

#include "wine/console_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/conversion_fixture.h"
#include "support/files.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

// A run long enough to be under way when the keys arrive.
constexpr int kLongRun = 40000;

std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The lines of a screen as the console's rows hold them: a line longer than
// the console's 80 columns goes on in the next row, and no trailing blank
// stands apart from an empty cell.
std::vector<std::string> OnConsole(const std::vector<std::string>& screen) {
  constexpr std::size_t kColumns = 80;
  std::vector<std::string> rows;
  for (const std::string& line : screen) {
    std::size_t start = 0;
    do {
      rows.push_back(line.substr(start, kColumns));
      start += kColumns;
    } while (start < line.size());
  }
  return WithoutTrailingBlanks(rows);
}

// The rows of a screen as a console that takes the virtual-terminal
// sequences shows them: the run's text without the sequences. The runs
// stopped by keys are judged by this, so that their keys and tables are
// judged apart from the sequences (which the first test judges).
std::vector<std::string> SequencesTaken(const std::vector<std::string>& rows) {
  std::string bytes;
  for (const std::string& row : rows) bytes += row + "\n";
  return WithoutTrailingBlanks(ScreenLines(bytes));
}

// The line on standard error of a run stopped with records of the long run
// in its table.
std::string HoldsLine(std::int64_t records) {
  return "varnhold: USERLOG.DBF holds " + std::to_string(records) + " of " +
         std::to_string(kLongRun) + " records";
}

// True once the progress line shows at least count.
auto ShowsAtLeast(std::int64_t count) {
  return [count](const std::vector<std::string>& screen) { return ShownProgress(screen) >= count; };
}

class ConsoleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = ConsoleWindowMissing();
    if (missing.empty()) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") {
      FAIL() << missing << " is missing (scripts/install-deps windows installs the tools)";
    }
    GTEST_SKIP() << missing << " is missing: scripts/install-deps windows installs the tools";
  }

  // Starts the run and waits until its progress shows at least 10 records.
  void StartLongRun(ConsoleWindow& window) {
    ASSERT_TRUE(window.started()) << window.why_not_started();
    ASSERT_TRUE(window.WaitForScreen(ShowsAtLeast(10)))
        << ::testing::PrintToString(window.Screen());
  }

  TempDir dir_;
};

// The screen exactly as the console holds it: the run's text and nothing
// else, whatever the console makes of colours and the clearing, and the
// lines on standard error, which the console shows too.
TEST_F(ConsoleWindowTest, RunsThatEndByThemselvesLeaveTheirScreenAndExitCode) {
  const struct {
    const char* what;
    int template_size;  // 0: no template; 3970: the template tool's
    std::size_t user_log_size;
    int exit_code;
    std::vector<std::string> screen;
  } cases[] = {
      {"three records", 3970, 3 * 512, 0, kThreeRecordScreen},
      {"no template", 0, 3 * 512, 1,
       ScreenLines(FailedEarly("<< ERROR >> Unable to find file \"UL_BLANK.DBF\"") +
                   "varnhold: make UL_BLANK.DBF here with varnhold-template\n")},
      {"template of 4000 bytes", 4000, 3 * 512, 2,
       ScreenLines(
           FailedEarly(
               "<< ERROR >> UL_BLANK.DBF is incorrect length, should be 3970, but is 4000") +
           "varnhold: make UL_BLANK.DBF here with varnhold-template\n")},
      {"user log of 1000 bytes", 3970, 1000, 4,
       ScreenLines(kBannerLines + "There are 1 users in the TBBS userlog file\n\n" +
                   kConvertingLines + "1       " + kEightBackspaces +
                   "\n\n<< ERROR >> Program Error: Tried to read beyond eof\n"
                   "varnhold: USERLOG.BBS is 1000 bytes long, not a whole number of 512-byte "
                   "records: its last 488 bytes were not converted\n"
                   "varnhold: USERLOG.DBF holds 1 of 1 records\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.template_size != 0) {
      WriteTemplate(dir.path());
      if (c.template_size != 3970) WriteBytes(dir / "UL_BLANK.DBF", Bytes(4000, ' '));
    }
    WriteBytes(dir / "USERLOG.BBS", Bytes(c.user_log_size, 0x41));
    ConsoleWindow window(dir.path());
    ASSERT_TRUE(window.started()) << window.why_not_started();
    EXPECT_EQ(window.WaitForExit(), c.exit_code);
    EXPECT_EQ(window.Screen(), OnConsole(c.screen));
    if (c.exit_code == 0) {
      EXPECT_TRUE(IsValidTable(ReadBytes(dir / "USERLOG.DBF"), 3));
    }
  }
}

class StopKeyInConsoleWindow : public ConsoleWindowTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(StopKeyInConsoleWindow, StopsWithTheShownRecordsInTheTable) {
  WriteTemplate(dir_.path());
  WriteSampleUserLog(dir_.path(), kLongRun);
  ConsoleWindow window(dir_.path());
  ASSERT_NO_FATAL_FAILURE(StartLongRun(window));
  window.PressKeys({GetParam()});
  EXPECT_EQ(window.WaitForExit(), 9);
  const std::vector<std::string> screen = SequencesTaken(window.Screen());
  const std::int64_t shown = ShownProgress(screen);
  ASSERT_GT(shown, 0);
  EXPECT_LT(shown, kLongRun);
  // The console shows standard error too: what the table holds follows.
  std::vector<std::string> want = AppendingScreen(kLongRun, shown);
  want.insert(want.end(), {"", "Abort requested by user......", HoldsLine(shown)});
  EXPECT_EQ(screen, OnConsole(want));
  EXPECT_TRUE(IsValidTable(ReadBytes(dir_ / "USERLOG.DBF"), static_cast<std::uint32_t>(shown)));
}

INSTANTIATE_TEST_SUITE_P(EscAndCtrlC, StopKeyInConsoleWindow, ::testing::Values("Escape", "ctrl+c"),
                         [](const ::testing::TestParamInfo<const char*>& key) {
                           return std::string(key.param) == "Escape" ? "Esc" : "CtrlC";
                         });

// Letters, Enter, the cursor and function keys, Ctrl-Z: read and ignored;
// the run goes on converting, and an Esc after them still stops it.
TEST_F(ConsoleWindowTest, OtherKeysAreReadAndIgnored) {
  WriteTemplate(dir_.path());
  WriteSampleUserLog(dir_.path(), kLongRun);
  ConsoleWindow window(dir_.path());
  ASSERT_NO_FATAL_FAILURE(StartLongRun(window));
  window.PressKeys({"a", "q", "Return", "space", "Left", "Up", "F1", "F10", "Home", "Delete",
                    "ctrl+z", "shift+Tab"});
  const std::int64_t after_keys = ShownProgress(window.Screen());
  EXPECT_TRUE(window.WaitForScreen(ShowsAtLeast(after_keys + 100)))
      << ::testing::PrintToString(window.Screen());
  window.PressKeys({"Escape"});
  EXPECT_EQ(window.WaitForExit(), 9);
  const std::vector<std::string> screen = SequencesTaken(window.Screen());
  const std::int64_t shown = ShownProgress(screen);
  ASSERT_GE(screen.size(), 2u);
  EXPECT_EQ(screen[screen.size() - 2], "Abort requested by user......");
  EXPECT_EQ(screen.back(), HoldsLine(shown));
  EXPECT_TRUE(IsValidTable(ReadBytes(dir_ / "USERLOG.DBF"), static_cast<std::uint32_t>(shown)));
}

// Ctrl-Break is the console's own break: the run ends with exit code 255, no
// message and no closing line, and the table is sealed at the records
// written. The progress line keeps its count; what the table holds is said
// on the line below it.
TEST_F(ConsoleWindowTest, CtrlBreakEndsTheRunWithCode255AndASealedTable) {
  WriteTemplate(dir_.path());
  WriteSampleUserLog(dir_.path(), kLongRun);
  ConsoleWindow window(dir_.path());
  ASSERT_NO_FATAL_FAILURE(StartLongRun(window));
  window.PressKeys({"ctrl+Break"});
  EXPECT_EQ(window.WaitForExit(), 255);
  const Bytes table = ReadBytes(dir_ / "USERLOG.DBF");
  ASSERT_GE(table.size(), 8u);
  const std::uint32_t records = U32At(table, 4);
  EXPECT_GT(records, 0u);
  EXPECT_LT(records, static_cast<std::uint32_t>(kLongRun));
  EXPECT_TRUE(IsValidTable(table, records));
  // The break is taken at a key test or at a console write: the record
  // written before the progress was redrawn may be in the table too.
  const auto screen_of = [&](std::int64_t shown) {
    std::vector<std::string> screen = AppendingScreen(kLongRun, shown);
    screen.push_back(HoldsLine(records));
    return OnConsole(screen);
  };
  const std::vector<std::string> screen = SequencesTaken(window.Screen());
  EXPECT_TRUE(screen == screen_of(records) || screen == screen_of(records - 1))
      << ::testing::PrintToString(screen) << "\nwant\n"
      << ::testing::PrintToString(screen_of(records));
}

// With its output into a pipe the run leaves the console's input to
// whoever else reads it, and Ctrl-C comes as the console's control event:
// a stop request, exit code 9 and a sealed table; standard error, the
// console, tells the error line and what the table holds.
TEST_F(ConsoleWindowTest, CtrlCAsTheConsolesEventStopsARunWritingIntoAPipe) {
  WriteTemplate(dir_.path());
  WriteSampleUserLog(dir_.path(), kLongRun);
  ConsoleWindow window(dir_.path(), /*output_to_pipe=*/true);
  ASSERT_TRUE(window.started()) << window.why_not_started();
  const fs::path table_path = dir_ / "USERLOG.DBF";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // (file_size gives -1, no size at all, until the run has made the table.)
  const auto table_size = [&]() -> std::uintmax_t {
    std::error_code no_table;
    const std::uintmax_t size = fs::file_size(table_path, no_table);
    return no_table ? 0 : size;
  };
  while (table_size() < kTableHeaderBytes + 10 * kTableRecordBytes &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  window.PressKeys({"ctrl+c"});
  EXPECT_EQ(window.WaitForExit(), 9);
  const Bytes table = ReadBytes(table_path);
  ASSERT_GE(table.size(), 8u);
  const std::uint32_t records = U32At(table, 4);
  EXPECT_GE(records, 10u);
  EXPECT_LT(records, static_cast<std::uint32_t>(kLongRun));
  EXPECT_TRUE(IsValidTable(table, records));
  EXPECT_EQ(SequencesTaken(window.Screen()),
            OnConsole({"varnhold: Abort requested by user......", HoldsLine(records)}));
}

}  // namespace
}  // namespace varnhold::testing

// What standard error tells beside the console: the error line again where
// the console may go unseen, what to do about a missing template, the part
// of a user log that was not converted, and what a stopped run's table holds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"
#include "support/pty_run.h"
#include "support/screen.h"

namespace varnhold::testing {
namespace {

using StandardErrorTest = ConversionTest;

// Where standard output goes; standard error is a pipe of its own unless
// it is made the same file.
enum class Console { kPipe, kDevNull, kSameAsStandardError };

std::function<void()> ConsoleIs(Console console) {
  return [console] {
    if (console == Console::kDevNull) ::dup2(::open("/dev/null", O_WRONLY), 1);
    if (console == Console::kSameAsStandardError) ::dup2(1, 2);
  };
}

const std::string kTemplateHint = TemplateHintLine();
const std::string kWhereToRunHint =
    "varnhold: run varnhold in the directory that holds the user log; its name is matched "
    "without regard to case, so userlog.bbs is found as USERLOG.BBS\n";

TEST_F(StandardErrorTest, EachWayOutTellsWhatItShould) {
  const struct {
    const char* what;
    bool template_present;  // the tool's (the case of exit code 2 has one of 100 bytes)
    Bytes user_log;         // empty: no USERLOG.BBS
    std::string keys;
    Console console;
    int exit_code;
    std::string err;
  } cases[] = {
      {"missing template, console to /dev/null", false, Bytes(512, 'A'), "", Console::kDevNull, 1,
       "varnhold: << ERROR >> Unable to find file \"UL_BLANK.DBF\"\n" + kTemplateHint},
      {"missing template, console to a pipe", false, Bytes(512, 'A'), "", Console::kPipe, 1,
       "varnhold: << ERROR >> Unable to find file \"UL_BLANK.DBF\"\n" + kTemplateHint},
      {"missing user log",
       true,
       {},
       "",
       Console::kDevNull,
       1,
       "varnhold: << ERROR >> Unable to find file \"USERLOG.BBS\"\n" + kWhereToRunHint},
      {"template of the wrong size", false, Bytes(512, 'A'), "", Console::kDevNull, 2,
       "varnhold: << ERROR >> UL_BLANK.DBF is incorrect length, should be 3970, but is 100\n" +
           kTemplateHint},
      {"user log of 1000 bytes", true, Bytes(1000, 'A'), "", Console::kDevNull, 4,
       "varnhold: << ERROR >> Program Error: Tried to read beyond eof\n"
       "varnhold: USERLOG.BBS is 1000 bytes long, not a whole number of 512-byte records: its "
       "last 488 bytes were not converted\n"
       "varnhold: USERLOG.DBF holds 1 of 1 records\n"},
      {"Esc before the first record", true, Bytes(3 * 512, 'A'), "\x1b", Console::kDevNull, 9,
       "varnhold: Abort requested by user......\n"
       "varnhold: USERLOG.DBF holds 0 of 3 records\n"},
      {"Esc read after other keys", true, Bytes(3 * 512, 'A'), "ab\x1b", Console::kDevNull, 9,
       "varnhold: Abort requested by user......\n"
       "varnhold: USERLOG.DBF holds 1 of 3 records\n"},
      {"complete run", true, Bytes(3 * 512, 'A'), "", Console::kDevNull, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.template_present) WriteTemplate(dir.path());
    if (c.exit_code == 2) WriteBytes(dir / "UL_BLANK.DBF", Bytes(100, ' '));
    if (!c.user_log.empty()) WriteBytes(dir / "USERLOG.BBS", c.user_log);
    RunOptions options;
    options.dir = dir.path();
    if (!c.keys.empty()) {
      options.stdin_kind = StdinKind::kBytes;
      options.stdin_bytes = c.keys;
    }
    options.in_child = ConsoleIs(c.console);
    const RunResult run = varnhold::testing::Run(options);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.err, AsWritten(c.err));
  }
}

// Standard error and standard output the same file (2>&1): the error line is
// written once, and what follows it comes after it.
TEST_F(StandardErrorTest, SameFileAsTheConsoleGetsNoCopy) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kStandardErrorFiles);
  WriteUserLogOf(1);
  RunOptions options;
  options.dir = dir_.path();
  options.in_child = ConsoleIs(Console::kSameAsStandardError);
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, AsWritten(FailedEarly("<< ERROR >> Unable to find file \"UL_BLANK.DBF\"") +
                               kTemplateHint));
  EXPECT_EQ(run.err, "");
}

// On a terminal the error line is shown once, the hint below it.
TEST_F(StandardErrorTest, OnATerminalTheHintFollowsTheErrorLine) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteUserLogOf(1);
  PtyOptions options;
  options.dir = dir_.path();
  const PtyResult run = RunOnPty(options);
  EXPECT_EQ(run.exit_code, 1);
  const Screen screen = RenderScreen(run.output, /*line_feed_returns=*/false);
  const std::vector<std::string> want = {"Varnhold, Version 1.0, 04/09/94",
                                         "",
                                         "",
                                         "",
                                         "<< ERROR >> Unable to find file \"UL_BLANK.DBF\"",
                                         kTemplateHint.substr(0, kTemplateHint.size() - 1),
                                         ""};
  EXPECT_EQ(screen.lines, want);
}

// An installed program names the template installed with it, found from
// its own place: PREFIX/bin/varnhold and PREFIX/share/varnhold/UL_BLANK.DBF.
TEST_F(StandardErrorTest, HintNamesTheTemplateInstalledBesideTheProgram) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kInstalledTree);
  const struct {
    const char* prefix;  // inside the temporary directory
    const char* shown;   // the template's name as the hint shows it, after the directory
    bool installed_template;
  } cases[] = {
      {"usr", "/usr/share/varnhold/UL_BLANK.DBF .\n", true},
      {"my tools", "/my tools/share/varnhold/UL_BLANK.DBF' .\n", true},
      {"opt", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    TempDir install;
    const std::filesystem::path program = InstallUnder(install / c.prefix, c.installed_template);
    TempDir work;
    WriteBytes(work / "USERLOG.BBS", Bytes(512, 'A'));
    RunOptions options;
    options.dir = work.path();
    options.program = program.string();
    options.in_child = ConsoleIs(Console::kDevNull);
    const RunResult run = varnhold::testing::Run(options);
    EXPECT_EQ(run.exit_code, 1);
    std::string hint = kTemplateHint;
    if (c.installed_template) {
      const std::string quote = std::string(c.prefix).find(' ') != std::string::npos ? "'" : "";
      hint =
          "varnhold: make UL_BLANK.DBF here with varnhold-template, or copy the installed one: "
          "cp " +
          quote + install.path().string() + c.shown;
    }
    EXPECT_EQ(run.err, "varnhold: << ERROR >> Unable to find file \"UL_BLANK.DBF\"\n" + hint);
  }
}

}  // namespace
}  // namespace varnhold::testing

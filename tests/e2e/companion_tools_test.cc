// The companion tools' arguments: what they take, what they refuse, and
// that a refused call writes nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

// Runs the template and sample tools in a temporary directory made for the case, then compares
// exit code, output streams and the files left behind with what a table row expects. Runs go
// through this helper, which packs directory, program and arguments into RunOptions, except in the
// last test, which fills the options itself to redirect standard output. SOURCE_DATE_EPOCH is set
// or removed explicitly on every call here, so a value in the caller's environment cannot alter a
// result; an empty epoch means the variable is removed. Each test first skips itself on hosts that
// lack the tools.
RunResult RunTool(const TempDir& dir, const std::string& program,
                  const std::vector<std::string>& args, const std::string& epoch = "") {
  RunOptions options;
  options.dir = dir.path();
  options.program = program;
  options.args = args;
  options.in_child = [epoch] {
    if (epoch.empty()) {
      ::unsetenv("SOURCE_DATE_EPOCH");
    } else {
      ::setenv("SOURCE_DATE_EPOCH", epoch.c_str(), 1);
    }
  };
  return Run(options);
}

// The upper bound is 2^31 - 1. Neither range text has a line end; the test appends it before
// comparing.
const std::string kUsersRange =
    "varnhold-sample: --users takes a whole number from 0 to 2147483647";
// The upper bound is 2^64 - 1, so the largest seed fills an unsigned 64-bit number and one more is
// refused.
const std::string kSeedRange =
    "varnhold-sample: --seed takes a whole number from 0 to 18446744073709551615";

TEST(CompanionTools, SampleTakesCountsOfDigitsOnly) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  // The rows sit on both sides of each limit: a seed of 2^64 - 1 is taken and 2^64 refused. In
  // "--users --seed" the second word is read as the value of --users, hence the range message; an
  // empty value gets the "needs a number" message instead.
  const struct {
    std::vector<std::string> args;
    // A record is 512 bytes, so 3 users give 1536. Where --users is 0 the file must still exist,
    // with no bytes in it; in refused rows this field is not read.
    std::uintmax_t size;  // of USERLOG.BBS when written
    // Empty marks a row the tool must accept, and the loop picks its branch by that.
    std::string error;    // the line on standard error when refused (exit code 64)
  } cases[] = {
      {{"--users", "3"}, 3 * 512, ""},
      {{"--users", "0"}, 0, ""},
      {{"--users", "2147483647", "--users", "2"}, 2 * 512, ""},  // the last one counts
      {{"--users", "2", "--seed", "18446744073709551615"}, 2 * 512, ""},
      {{"--users", "-1"}, 0, kUsersRange},
      {{"--users", " -1"}, 0, kUsersRange},  // would read as 2^64 - 1
      {{"--users", "+5"}, 0, kUsersRange},
      {{"--users", " 7"}, 0, kUsersRange},
      {{"--users", "2147483648"}, 0, kUsersRange},
      {{"--users", "5abc"}, 0, kUsersRange},
      {{"--users", "--seed"}, 0, kUsersRange},
      {{"--users", ""}, 0, "varnhold-sample: --users needs a number"},
      {{"--seed", "18446744073709551616"}, 0, kSeedRange},
      {{"--seed", "-3"}, 0, kSeedRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // A new directory for each row keeps a log written by an accepted row from being found by a
    // refused one.
    TempDir dir;
    const RunResult run = RunTool(dir, SampleToolBinary(), c.args);
    const std::filesystem::path log = dir / "USERLOG.BBS";
    if (c.error.empty()) {
      EXPECT_EQ(run.exit_code, 0);
      // Checked first because file_size throws when the file does not exist.
      ASSERT_TRUE(std::filesystem::exists(log));
      EXPECT_EQ(std::filesystem::file_size(log), c.size);
    } else {
      EXPECT_EQ(run.exit_code, 64);
      EXPECT_EQ(run.err, AsWritten(c.error + "\n"));
      EXPECT_FALSE(std::filesystem::exists(log));
    }
  }
}

// Every other usage error of either tool: one line on standard error that
// names the option or the value at fault, exit code 64, nothing on standard
// output and nothing written.
TEST(CompanionTools, UsageErrorsNameWhatIsWrongInOneLine) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  const std::string kTemplate = TemplateToolBinary();
  const std::string kSample = SampleToolBinary();
  const struct {
    const std::string& program;
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {kTemplate, {"--bogus"}, "varnhold-template: unknown option --bogus"},
      {kTemplate, {"-x"}, "varnhold-template: unknown option -x"},
      {kTemplate, {"-"}, "varnhold-template: unknown option -"},
      {kTemplate, {"--dates-as-text", "--Help"}, "varnhold-template: unknown option --Help"},
      {kTemplate, {"--output=A.DBF"}, "varnhold-template: unknown option --output=A.DBF"},
      {kTemplate,
       {"A.DBF", "B.DBF"},
       "varnhold-template: only one PATH, please: B.DBF is a second one"},
      {kTemplate,
       {"--output", "A.DBF", "B.DBF"},
       "varnhold-template: only one PATH, please: B.DBF is a second one"},
      {kTemplate,
       {""},
       "varnhold-template: PATH is empty: name the file to write, or leave PATH out"},
      {kTemplate, {"--output"}, "varnhold-template: --output needs a path"},
      {kTemplate, {"--output", ""}, "varnhold-template: --output needs a path"},
      {kTemplate, {"--help", "--output"}, "varnhold-template: --output needs a path"},
      {kTemplate,
       {"--output", "--help"},
       "varnhold-template: --output needs a path; write one that begins with - as ./--help"},
      {kTemplate,
       {"--columns", "OUT.DBF"},
       "varnhold-template: --columns writes nothing and takes nothing else"},
      // Control characters cannot end the line or reach the terminal as a sequence.
      {kTemplate, {"--a\nb\x1b[2Jc\x7f"}, "varnhold-template: unknown option --a?b?[2Jc?"},
      {kTemplate,
       {"--" + std::string(250, 'x')},
       "varnhold-template: unknown option --" + std::string(198, 'x') + "..."},
      {kSample, {"--bogus"}, "varnhold-sample: unknown option --bogus"},
      {kSample, {"--users=5"}, "varnhold-sample: unknown option --users=5"},
      {kSample, {"--bogus", "5"}, "varnhold-sample: unknown option --bogus"},
      {kSample, {"--users"}, "varnhold-sample: --users needs a number"},
      {kSample, {"--users", "3", "--seed"}, "varnhold-sample: --seed needs a number"},
      {kSample, {"--content"}, "varnhold-sample: --content needs realistic or random"},
      {kSample, {"--content", ""}, "varnhold-sample: --content needs realistic or random"},
      {kSample, {"--content", "RANDOM"}, "varnhold-sample: --content is realistic or random"},
      {kSample,
       {"--content", "realistic,random"},
       "varnhold-sample: --content is realistic or random"},
      {kSample, {"--output"}, "varnhold-sample: --output needs a path"},
      {kSample, {"--output", ""}, "varnhold-sample: --output needs a path"},
      {kSample,
       {"--output", "-x.bbs"},
       "varnhold-sample: --output needs a path; write one that begins with - as ./-x.bbs"},
      {kSample, {""}, "varnhold-sample: PATH is empty: name the file to write, or leave PATH out"},
      {kSample,
       {"A.BBS", "--output", "B.BBS"},
       "varnhold-sample: only one PATH, please: B.BBS is a second one"},
      {kSample,
       {"--output", "A.BBS", "--output", "B.BBS"},
       "varnhold-sample: only one PATH, please: B.BBS is a second one"},
      {kSample,
       {"--users", "3", "A.BBS", "a\tb"},
       "varnhold-sample: only one PATH, please: a?b is a second one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    const RunResult run = RunTool(dir, c.program, c.args, "765849600");
    EXPECT_EQ(run.exit_code, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, AsWritten(c.line + "\n"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// --help, -h, --version and -V are each asked for alone: beside any other
// argument, before it or after it, the call is a usage error of one line
// that names the option at fault (the other argument when that is bad in
// itself), with nothing written.
TEST(CompanionTools, AnAnswerBesideAnyOtherArgumentIsRefusedInEitherOrder) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  const struct {
    std::string program;
    std::string name;
    std::vector<std::string> other;  // another argument, with its value
    std::string fault;               // what the line names: empty for the answer itself
  } others[] = {
      {TemplateToolBinary(), "varnhold-template", {"--bogus"}, "unknown option --bogus"},
      {TemplateToolBinary(), "varnhold-template", {"--dates-as-text"}, ""},
      {TemplateToolBinary(), "varnhold-template", {"--columns"}, ""},
      {TemplateToolBinary(), "varnhold-template", {"OUT.DBF"}, ""},
      {TemplateToolBinary(), "varnhold-template", {"--output", "OUT.DBF"}, ""},
      {TemplateToolBinary(), "varnhold-template", {"--help"}, ""},
      {SampleToolBinary(), "varnhold-sample", {"--bogus"}, "unknown option --bogus"},
      {SampleToolBinary(), "varnhold-sample", {"--users", "1"}, ""},
      {SampleToolBinary(),
       "varnhold-sample",
       {"--users", "x"},
       "--users takes a whole number from 0 to 2147483647"},
      {SampleToolBinary(), "varnhold-sample", {"--output", "OUT.BBS"}, ""},
      {SampleToolBinary(), "varnhold-sample", {"OUT.BBS"}, ""},
      {SampleToolBinary(), "varnhold-sample", {"-V"}, ""},
  };
  for (const auto& other : others) {
    for (const std::string answer : {"--help", "-h", "--version", "-V"}) {
      for (const bool answer_first : {true, false}) {
        std::vector<std::string> args = other.other;
        args.insert(answer_first ? args.begin() : args.end(), answer);
        // Of two answers, the first is named.
        const bool other_is_answer = other.other[0] == "--help" || other.other[0] == "-V";
        const std::string named = other_is_answer && !answer_first ? other.other[0] : answer;
        const std::string line =
            other.name + ": " + (other.fault.empty() ? named + " takes nothing else" : other.fault);
        SCOPED_TRACE(other.name + (answer_first ? " " + answer + " ..." : " ... " + answer));
        TempDir dir;
        const RunResult run = RunTool(dir, other.program, args, "765849600");
        EXPECT_EQ(run.exit_code, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, AsWritten(line + "\n"));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
      }
    }
  }
}

// Both tools name the file they write as a plain PATH or as --output PATH,
// before or after their other options; without either, they write their
// own file's name in the current directory.
TEST(CompanionTools, BothToolsTakeTheFileAsPathOrAsOutputPath) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  const struct {
    std::string program;
    std::vector<std::string> args;
    std::string written;  // the one file in the directory afterwards
    std::uintmax_t size;
  } cases[] = {
      {TemplateToolBinary(), {}, "UL_BLANK.DBF", 3970},
      {TemplateToolBinary(), {"MINE.DBF"}, "MINE.DBF", 3970},
      {TemplateToolBinary(), {"--output", "MINE.DBF"}, "MINE.DBF", 3970},
      {TemplateToolBinary(), {"--output", "MINE.DBF", "--dates-as-text"}, "MINE.DBF", 3970},
      {TemplateToolBinary(), {"--dates-as-text", "MINE.DBF"}, "MINE.DBF", 3970},
      {SampleToolBinary(), {"--users", "2"}, "USERLOG.BBS", 2 * 512},
      {SampleToolBinary(), {"--users", "2", "MINE.BBS"}, "MINE.BBS", 2 * 512},
      {SampleToolBinary(), {"MINE.BBS", "--users", "3"}, "MINE.BBS", 3 * 512},
      {SampleToolBinary(), {"--output", "MINE.BBS", "--users", "3"}, "MINE.BBS", 3 * 512},
      {SampleToolBinary(), {"--users", "1", "--output", "MINE.BBS"}, "MINE.BBS", 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written + " " + std::to_string(c.args.size()));
    TempDir dir;
    const RunResult run = RunTool(dir, c.program, c.args, "765849600");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{c.written});
    EXPECT_EQ(std::filesystem::file_size(dir / c.written), c.size);
  }
}

// varnhold-sample --help describes each of its options on a line of its own.
TEST(CompanionTools, SampleHelpDescribesEveryOption) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  TempDir dir;
  const RunResult run = RunTool(dir, SampleToolBinary(), {"--help"});
  ASSERT_EQ(run.exit_code, 0);
  // The blank after most entries marks where the name ends, so a longer word that merely starts
  // the same way does not match.
  for (const char* option : {"--users N ", "--seed S ", "--content realistic", "--content random ",
                             "--output PATH ", "-h, --help ", "-V, --version "}) {
    // The line end and two blanks in front tie the match to the start of an option's own line; a
    // mention in the usage line or inside a sentence does not count.
    EXPECT_NE(run.out.find(AsWritten("\n  " + std::string(option))), std::string::npos) << option;
  }
}

TEST(CompanionTools, TemplateDateComesFromAValidSourceDateEpochOnly) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  const struct {
    // An empty string cannot be a row here: RunTool would remove the variable instead of setting
    // it to nothing.
    std::string epoch;
    int exit_code;
    // The year is stored as years since 1900 in one byte: 1994 gives 94, and 255 gives 2155, which
    // is why one second past the end of 2155 must be refused.
    std::uint8_t year, month, day;  // header bytes 1 to 3 when written
  } cases[] = {
      {"765849600", 0, 94, 4, 9},      // 1994-04-09
      {"0", 0, 70, 1, 1},              // 1970-01-01
      {"5869583999", 0, 255, 12, 31},  // 2155-12-31 23:59:59, the last the header holds
      {"5869584000", 64, 0, 0, 0},     // 2156-01-01
      {"abc", 64, 0, 0, 0},
      {"1e9", 64, 0, 0, 0},
      {"-1", 64, 0, 0, 0},
      {" 765849600", 64, 0, 0, 0},
      {"99999999999999999", 64, 0, 0, 0},    // beyond any year
      {"9999999999999999999", 64, 0, 0, 0},  // beyond 64 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch);
    TempDir dir;
    // With no arguments the tool writes under its default name, UL_BLANK.DBF, in the run's
    // directory.
    const RunResult run = RunTool(dir, TemplateToolBinary(), {}, c.epoch);
    EXPECT_EQ(run.exit_code, c.exit_code);
    const std::filesystem::path dbf = dir / "UL_BLANK.DBF";
    if (c.exit_code == 0) {
      const Bytes bytes = ReadBytes(dbf);
      // Stops the test before the header bytes are indexed if the file is short or absent.
      ASSERT_EQ(bytes.size(), 3970u);
      EXPECT_EQ(bytes[1], c.year);
      EXPECT_EQ(bytes[2], c.month);
      EXPECT_EQ(bytes[3], c.day);
    } else {
      // One message serves every refused row, whether the value has a wrong character or is out of
      // range.
      EXPECT_EQ(run.err, AsWritten("varnhold-template: SOURCE_DATE_EPOCH must be whole seconds "
                                   "since 1970, digits only, up to the end of 2155\n"));
      EXPECT_FALSE(std::filesystem::exists(dbf));
    }
  }
}

TEST(CompanionTools, TemplateColumnsListingTakesNoOtherArgument) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  // Both orders of --columns and a bad option are tried, and --dates-as-text is refused beside it
  // although the tool takes that option otherwise.
  const struct {
    std::vector<std::string> args;
    int exit_code;
  } cases[] = {
      {{"--columns"}, 0},
      {{"--columns", "--bogus"}, 64},
      {{"--bogus", "--columns"}, 64},
      {{"--columns", "OUT.DBF"}, 64},
      {{"--columns", "--dates-as-text"}, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    TempDir dir;
    const RunResult run = RunTool(dir, TemplateToolBinary(), c.args, "765849600");
    EXPECT_EQ(run.exit_code, c.exit_code);
    // rfind with position 0 can match only at the very start. Comparing the two truth values
    // demands the heading on success and its absence on refusal.
    EXPECT_EQ(run.out.rfind("| # | Name |", 0) == 0, c.exit_code == 0) << run.out;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // nothing written either way
  }
}

// The table of columns in doc/columns.md, which the README links to: the
// lines from its heading row to the first line that is not a table row,
// each with its line end.
std::string DocumentedColumnTable() {
  std::ifstream document(VARNHOLD_COLUMNS_DOC);
  std::string table, line;
  bool in_table = false;
  while (std::getline(document, line)) {
    if (line.starts_with("| # | Name |")) in_table = true;
    if (in_table && !line.starts_with("|")) break;
    if (in_table) table += line + "\n";
  }
  return table;
}

TEST(CompanionTools, ColumnListIsAsTheTemplateToolPrintsIt) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  TempDir dir;
  const RunResult run = RunTool(dir, TemplateToolBinary(), {"--columns"});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(AsWritten(DocumentedColumnTable()), run.out)
      << "doc/columns.md's column table is varnhold-template --columns, pasted as it prints";
}

// --help, -h, --version, -V and --columns write their answer to standard
// output. One that cannot be written there (a full device, a pipe whose
// reader has gone, a closed output) is an error of one line and exit code
// 1, never the end of the tool by a signal.
TEST(CompanionTools, AnswersAndWhatEndsThemWhenTheyCannotBeWritten) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kCompanionTools);
  const std::string kTemplateUsage =
      "Usage: varnhold-template [--dates-as-text] [PATH | --output PATH]";
  const std::string kSampleUsage =
      "Usage: varnhold-sample [--users N] [--seed S] [--content realistic|random]";
  const struct {
    std::string program;
    std::vector<std::string> args;
    std::string first_line;  // of the output, when it can be written
  } cases[] = {
      {TemplateToolBinary(), {"--version"}, "varnhold-template 1.0"},
      {TemplateToolBinary(), {"-V"}, "varnhold-template 1.0"},
      {TemplateToolBinary(), {"--help"}, kTemplateUsage},
      {TemplateToolBinary(), {"-h"}, kTemplateUsage},
      {TemplateToolBinary(),
       {"--columns"},
       "| # | Name | Type | Width | Offset | User log bytes | Rule |"},
      {SampleToolBinary(), {"--version"}, "varnhold-sample 1.0"},
      {SampleToolBinary(), {"-V"}, "varnhold-sample 1.0"},
      {SampleToolBinary(), {"--help"}, kSampleUsage},
      {SampleToolBinary(), {"-h"}, kSampleUsage},
  };
  // The reason is the C library's text for the error of the write. The
  // Windows run-time library under Wine names the failed writes otherwise,
  // and not the same way each time: there the line is checked up to it.
  const struct {
    StdoutKind kind;
    std::string reason;
  } failing_outputs[] = {
      {StdoutKind::kDevFull, "No space left on device"},
      {StdoutKind::kClosedPipe, "Broken pipe"},
      {StdoutKind::kClosed, "Bad file descriptor"},
  };
  const std::string name_of[] = {"varnhold-template", "varnhold-sample"};
  for (const auto& c : cases) {
    const std::string name = c.program == TemplateToolBinary() ? name_of[0] : name_of[1];
    SCOPED_TRACE(name + " " + c.args[0]);
    TempDir dir;
    RunOptions options;
    options.dir = dir.path();
    options.program = c.program;
    options.args = c.args;
    const RunResult written = varnhold::testing::Run(options);
    EXPECT_EQ(written.exit_code, 0);
    EXPECT_EQ(written.out.substr(0, written.out.find(AsWritten("\n"))), c.first_line);
    EXPECT_EQ(written.err, "");
    if (c.args[0] == "--version" || c.args[0] == "-V") {
      EXPECT_EQ(written.out, AsWritten(c.first_line + "\n"));
    }

    for (const auto& output : failing_outputs) {
      SCOPED_TRACE(output.reason);
      options.stdout_kind = output.kind;
      const RunResult failed = varnhold::testing::Run(options);
      EXPECT_EQ(failed.signal, 0);
      EXPECT_EQ(failed.exit_code, 1);
      const std::string line = AsWritten(name + ": cannot write to standard output: ");
      if (ProgramsAreWindows()) {
        EXPECT_TRUE(failed.err.starts_with(line)) << failed.err;
        EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;
      } else {
        EXPECT_EQ(failed.err, line + AsWritten(output.reason + "\n"));
      }
      EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
  }
}

}  // namespace
}  // namespace varnhold::testing

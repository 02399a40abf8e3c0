// varnhold's arguments: --help and --version answer and touch nothing, any
// other argument is a usage error that touches nothing either.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/conversion_fixture.h"
#include "support/pty_run.h"

namespace varnhold::testing {
namespace {

const std::string kUsageLine =
    "; usage: varnhold [--help | --version], in the directory of USERLOG.BBS\n";

// The directory as the run found it: the inputs and an earlier table.
struct Prepared {
  TempDir dir;
  Bytes template_bytes;
  Bytes user_log = Bytes(2 * 512, 'A');
  Bytes earlier = Bytes(100, 'E');
  Prepared() {
    template_bytes = ReadBytes(WriteTemplate(dir.path()));
    WriteBytes(dir / "USERLOG.BBS", user_log);
    WriteBytes(dir / "USERLOG.DBF", earlier);
  }
  void ExpectUntouched() const {
    EXPECT_EQ(ReadBytes(dir / "UL_BLANK.DBF"), template_bytes);
    EXPECT_EQ(ReadBytes(dir / "USERLOG.BBS"), user_log);
    EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              3);
  }
};

RunResult RunWith(const Prepared& prepared, const std::vector<std::string>& args) {
  RunOptions options;
  options.dir = prepared.dir.path();
  options.args = args;
  return Run(options);
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  const struct {
    std::vector<std::string> args;
    std::string first_line;
  } cases[] = {
      {{"--help"}, "Usage: varnhold [--help | --version]"},
      {{"-h"}, "Usage: varnhold [--help | --version]"},
      {{"--version"}, "varnhold 1.0"},
      {{"-V"}, "varnhold 1.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Prepared prepared;
    const RunResult run = RunWith(prepared, c.args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.first_line);
    EXPECT_EQ(run.err, "");
    prepared.ExpectUntouched();
  }
}

// The usage names the three files, the keys, the exit codes and the tools.
TEST(CommandLine, HelpTellsWhatAUserNeeds) {
  const Prepared prepared;
  const std::string help = RunWith(prepared, {"--help"}).out;
  for (const char* needed :
       {"USERLOG.BBS", "UL_BLANK.DBF", "USERLOG.DBF", "current directory", "Esc", "Ctrl-C",
        "  0      the conversion ran to its end", "  1      UL_BLANK.DBF or USERLOG.BBS is missing",
        "  2      UL_BLANK.DBF is not 3970 bytes long", "  4      a file operation failed",
        "  9      stopped by Esc, Ctrl-C or a signal", "  64     an argument other than these",
        "varnhold-template", "varnhold-sample"}) {
    EXPECT_NE(help.find(needed), std::string::npos) << needed;
  }
  EXPECT_EQ(RunWith(prepared, {"--version"}).out, "varnhold 1.0\n");
}

TEST(CommandLine, AnyOtherArgumentIsAUsageErrorThatTouchesNothing) {
  const struct {
    std::vector<std::string> args;
    std::string named;  // the argument the line names
  } cases[] = {
      {{"foo"}, "foo"},
      {{"/home/user/bbs/USERLOG.BBS"}, "/home/user/bbs/USERLOG.BBS"},
      {{""}, ""},
      {{"-x"}, "-x"},
      {{"--HELP"}, "--HELP"},
      {{"--help", "foo"}, "foo"},
      {{"foo", "--help"}, "foo"},
      {{"--version", "--help"}, "--help"},
      // Control characters cannot end the line or reach the terminal as a sequence.
      {{"a\nb\x1b[2Jc\x7f"}, "a?b?[2Jc?"},
      {{std::string(201, 'x')}, std::string(200, 'x') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const Prepared prepared;
    const RunResult run = RunWith(prepared, c.args);
    EXPECT_EQ(run.exit_code, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "varnhold: unexpected argument \"" + c.named + "\"" + kUsageLine);
    prepared.ExpectUntouched();
  }
}

// On a terminal: the answer is the text alone (no colour, no clearing), and
// the terminal's modes are never changed.
TEST(CommandLine, OnATerminalNothingButTheTextIsWritten) {
  const Prepared prepared;
  PtyOptions options;
  options.dir = prepared.dir.path();
  const struct {
    std::vector<std::string> args;
    std::string output;  // as the terminal shows it, with its returns
  } cases[] = {
      {{"--version"}, "varnhold 1.0\r\n"},
      {{"foo"},
       "varnhold: unexpected argument \"foo\"" + kUsageLine.substr(0, kUsageLine.size() - 1) +
           "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    options.args = c.args;
    const PtyResult run = RunOnPty(options);
    EXPECT_EQ(run.exit_code, c.args[0] == "foo" ? 64 : 0);
    EXPECT_EQ(run.output, c.output);
    EXPECT_TRUE(SameModes(run.modes_before, run.modes_after));
  }
  prepared.ExpectUntouched();
}

// A usage text that cannot be written stops as any console write does.
TEST(CommandLine, HelpThatCannotBeWrittenTakesTheRunTimeErrorStop) {
  const Prepared prepared;
  RunOptions options;
  options.dir = prepared.dir.path();
  options.args = {"--help"};
  options.stdout_kind = StdoutKind::kDevFull;
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_EQ(run.err, "Runtime error 101 at console output.\n");
  prepared.ExpectUntouched();
}

}  // namespace
}  // namespace varnhold::testing

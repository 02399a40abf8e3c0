// varnhold's arguments: --help and --version answer and touch nothing, any
// other argument is a usage error that touches nothing either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"
#include "support/pty_run.h"

namespace varnhold::testing {
namespace {

// The arguments as the usage names them: in the switches of the host's own
// commands, slashes on Windows and DOS.
// Whether the host of the programs takes switches with a slash, as the
// commands of Windows and DOS do.
bool SlashSwitches() {
  return HostOfPrograms() == ProgramHost::kWindows || HostOfPrograms() == ProgramHost::kDos;
}

std::string Synopsis() { return SlashSwitches() ? "[/? | /V]" : "[--help | --version]"; }

// The end of the usage error's line.
std::string UsageLine() {
  return "; usage: varnhold " + Synopsis() + ", in the directory of USERLOG.BBS\n";
}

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
    bool slash = false;  // the Windows and DOS programs take it, as their own commands do
  } cases[] = {
      {{"--help"}, "Usage: varnhold " + Synopsis()},
      {{"-h"}, "Usage: varnhold " + Synopsis()},
      {{"/?"}, "Usage: varnhold " + Synopsis(), true},
      {{"--version"}, "varnhold 1.0"},
      {{"-V"}, "varnhold 1.0"},
      {{"/V"}, "varnhold 1.0", true},
      {{"/v"}, "varnhold 1.0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Prepared prepared;
    const RunResult run = RunWith(prepared, c.args);
    if (c.slash && !SlashSwitches()) {
      // Here a slash starts a path: a usage error.
      EXPECT_EQ(run.exit_code, 64);
      EXPECT_EQ(run.out, "");
      prepared.ExpectUntouched();
      continue;
    }
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find(AsWritten("\n"))), c.first_line);
    EXPECT_EQ(run.err, "");
    prepared.ExpectUntouched();
  }
}

// The whole usage, in the words of the host it runs on: its switches, what
// stops a run there, its own exit code, its tools or where a template comes
// from; the program of a build tree has no template installed with it. On
// DOS it fits the 80 by 25 screen: 24 lines, the shell's prompt after them.
TEST(CommandLine, HelpIsTheWholeTextOfItsHost) {
  const std::string what_it_does =
      "\n"
      "Converts the TBBS user log USERLOG.BBS into the dBASE III table USERLOG.DBF,\n"
      "taking the table's header from the empty table UL_BLANK.DBF (3970 bytes).\n"
      "All three files are looked for in the current directory, their names\n"
      "matched without regard to case; an existing USERLOG.DBF is replaced.\n"
      "varnhold takes no other arguments: change to the user log's directory first.\n"
      "\n";
  const std::string no_template_but_the_tool =
      "No ready UL_BLANK.DBF is installed with this varnhold; varnhold-template\n"
      "writes one.\n"
      "\n";
  const std::string exit_codes =
      "\n"
      "Exit codes:\n"
      "  0      the conversion ran to its end\n"
      "  1      UL_BLANK.DBF or USERLOG.BBS is missing\n"
      "  2      UL_BLANK.DBF is not 3970 bytes long\n"
      "  4      a file operation failed\n";
  const std::string other_exit_codes =
      "  other  the console could not be written, or a file action failed\n"
      "         that has no test of its own (\"Runtime error NNN at ...\")\n";
  const std::string tools =
      "\n"
      "Companion tools:\n"
      "  varnhold-template  writes UL_BLANK.DBF\n"
      "  varnhold-sample    writes a made-up USERLOG.BBS to try varnhold on\n"
      "\n";
  std::string expected;
  switch (HostOfPrograms()) {
    case ProgramHost::kThisHost:
      expected = "Usage: varnhold [--help | --version]\n" + what_it_does +
                 no_template_but_the_tool +
                 "Esc or Ctrl-C stops a run, as do SIGINT, SIGTERM and SIGHUP; USERLOG.DBF then\n"
                 "holds the records converted so far.\n" +
                 exit_codes +
                 "  9      stopped by Esc, Ctrl-C or a signal\n"
                 "  64     an argument other than these\n" +
                 other_exit_codes + tools +
                 "  -h, --help     print this text\n"
                 "  -V, --version  print the name and version\n";
      break;
    case ProgramHost::kWindows:
      expected = "Usage: varnhold [/? | /V]\n" + what_it_does + no_template_but_the_tool +
                 "Esc or Ctrl-C stops a run, as does closing the console window; USERLOG.DBF\n"
                 "then holds the records converted so far. Ctrl-Break ends a run at once.\n" +
                 exit_codes +
                 "  9      stopped by Esc, Ctrl-C or the closing of the console window\n"
                 "  64     an argument other than these\n"
                 "  255    ended at once by Ctrl-Break\n" +
                 other_exit_codes + tools +
                 "  -h, --help, /?     print this text\n"
                 "  -V, --version, /V  print the name and version\n";
      break;
    case ProgramHost::kDos:
      expected = "Usage: varnhold [/? | /V]\n" + what_it_does +
                 "No ready UL_BLANK.DBF is installed with this varnhold; the DOS zip of varnhold\n"
                 "holds one.\n"
                 "\n"
                 "Esc or Ctrl-C stops a run; USERLOG.DBF then holds the records converted so\n"
                 "far. Ctrl-Break ends a run at once.\n" +
                 exit_codes +
                 "  9      stopped by Esc or Ctrl-C\n"
                 "  64     an argument other than these\n"
                 "  255    ended at once by Ctrl-Break\n" +
                 other_exit_codes;
      EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 24);
      break;
    case ProgramHost::kWeb:
      expected = "Usage: varnhold [--help | --version]\n" + what_it_does +
                 "The page has a template built in, used when no UL_BLANK.DBF is given.\n"
                 "\n"
                 "Esc or Ctrl-C stops a run, as does the page's Stop button; USERLOG.DBF then\n"
                 "holds the records converted so far.\n" +
                 exit_codes +
                 "  9      stopped by Esc, Ctrl-C or the Stop button\n"
                 "  64     an argument other than these\n" +
                 other_exit_codes +
                 "\n"
                 "  -h, --help     print this text\n"
                 "  -V, --version  print the name and version\n";
      break;
  }
  const Prepared prepared;
  const RunResult run = RunWith(prepared, {"--help"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, AsWritten(expected));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(RunWith(prepared, {"--version"}).out, AsWritten("varnhold 1.0\n"));
}

// An installed program's usage names the template installed with it, found
// from its own place, as the command that copies it.
TEST(CommandLine, HelpNamesTheTemplateInstalledWithTheProgram) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kInstalledTree);
  const struct {
    const char* prefix;  // inside the temporary directory
    bool installed_template;
  } cases[] = {{"usr", true}, {"my tools", true}, {"opt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    TempDir install;
    const std::filesystem::path prefix = install / c.prefix;
    const std::filesystem::path program = InstallUnder(prefix, c.installed_template);
    const std::filesystem::path installed = prefix / "share" / "varnhold" / "UL_BLANK.DBF";
    const Prepared prepared;
    RunOptions options;
    options.dir = prepared.dir.path();
    options.program = program.string();
    options.args = {"--help"};
    const RunResult run = varnhold::testing::Run(options);
    EXPECT_EQ(run.exit_code, 0);
    const std::string quote = std::string(c.prefix).find(' ') != std::string::npos ? "'" : "";
    const std::string paragraph =
        c.installed_template
            ? "A ready UL_BLANK.DBF is installed with varnhold; copy it there with:\n  cp " +
                  quote + installed.string() + quote + " .\n\n"
            : "No ready UL_BLANK.DBF is installed with this varnhold; varnhold-template\n"
              "writes one.\n\n";
    EXPECT_NE(
        run.out.find("change to the user log's directory first.\n\n" + paragraph + "Esc or Ctrl-C"),
        std::string::npos)
        << run.out;
  }
}

TEST(CommandLine, AnyOtherArgumentIsAUsageErrorThatTouchesNothing) {
  const struct {
    std::vector<std::string> args;
    std::string named;  // the argument the line names
    bool dos_passes_it = true;
  } cases[] = {
      {{"foo"}, "foo"},
      {{"/home/user/bbs/USERLOG.BBS"}, "/home/user/bbs/USERLOG.BBS"},
      // DOS's command tail has no quoting, so no empty argument, no control
      // characters and no more than 127 characters.
      {{""}, "", false},
      {{"-x"}, "-x"},
      {{"--HELP"}, "--HELP"},
      {{"--help", "foo"}, "foo"},
      {{"foo", "--help"}, "foo"},
      {{"--version", "--help"}, "--help"},
      // Control characters cannot end the line or reach the terminal as a sequence.
      {{"a\nb\x1b[2Jc\x7f"}, "a?b?[2Jc?", false},
      {{std::string(201, 'x')}, std::string(200, 'x') + "...", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    if (HostOfPrograms() == ProgramHost::kDos && !c.dos_passes_it) continue;
    const Prepared prepared;
    const RunResult run = RunWith(prepared, c.args);
    EXPECT_EQ(run.exit_code, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              AsWritten("varnhold: unexpected argument \"" + c.named + "\"" + UsageLine()));
    prepared.ExpectUntouched();
  }
}

// On a terminal: the answer is the text alone (no colour, no clearing), and
// the terminal's modes are never changed.
TEST(CommandLine, OnATerminalNothingButTheTextIsWritten) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  const Prepared prepared;
  PtyOptions options;
  options.dir = prepared.dir.path();
  const struct {
    std::vector<std::string> args;
    std::string output;  // as the terminal shows it, with its returns
  } cases[] = {
      {{"--version"}, "varnhold 1.0\r\n"},
      {{"foo"},
       "varnhold: unexpected argument \"foo\"" + UsageLine().substr(0, UsageLine().size() - 1) +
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

// An answer that cannot be written (a full device, a closed output, a pipe
// whose reader has gone) ends with one line on standard error and the
// console's code for the failure, never by a signal.
TEST(CommandLine, AnswerThatCannotBeWrittenEndsWithTheConsoleCode) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFailingOutput);
  const struct {
    StdoutKind kind;
    int code;
  } outputs[] = {
      {StdoutKind::kDevFull, 101},
      {StdoutKind::kClosedPipe, 160},
      {StdoutKind::kClosed, 6},
  };
  for (const auto& output : outputs) {
    for (const char* answer : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(answer) + " " + std::to_string(output.code));
      const Prepared prepared;
      RunOptions options;
      options.dir = prepared.dir.path();
      options.args = {answer};
      options.stdout_kind = output.kind;
      const RunResult run = varnhold::testing::Run(options);
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.exit_code, output.code);
      char line[64];
      std::snprintf(line, sizeof(line), "varnhold: Runtime error %03d at console output.\n",
                    output.code);
      EXPECT_EQ(run.err, AsWritten(line));
      prepared.ExpectUntouched();
    }
  }
}

}  // namespace
}  // namespace varnhold::testing

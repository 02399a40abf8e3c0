// Runs that cannot start: missing files (links to nothing among them), a
// template of the wrong size, a user log that is not a whole number of
// records, directories and links where the files belong, and names in other
// cases.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"

namespace varnhold::testing {
namespace {

using FilesTest = ConversionTest;

// Sets up a directory with one thing wrong in it, runs the converter, and compares the exit code,
// the exact messages and the files left behind. A missing input ends with 1, a template of the
// wrong length with 2, and a file that is refused or ends too early with 4. Several tests loop
// over cases, either in a new directory for each or in a shared one that has to be put back in
// order before the next case.
TEST_F(FilesTest, BothMissingReportsOnlyTheTemplateAndLeavesAnOldOutputAlone) {
  WriteText(Path("USERLOG.DBF"), "old table");
  const RunResult run = RunHere();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, AsWritten(FailedEarly("<< ERROR >> Unable to find file \"UL_BLANK.DBF\"")));
  EXPECT_EQ(AsText(Output()), "old table");
}

// With the template in place the run gets as far as looking for the user log. That no table exists
// afterwards shows that none is made before both inputs are found.
TEST_F(FilesTest, MissingUserLogIsReportedByName) {
  WriteTemplateFile();
  const RunResult run = RunHere();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, AsWritten(FailedEarly("<< ERROR >> Unable to find file \"USERLOG.BBS\"")));
  EXPECT_FALSE(OutputExists());
}

TEST_F(FilesTest, TemplateOfTheWrongSizeIsRefusedAndNothingIsWritten) {
  // 3969 and 3971 lie one byte either side of the required 3970, so only a test for the exact
  // length passes. 3969 is refused although the header copy needs no more than that.
  for (const std::size_t size : {0u, 3969u, 3971u, 4000u}) {
    WriteBytes(Path("UL_BLANK.DBF"), Bytes(size, 0x20));
    WriteUserLogOf(2);
    // The order matters: the first run must find no output, and the second finds the old one
    // written just before it.
    for (const bool old_output : {false, true}) {
      if (old_output) WriteText(Path("USERLOG.DBF"), "old");
      const RunResult run = RunHere();
      EXPECT_EQ(run.exit_code, 2) << size;
      EXPECT_EQ(run.out,
                AsWritten(FailedEarly(
                    "<< ERROR >> UL_BLANK.DBF is incorrect length, should be 3970, but is " +
                    std::to_string(size))))
          << size;
      if (old_output) {
        EXPECT_EQ(AsText(Output()), "old") << size;
      } else {
        EXPECT_FALSE(OutputExists()) << size;
      }
    }
    // Takes away the "old" file of the second pass; otherwise the next size would start with an
    // output and its first pass would fail.
    std::filesystem::remove(Path("USERLOG.DBF"));
  }
}

// 1000 bytes are one whole record of 512 and 488 left over. The count rounds down to 1, that
// record is converted, and the read of the remainder then ends the run with code 4.
TEST_F(FilesTest, UserLogOf1000BytesConvertsOneRecordThenFailsTheShortRead) {
  WriteTemplateFile();
  WriteUserLog(Bytes(1000, 'A'));
  const RunResult run = RunHere();
  EXPECT_EQ(run.exit_code, 4);
  EXPECT_EQ(run.out, AsWritten(kBannerLines + "There are 1 users in the TBBS userlog file\n\n" +
                               kConvertingLines + "1       " + kEightBackspaces +
                               "\n\n<< ERROR >> Program Error: Tried to read beyond eof\n"));
  // The failure comes after the first record was appended, so the table keeps that record and its
  // header counts it.
  const Bytes table = Output();
  EXPECT_EQ(table.size(), kTableHeaderBytes + kTableRecordBytes);
  EXPECT_EQ(U32At(table, 4), 1u);
}

TEST_F(FilesTest, NamesInAnyCaseAreFoundAndAnExistingOutputVariantIsReused) {
  WriteTemplate(dir_.path());
  std::filesystem::rename(Path("UL_BLANK.DBF"), Path("ul_blank.dbf"));
  WriteUserLogOf(2);
  std::filesystem::rename(Path("USERLOG.BBS"), Path("userlog.bbs"));
  // The old output differs from USERLOG.DBF only in case. The run has to write into this entry,
  // growing it from 3 bytes to a header and two records, and not make a second file beside it.
  WriteText(Path("UserLog.Dbf"), "old");
  const RunResult run = RunHere();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.out, AsWritten(CompleteRun(2)));
  EXPECT_EQ(ReadBytes(Path("UserLog.Dbf")).size(), kTableHeaderBytes + 2 * kTableRecordBytes);
  EXPECT_FALSE(std::filesystem::exists(Path("USERLOG.DBF")));
}

// Where more than one file's name matches an input's without regard to
// case, the run reads the one of exactly its name, else the first in byte
// order, and says on standard error which one; standard output is the run's
// own, as ever.
TEST_F(FilesTest, OfNamesInOtherCasesOneIsReadAndStandardErrorSaysWhich) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kNamesInOtherCase);
  const struct {
    std::vector<std::pair<std::string, int>> user_logs;  // each name and its records
    std::vector<std::string> wrong_templates;            // beside UL_BLANK.DBF, 100 bytes each
    int records;                                         // of the user log read
    std::string err;
  } cases[] = {
      {{{"USERLOG.BBS", 2}, {"userlog.bbs", 1}},
       {},
       2,
       "varnhold: converting USERLOG.BBS, not userlog.bbs, whose name differs from it only in "
       "case\n"},
      {{{"userlog.bbs", 1}, {"Userlog.Bbs", 3}},
       {},
       3,
       "varnhold: converting Userlog.Bbs, not userlog.bbs, whose name differs from it only in "
       "case\n"},
      {{{"USERLOG.BBS", 2}, {"userlog.bbs", 1}, {"UserLog.bbs", 1}},
       {},
       2,
       "varnhold: converting USERLOG.BBS, not UserLog.bbs and 1 other, whose names differ from "
       "it only in case\n"},
      {{{"USERLOG.BBS", 2}},
       {"ul_blank.dbf"},
       2,
       "varnhold: taking the table's header from UL_BLANK.DBF, not ul_blank.dbf, whose name "
       "differs from it only in case\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    TempDir dir;
    WriteTemplate(dir.path());
    for (const std::string& name : c.wrong_templates) WriteBytes(dir / name, Bytes(100, ' '));
    for (const auto& [name, records] : c.user_logs)
      WriteBytes(dir / name, Bytes(static_cast<std::size_t>(records) * 512, 'A'));
    const RunResult run = RunVarnhold(dir.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, AsWritten(CompleteRun(c.records)));
    EXPECT_EQ(run.err, c.err);
  }
}

// A name whose link reaches nothing is a file that is not there, as a name
// that is not there at all; a link to a file is followed.
TEST_F(FilesTest, LinkToNothingIsAMissingFileAndALinkToAFileIsFollowed) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kLinks);
  const std::string template_hint = TemplateHintLine();
  const std::string where_to_run =
      "varnhold: run varnhold in the directory that holds the user log; its name is matched "
      "without regard to case, so userlog.bbs is found as USERLOG.BBS\n";
  const struct {
    const char* link;
    const char* target;  // inside the directory; "gone/..." does not exist
    int exit_code;
    std::string err;
  } cases[] = {
      {"UL_BLANK.DBF", "gone.dbf", 1,
       "varnhold: << ERROR >> Unable to find file \"UL_BLANK.DBF\"\n" + template_hint},
      {"USERLOG.BBS", "gone.bbs", 1,
       "varnhold: << ERROR >> Unable to find file \"USERLOG.BBS\"\n" + where_to_run},
      {"userlog.bbs", "gone/USERLOG.BBS", 1,
       "varnhold: << ERROR >> Unable to find file \"USERLOG.BBS\"\n" + where_to_run},
      {"USERLOG.BBS", "logs.bbs", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
    TempDir dir;
    if (std::string(c.link) != "UL_BLANK.DBF") WriteTemplate(dir.path());
    WriteBytes(dir / "logs.bbs", Bytes(2 * 512, 'A'));
    if (std::string(c.link) == "UL_BLANK.DBF") WriteBytes(dir / "USERLOG.BBS", Bytes(512, 'A'));
    std::filesystem::create_symlink(c.target, dir / c.link);
    const RunResult run = RunVarnhold(dir.path());
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.err, AsWritten(c.err));
    if (c.exit_code == 0) {
      EXPECT_EQ(run.out, AsWritten(CompleteRun(2)));
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir / "USERLOG.DBF"));
    }
  }
}

// A directory where a data file belongs is refused when the file is opened
// (or made), and standard error says what it is.
TEST_F(FilesTest, DirectoryInPlaceOfADataFileIsRefusedAndSaidToBeOne) {
  for (const char* name : {"USERLOG.BBS", "UL_BLANK.DBF", "USERLOG.DBF"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteTemplate(dir.path());
    WriteBytes(dir / "USERLOG.BBS", Bytes(512, 'A'));
    // Frees the name for the directory. For USERLOG.DBF there is nothing to remove yet, which
    // remove reports by returning false, not as an error.
    std::filesystem::remove(dir / name);
    std::filesystem::create_directory(dir / name);
    const RunResult run = RunVarnhold(dir.path());
    const std::string line = "<< ERROR >> File access denied: " + std::string(name);
    // An input that is there but unusable gives 4, where a missing one gives 1.
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_EQ(run.out, AsWritten(FailedEarly(line)));
    EXPECT_EQ(run.err, AsWritten("varnhold: " + line + "\nvarnhold: " + name +
                                 " is a directory, not a regular file: rename it or move it "
                                 "away\n"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / name));
  }
}

TEST_F(FilesTest, OutputThatIsALinkToAnInputIsRefusedBeforeTheInputIsCut) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kLinksBetweenFiles);
  WriteTemplateFile();
  WriteUserLogOf(3);
  const Bytes user_log = ReadBytes(Path("USERLOG.BBS"));
  const Bytes template_bytes = ReadBytes(Path("UL_BLANK.DBF"));
  // The table's name as it may stand in the directory, the input it links
  // to, and whether the link is symbolic or hard.
  const struct {
    const char* output;
    const char* input;
    bool symbolic;
  } kCases[] = {
      {"USERLOG.DBF", "USERLOG.BBS", true},  {"USERLOG.DBF", "USERLOG.BBS", false},
      {"USERLOG.DBF", "UL_BLANK.DBF", true}, {"USERLOG.DBF", "UL_BLANK.DBF", false},
      {"userlog.dbf", "USERLOG.BBS", true},  {"userlog.dbf", "UL_BLANK.DBF", false},
  };
  for (const auto& c : kCases) {
    const std::string where =
        std::string(c.output) + (c.symbolic ? " -> " : " = ") + std::string(c.input);
    if (c.symbolic) {
      std::filesystem::create_symlink(c.input, Path(c.output));
    } else {
      std::filesystem::create_hard_link(Path(c.input), Path(c.output));
    }
    const RunResult run = RunHere();
    EXPECT_EQ(run.exit_code, 4) << where;
    EXPECT_EQ(run.out, AsWritten(FailedEarly("<< ERROR >> File access denied: USERLOG.DBF")))
        << where;
    EXPECT_EQ(run.err, AsWritten("varnhold: << ERROR >> File access denied: USERLOG.DBF\n"
                                 "varnhold: USERLOG.DBF is the same file as " +
                                 std::string(c.input) +
                                 " (a link to it): writing the table would destroy that input; "
                                 "remove the link and run again\n"))
        << where;
    EXPECT_EQ(ReadBytes(Path("USERLOG.BBS")), user_log) << where;
    EXPECT_EQ(ReadBytes(Path("UL_BLANK.DBF")), template_bytes) << where;
    EXPECT_EQ(std::filesystem::is_symlink(Path(c.output)), c.symbolic) << where;
    std::filesystem::remove(Path(c.output));
  }
}

// Standard output into one of the data files (varnhold > USERLOG.DBF): the
// shell has emptied it, and the screen's text goes into it. The file is
// refused before it is read or written, and holds the screen's text alone.
TEST_F(FilesTest, StandardOutputIntoADataFileIsRefused) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kOutputIntoItsFiles);
  const std::string cause =
      " is standard output too: the shell emptied it for the screen's text before the run "
      "began; send standard output to another file and run again\n";
  // The name standard output goes into, and the data file refused.
  const struct {
    const char* into;
    const char* refused;
  } kCases[] = {
      {"USERLOG.DBF", "USERLOG.DBF"},
      {"userlog.dbf", "USERLOG.DBF"},
      {"USERLOG.BBS", "USERLOG.BBS"},
      {"UL_BLANK.DBF", "UL_BLANK.DBF"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.into);
    TempDir dir;
    WriteTemplate(dir.path());
    WriteBytes(dir / "USERLOG.BBS", Bytes(3 * 512, 'A'));
    WriteText(dir / c.into, "an earlier run's screen");
    RunOptions options;
    options.dir = dir.path();
    options.stdout_kind = StdoutKind::kFile;
    options.stdout_file = c.into;
    const RunResult run = varnhold::testing::Run(options);
    const std::string line = "<< ERROR >> File access denied: " + std::string(c.refused);
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, AsWritten("varnhold: " + line + "\nvarnhold: " + c.refused + cause));
    EXPECT_EQ(AsText(ReadBytes(dir / c.into)), AsWritten(FailedEarly(line)));
    if (std::string(c.refused) != "USERLOG.DBF") {
      EXPECT_FALSE(std::filesystem::exists(dir / "USERLOG.DBF"));
    }
  }
}

// A USERLOG.DBF that is another file is replaced, however like an input it
// is: a copy written at another time, or a file of the same size and time
// whose bytes differ within the first record. (DOS, which cannot tell two
// names of one file apart, compares the size, the time and the first
// bytes.)
TEST_F(FilesTest, OutputLikeAnInputButAnotherFileIsReplaced) {
  WriteTemplateFile();
  WriteUserLogOf(3);
  const Bytes user_log = ReadBytes(Path("USERLOG.BBS"));
  const auto written = std::filesystem::last_write_time(Path("USERLOG.BBS"));
  const auto with_byte_changed = [&](std::size_t at) {
    Bytes bytes = user_log;
    bytes[at] ^= 1;
    return bytes;
  };
  const struct {
    const char* what;
    Bytes bytes;
    std::chrono::hours earlier;
  } kCases[] = {
      {"a copy written an hour earlier", user_log, std::chrono::hours(1)},
      {"the first byte changed", with_byte_changed(0), std::chrono::hours(0)},
      {"the 512th byte changed", with_byte_changed(511), std::chrono::hours(0)},
  };
  for (const auto& c : kCases) {
    WriteBytes(Path("USERLOG.DBF"), c.bytes);
    std::filesystem::last_write_time(Path("USERLOG.DBF"), written - c.earlier);
    const RunResult run = RunHere();
    EXPECT_EQ(run.exit_code, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, AsWritten(CompleteRun(3))) << c.what;
    EXPECT_EQ(Output().size(), kTableHeaderBytes + 3 * kTableRecordBytes) << c.what;
    EXPECT_EQ(ReadBytes(Path("USERLOG.BBS")), user_log) << c.what;
  }
}

}  // namespace
}  // namespace varnhold::testing

// What the end-to-end tests share: a fresh directory with a template, user
// logs made of chosen bytes, and the texts a run writes, as a user reads
// them; a long run's directory for the tests on a terminal.

#ifndef VARNHOLD_TESTS_E2E_CONVERSION_FIXTURE_H_
#define VARNHOLD_TESTS_E2E_CONVERSION_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {

inline const std::string kBannerLines = std::string(kBannerLine) + "\n\n";
inline const std::string kConvertingLines =
    std::string(kConvertingLine) + "\n" + std::string(kProgressPrefix);
inline const std::string kEightBackspaces(8, '\b');

// The console bytes of a run of n records that ends normally.
inline std::string CompleteRun(int users) {
  std::string out = kBannerLines + "There are " + std::to_string(users) +
                    " users in the TBBS userlog file\n\n" + kConvertingLines;
  for (int k = 1; k <= users; ++k) {
    const std::string digits = std::to_string(k);
    out += digits + std::string(8 - digits.size(), ' ') + kEightBackspaces;
  }
  return out + "\n\n\n<<Finished conversion, " + std::to_string(users) + " records output>>\n";
}

// The screen a run of three records leaves, line by line.
inline const std::vector<std::string> kThreeRecordScreen = {
    std::string(kBannerLine),
    "",
    "There are 3 users in the TBBS userlog file",
    "",
    std::string(kConvertingLine),
    std::string(kProgressPrefix) + "3       ",
    "",
    "",
    "<<Finished conversion, 3 records output>>",
    ""};

// The console bytes after the banner of a run that fails before the count line.
inline std::string FailedEarly(const std::string& error_line) {
  return kBannerLines + "\n\n" + error_line + "\n";
}

// The line on how to have a template, in the words of the host of the
// programs: DOS has no varnhold-template of its own, but the DOS zip's
// ready one, and the web host's page its built-in one.
inline std::string TemplateHintLine() {
  switch (HostOfPrograms()) {
    case ProgramHost::kDos:
      return "varnhold: copy a ready UL_BLANK.DBF here (the DOS zip of varnhold holds one)\n";
    case ProgramHost::kWeb:
      return "varnhold: give a UL_BLANK.DBF of exactly 3970 bytes, or none to use the page's "
             "built-in template\n";
    default:
      return "varnhold: make UL_BLANK.DBF here with varnhold-template\n";
  }
}

class ConversionTest : public ::testing::Test {
 protected:
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  void WriteTemplateFile() { WriteTemplate(dir_.path()); }
  void WriteUserLog(const Bytes& bytes, const std::string& name = "USERLOG.BBS") {
    WriteBytes(Path(name), bytes);
  }
  // n records of 512 bytes, record k filled with the byte k + 1.
  void WriteUserLogOf(int records) {
    Bytes bytes;
    for (int k = 0; k < records; ++k)
      bytes.insert(bytes.end(), 512, static_cast<std::uint8_t>(k + 1));
    WriteUserLog(bytes);
  }
  RunResult RunHere() { return RunVarnhold(dir_.path()); }
  RunResult RunWithKeys(const std::string& keys) {
    RunOptions options;
    options.dir = dir_.path();
    options.stdin_kind = StdinKind::kBytes;
    options.stdin_bytes = keys;
    return varnhold::testing::Run(options);
  }
  Bytes Output() const { return ReadBytes(Path("USERLOG.DBF")); }
  bool OutputExists() const { return std::filesystem::exists(Path("USERLOG.DBF")); }

  TempDir dir_;
};

// A run on a terminal (a pseudo-terminal) long enough to be stopped or
// suspended part of the way: a fresh directory with the template and a
// sample user log of Users records. Skipped where the host of the programs
// under test has no POSIX terminal.
template <int Users>
class LongRunOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
    PrepareRun(dir_.path(), Users);
  }

  TempDir dir_;
};

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_E2E_CONVERSION_FIXTURE_H_

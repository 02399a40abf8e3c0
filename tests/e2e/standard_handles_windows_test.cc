// varnhold.exe started with standard handles closed or redirected, as a
// Windows program may be: a closed output stops the run with the run-time
// error 6, a closed input or error changes nothing, and with its output in
// a file the error line also goes to standard error.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/windows_run.h"
#include "table/template_image.h"

namespace varnhold {
namespace {

using testing::StandardHandle;

constexpr const char* kFinished = "<<Finished conversion, 3 records output>>";

TEST(StandardHandlesWindows, ClosedAndRedirectedHandlesGiveTheLinuxExitCodesAndLines) {
  const TemplateBytes image = BuildTemplateImage({1994, 4, 9}, DateColumnType::kDate);
  const struct {
    const char* what;
    bool with_template;
    StandardHandle input, output, error;
    std::uint32_t exit_code;
    const char* last_output_line;  // nullptr: output is not a file
    const char* error_text;        // nullptr: error is not a file
    bool table_written;
  } cases[] = {
      {"all to files", true, StandardHandle::kNul, StandardHandle::kFile, StandardHandle::kFile, 0,
       kFinished, "", true},
      {"input closed", true, StandardHandle::kClosed, StandardHandle::kFile, StandardHandle::kFile,
       0, kFinished, "", true},
      {"error closed", true, StandardHandle::kNul, StandardHandle::kFile, StandardHandle::kClosed,
       0, kFinished, nullptr, true},
      {"output to NUL", true, StandardHandle::kNul, StandardHandle::kNul, StandardHandle::kFile, 0,
       nullptr, "", true},
      {"output closed", true, StandardHandle::kNul, StandardHandle::kClosed, StandardHandle::kFile,
       6, nullptr, "Runtime error 006 at console output.\r\n", false},
      {"output and error closed", true, StandardHandle::kNul, StandardHandle::kClosed,
       StandardHandle::kClosed, 6, nullptr, nullptr, false},
      {"no template, output to a file", false, StandardHandle::kNul, StandardHandle::kFile,
       StandardHandle::kFile, 1, "<< ERROR >> Unable to find file \"UL_BLANK.DBF\"",
       "varnhold: << ERROR >> Unable to find file \"UL_BLANK.DBF\"\r\n"
       "varnhold: make UL_BLANK.DBF here with varnhold-template\r\n",
       false},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    if (c.with_template)
      testing::WriteBytes(dir / "UL_BLANK.DBF", testing::Bytes(image.begin(), image.end()));
    testing::WriteBytes(dir / "USERLOG.BBS", testing::Bytes(3 * 512, 0));
    const testing::WindowsRun run = testing::RunVarnholdExe(dir.path(), c.input, c.output, c.error);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what << "\n" << run.output << run.error;
    if (c.last_output_line != nullptr) {
      EXPECT_EQ(testing::LastLine(run.output), c.last_output_line) << c.what;
    }
    if (c.error_text != nullptr) {
      EXPECT_EQ(run.error, c.error_text) << c.what;
    }
    EXPECT_EQ(std::filesystem::exists(dir / "USERLOG.DBF"), c.table_written) << c.what;
    if (c.table_written) {
      EXPECT_EQ(std::filesystem::file_size(dir / "USERLOG.DBF"), 3969u + 3 * 836) << c.what;
    }
  }
}

}  // namespace
}  // namespace varnhold

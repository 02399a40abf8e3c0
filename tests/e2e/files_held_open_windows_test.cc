// varnhold.exe beside other programs that hold its files open: a board
// that keeps its user log open is read past, a user log or a template held
// exclusively and a table that a spreadsheet shows are refused with their
// messages, and nothing of any file is lost.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/windows_run.h"
#include "table/template_image.h"

namespace varnhold {
namespace {

TEST(FilesHeldOpenWindows, EachHolderGivesItsMessageAndNothingIsLost) {
  const TemplateBytes image = BuildTemplateImage({1994, 4, 9}, DateColumnType::kDate);
  const testing::Bytes template_bytes(image.begin(), image.end());
  const testing::Bytes user_log(1024, 0);  // two user records of zeros
  const testing::Bytes old_table = {'o', 'l', 'd'};
  const struct {
    const char* held;  // the file another program holds open
    DWORD access;
    DWORD sharing;
    DWORD exit_code;
    const char* last_line;
    std::uintmax_t table_size;  // USERLOG.DBF afterwards
  } cases[] = {
      // on standard error: the refusal, and that another program holds the file
      // The board's own software, reading and writing its user log and letting others do both.
      {"USERLOG.BBS", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
       "<<Finished conversion, 2 records output>>", 3969 + 2 * 836},
      {"USERLOG.BBS", GENERIC_READ | GENERIC_WRITE, 0, 4,
       "<< ERROR >> File access denied: USERLOG.BBS", 3},
      {"UL_BLANK.DBF", GENERIC_READ, 0, 4, "<< ERROR >> File access denied: UL_BLANK.DBF", 3},
      // A spreadsheet showing the table: it lets others read it, not write it.
      {"USERLOG.DBF", GENERIC_READ, FILE_SHARE_READ, 4,
       "<< ERROR >> File access denied: USERLOG.DBF", 3},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    testing::WriteBytes(dir / "UL_BLANK.DBF", template_bytes);
    testing::WriteBytes(dir / "USERLOG.BBS", user_log);
    testing::WriteBytes(dir / "USERLOG.DBF", old_table);
    const HANDLE holder = ::CreateFileA((dir / c.held).string().c_str(), c.access, c.sharing,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.held;
    const testing::WindowsRun run = testing::RunVarnholdExe(dir.path());
    ::CloseHandle(holder);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.held << " " << c.sharing << "\n" << run.output;
    EXPECT_EQ(testing::LastLine(run.output), c.last_line) << c.held << " " << c.sharing;
    const std::string refusal =
        "varnhold: " + std::string(c.last_line) + "\r\nvarnhold: " + c.held +
        " is held open by another program: close it there, then run again\r\n";
    EXPECT_EQ(run.error, c.exit_code == 0 ? "" : refusal) << c.held << " " << c.sharing;
    EXPECT_EQ(std::filesystem::file_size(dir / "USERLOG.DBF"), c.table_size) << c.held;
    if (c.table_size == old_table.size()) {
      EXPECT_EQ(testing::ReadBytes(dir / "USERLOG.DBF"), old_table) << c.held;
    }
    EXPECT_EQ(testing::ReadBytes(dir / "USERLOG.BBS"), user_log) << c.held;
    EXPECT_EQ(testing::ReadBytes(dir / "UL_BLANK.DBF"), template_bytes) << c.held;
  }
}

}  // namespace
}  // namespace varnhold

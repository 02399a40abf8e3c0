// The installed template on Windows: UL_BLANK.DBF beside the program.

#include "platform/install_location.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/windows_run.h"

namespace varnhold {
namespace {

std::filesystem::path ProgramFolder() {
  char module[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, module, MAX_PATH);
  return std::filesystem::path(std::string(module, length)).parent_path();
}

TEST(InstallLocationWindows, TheTemplateBesideTheProgramIsFoundAndNothingElse) {
  const std::filesystem::path beside = ProgramFolder() / "UL_BLANK.DBF";
  std::error_code ignored;
  std::filesystem::remove_all(beside, ignored);
  EXPECT_EQ(InstalledTemplatePath().view(), "");
  std::filesystem::create_directory(beside);
  EXPECT_EQ(InstalledTemplatePath().view(), "") << "a directory of that name is no template";
  std::filesystem::remove(beside);
  testing::WriteText(beside, "template");
  EXPECT_EQ(std::filesystem::path(InstalledTemplatePath().view()), beside);
  EXPECT_EQ(InstalledTemplateCopyCommand().view(),
            "copy \"" + std::string(InstalledTemplatePath().view()) + "\" .");
  std::filesystem::remove(beside);
  EXPECT_EQ(InstalledTemplateCopyCommand().view(), "");
}

// The code page in which the console (or a file beside it) reads the
// program's lines: the console's output code page, else the ANSI one.
UINT ShownCodePage() {
  const UINT console = ::GetConsoleOutputCP();
  return console != 0 ? console : ::GetACP();
}

std::wstring AsTheConsoleReadsIt(const std::string& bytes) {
  std::wstring text(bytes.size(), L'\0');
  const int length =
      ::MultiByteToWideChar(ShownCodePage(), 0, bytes.data(), static_cast<int>(bytes.size()),
                            text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

// The path inside `copy "PATH" .` in text, or empty.
std::string CopiedPath(const std::string& text) {
  const std::string start = "copy \"";
  const std::size_t path_start = text.find(start);
  if (path_start == std::string::npos) return {};
  const std::size_t path_end = text.find("\" .\r\n", path_start);
  if (path_end == std::string::npos) return {};
  return text.substr(path_start + start.size(), path_end - path_start - start.size());
}

// varnhold.exe with its template in a folder named in letters beyond ASCII:
// the hint for a missing template and --help name a path that, read as the
// console reads the program's lines, reaches that template. A code page
// without the folder's letters gets the folder's short 8.3 name.
TEST(InstallLocationWindows, AFolderNamedBeyondAsciiIsNamedAsTheConsoleCanShowIt) {
  const UINT code_page = ShownCodePage();
  const struct {
    const wchar_t* folder;
    bool long_name_shown;  // the code page holds the folder's letters
  } cases[] = {
      {L"B\u00fccher",
       code_page == 1252 || code_page == 437 || code_page == 850 || code_page == CP_UTF8},
      {L"\u30c7\u30fc\u30bf", code_page == CP_UTF8 || code_page == 932},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::filesystem::path(c.folder).string());
    testing::TempDir dir;
    const std::filesystem::path folder = dir.path() / c.folder;
    const std::filesystem::path work = dir / "work";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(work);
    std::filesystem::copy_file(testing::VarnholdExe(), folder / "varnhold.exe");
    testing::WriteText(folder / "UL_BLANK.DBF", "template");
    testing::WriteText(work / "USERLOG.BBS", std::string(512, 'A'));

    const testing::WindowsRun run = testing::RunExe(folder / "varnhold.exe", work);
    EXPECT_EQ(run.exit_code, 1u);
    const std::string hint =
        "varnhold: make UL_BLANK.DBF here with varnhold-template, or copy the installed one: "
        "copy \"";
    EXPECT_NE(run.error.find(hint), std::string::npos) << run.error;
    const std::string shown = CopiedPath(run.error);
    ASSERT_FALSE(shown.empty()) << run.error;
    const std::filesystem::path read_back(AsTheConsoleReadsIt(shown));
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(read_back, folder / "UL_BLANK.DBF", error)) << shown;
    EXPECT_EQ(read_back.wstring().find(c.folder) != std::wstring::npos, c.long_name_shown) << shown;

    const testing::WindowsRun help = testing::RunExe(folder / "varnhold.exe", work, L"--help");
    EXPECT_EQ(help.exit_code, 0u);
    EXPECT_EQ(CopiedPath(help.output), shown) << help.output;
  }
}

}  // namespace
}  // namespace varnhold

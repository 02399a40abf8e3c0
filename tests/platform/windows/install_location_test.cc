// The installed template on Windows: UL_BLANK.DBF beside the program.

#include "platform/install_location.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/files.h"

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

}  // namespace
}  // namespace varnhold

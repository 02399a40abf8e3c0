// The installed template on Windows: UL_BLANK.DBF in the program's own folder.

#include "platform/install_location.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace varnhold {

InstalledPath InstalledTemplatePath() {
  constexpr std::string_view kTemplateName = "UL_BLANK.DBF";
  char path[kMaxInstalledPath + 1];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, static_cast<DWORD>(kMaxInstalledPath));
  if (length == 0 || length >= kMaxInstalledPath) return {};
  const std::string_view program(path, length);
  const std::size_t folder_end = program.find_last_of("\\/");
  const std::size_t name_start = folder_end == std::string_view::npos ? 0 : folder_end + 1;
  if (name_start + kTemplateName.size() > kMaxInstalledPath) return {};
  kTemplateName.copy(path + name_start, kTemplateName.size());
  path[name_start + kTemplateName.size()] = '\0';
  const DWORD attributes = ::GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return {};
  return InstalledPath(std::string_view(path, name_start + kTemplateName.size()));
}

CopyCommand InstalledTemplateCopyCommand() {
  const InstalledPath installed = InstalledTemplatePath();
  if (installed.empty()) return {};
  // A Windows path holds no double quote, so quoting it whole is enough.
  CopyCommand command("copy \"");
  // (Its size stated as at most the capacity, which GCC cannot see for itself.)
  command.Append(
      std::string_view(installed.view().data(), std::min(installed.size(), kMaxInstalledPath)));
  command.Append("\" .");
  return command;
}

}  // namespace varnhold

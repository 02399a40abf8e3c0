// The installed template on Windows: UL_BLANK.DBF in the program's own folder.

#include <windows.h>

#include "platform/install_location.h"

namespace varnhold {

std::string InstalledTemplatePath() {
  char module[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, module, MAX_PATH);
  // A path too long for the buffer is cut and MAX_PATH returned, so that length counts as a
  // failure.
  if (length == 0 || length >= MAX_PATH) return {};
  std::string path(module, length);
  const std::size_t folder_end = path.find_last_of("\\/");
  path.erase(folder_end == std::string::npos ? 0 : folder_end + 1);
  path += "UL_BLANK.DBF";
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  // A directory of that name counts as no template.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return {};
  return path;
}

}  // namespace varnhold

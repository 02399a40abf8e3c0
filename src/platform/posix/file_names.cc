// Case-insensitive name lookup over the current directory.

#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

bool EntryExists(std::string_view name) {
  struct stat st;
  return ::lstat(HostPath(name).c_str(), &st) == 0;
}

// Finds the entry equal to name ignoring case; false when there is none or
// the directory cannot be read.
bool FindCaseVariant(std::string_view name, HostName& found) {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return false;
  bool any = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (!EqualIgnoringAsciiCase(candidate, name)) continue;
    if (!any || candidate < found.view()) found.Assign(candidate);
    any = true;
  }
  ::closedir(dir);
  return any;
}

}  // namespace

HostName ResolveName(std::string_view name) {
  HostName found;
  if (EntryExists(name) || !FindCaseVariant(name, found)) return HostName(name);
  return found;
}

bool NamesSameFile(std::string_view a, std::string_view b) {
  struct stat first, second;
  return ::stat(HostPath(ResolveName(a)).c_str(), &first) == 0 &&
         ::stat(HostPath(ResolveName(b)).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool NameExists(std::string_view name) {
  HostName found;
  return EntryExists(name) || FindCaseVariant(name, found);
}

}  // namespace varnhold

// Case-insensitive name lookup over the current directory.

#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

bool EntryExists(std::string_view name) {
  struct stat st;
  return ::lstat(HostPath(name).c_str(), &st) == 0;
}

// The entry's target is there: a symbolic link is followed, and one whose
// target does not exist (a dangling link) reaches nothing. A target that
// cannot be looked at for another reason (no search permission on its way,
// a loop of links) is taken to be there, for its open to say what it is.
bool TargetExists(std::string_view entry) {
  struct stat st;
  return ::stat(HostPath(entry).c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The entries equal to name ignoring case, except: how many, with first :=
// the first of them in byte order; 0 when the directory cannot be read.
std::size_t FindCaseVariants(std::string_view name, std::string_view except, HostName& first) {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return 0;
  std::size_t count = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (candidate == except || !EqualIgnoringAsciiCase(candidate, name)) continue;
    if (count == 0 || candidate < first.view()) first.Assign(candidate);
    ++count;
  }
  ::closedir(dir);
  return count;
}

}  // namespace

HostName ResolveName(std::string_view name) {
  HostName found;
  if (EntryExists(name) || FindCaseVariants(name, {}, found) == 0) return HostName(name);
  return found;
}

OtherCaseVariants OtherCaseVariantsOf(std::string_view name) {
  OtherCaseVariants others;
  others.count = FindCaseVariants(name, ResolveName(name), others.first);
  return others;
}

bool NamesSameFile(std::string_view a, std::string_view b) {
  struct stat first, second;
  return ::stat(HostPath(ResolveName(a)).c_str(), &first) == 0 &&
         ::stat(HostPath(ResolveName(b)).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool StandardOutputIsFile(std::string_view name) {
  struct stat output, file;
  return ::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode) &&
         ::stat(HostPath(ResolveName(name)).c_str(), &file) == 0 && output.st_dev == file.st_dev &&
         output.st_ino == file.st_ino;
}

bool NameExists(std::string_view name) {
  HostName found;
  if (EntryExists(name)) return TargetExists(name);
  return FindCaseVariants(name, {}, found) > 0 && TargetExists(found);
}

}  // namespace varnhold

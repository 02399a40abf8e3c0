// Name lookup on Windows, whose file systems match names without regard to
// case themselves.

#include "platform/file_names.h"

#include <windows.h>

#include <cstring>

#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

// A search pattern's wild cards, which no name of an entry holds.
bool HasWildCard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

// The identity of the file that name reaches (links followed).
bool FileIdentity(std::string_view name, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = ::CreateFileA(HostPath(ResolveName(name)).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  return known;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

HostName ResolveName(std::string_view name) {
  if (name.empty() || HasWildCard(name)) return HostName(name);
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(HostPath(name).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return HostName(name);
  ::FindClose(search);
  const std::string_view entry(found.cFileName);
  // The search also matches a long name through its short 8.3 alias: only
  // an entry equal to name ignoring case stands for it.
  return EqualIgnoringAsciiCase(entry, name) ? HostName(entry) : HostName(name);
}

// The file system matches names without regard to case itself: one entry
// at most matches.
OtherCaseVariants OtherCaseVariantsOf(std::string_view) { return {}; }

bool NameExists(std::string_view name) {
  if (name.empty() || HasWildCard(name)) return false;
  return ::GetFileAttributesA(HostPath(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool NamesSameFile(std::string_view a, std::string_view b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return FileIdentity(a, first) && FileIdentity(b, second) && SameIdentity(first, second);
}

// By the file's identity (FileIdInfo, which Wine gives for a handle that it
// inherited from the POSIX side too, where GetFileInformationByHandle fails)
// and its size. Wine gives no volume for such a handle (0): the identity
// within the volume then stands alone.
bool StandardOutputIsFile(std::string_view name) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE ||
      ::GetFileType(output) != FILE_TYPE_DISK)
    return false;
  const HANDLE file = ::CreateFileA(HostPath(ResolveName(name)).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILE_ID_INFO first, second;
  LARGE_INTEGER first_size, second_size;
  const bool same =
      ::GetFileInformationByHandleEx(output, FileIdInfo, &first, sizeof(first)) != 0 &&
      ::GetFileInformationByHandleEx(file, FileIdInfo, &second, sizeof(second)) != 0 &&
      (first.VolumeSerialNumber == 0 || first.VolumeSerialNumber == second.VolumeSerialNumber) &&
      std::memcmp(first.FileId.Identifier, second.FileId.Identifier,
                  sizeof(first.FileId.Identifier)) == 0 &&
      ::GetFileSizeEx(output, &first_size) != 0 && ::GetFileSizeEx(file, &second_size) != 0 &&
      first_size.QuadPart == second_size.QuadPart;
  ::CloseHandle(file);
  return same;
}

}  // namespace varnhold

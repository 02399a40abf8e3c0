// The data files' host calls over Win32 file handles.

#include <windows.h>
// <windows.h> names the ANSI or wide CreateFile by a macro, which would
// rename the platform layer's own CreateFile declared beside these calls.
#undef CreateFile

#include <algorithm>
#include <cstdint>

#include "platform/shared/data_file_host.h"
#include "platform/shared/host_path.h"
#include "platform/windows/host_error_codes.h"

namespace varnhold {
namespace {

HANDLE Handle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

IoCode LastErrorCode() { return IoCodeForHostError(::GetLastError()); }

// The largest piece one ReadFile or WriteFile is given.
constexpr std::size_t kMaxTransfer = 1u << 20;

// Why the system refused path with access denied, as far as its attributes
// tell; creating: the open was to make the file where it does not exist.
AccessRefusal RefusalByAttributes(const char* path, bool creating) {
  const DWORD attributes = ::GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return creating ? AccessRefusal::kDirectoryNotWritable : AccessRefusal::kNone;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return AccessRefusal::kDirectory;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return AccessRefusal::kReadOnlyFile;
  return AccessRefusal::kNone;
}

// What an open handle that is no file on a disk is.
AccessRefusal KindOf(DWORD file_type) {
  return file_type == FILE_TYPE_PIPE ? AccessRefusal::kNamedPipe : AccessRefusal::kDevice;
}

// Names are matched without regard to case by the file system itself.
// A file opened for reading only (the user log, the template) is opened so
// as not to stand in the way of the program that owns it (the board's own
// software may hold its user log open for reading and writing): others may
// go on reading and writing it. The table, the one file opened for
// writing, may be read by others while it is built, but written by none.
// A program that holds a file in a mode excluding ours refuses the open
// with a sharing violation, which reads as access denied. A handle that is
// no file on a disk (a device, a pipe) is closed again and refused.
OpenResult OpenHandle(std::string_view name, DWORD access, DWORD sharing, DWORD disposition,
                      FileHandle& handle) {
  const HostPath path(name);
  const HANDLE opened = ::CreateFileA(path.c_str(), access, sharing, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    const HostErrorRow<std::uint32_t> row = RowOf(kHostErrorCodes, error);
    if (row.why != AccessRefusal::kNone || error != ERROR_ACCESS_DENIED) return {row.code, row.why};
    return {row.code, RefusalByAttributes(path.c_str(), disposition == CREATE_ALWAYS)};
  }
  if (const DWORD type = ::GetFileType(opened); type != FILE_TYPE_DISK) {
    ::CloseHandle(opened);
    return {kIoAccessDenied, KindOf(type)};
  }
  handle = reinterpret_cast<FileHandle>(opened);
  return {};
}

}  // namespace

OpenResult OpenHostFile(std::string_view name, FileAccess access, FileHandle& handle) {
  if (access == FileAccess::kReadOnly)
    return OpenHandle(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                      handle);
  return OpenHandle(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, handle);
}

OpenResult CreateHostFile(std::string_view name, FileHandle& handle) {
  // An existing file keeps its own name and is cut to 0 bytes; one that
  // another program holds open refuses before anything of it is cut.
  return OpenHandle(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, handle);
}

IoCode ReadSome(FileHandle handle, std::span<std::byte> bytes, std::size_t& read) {
  DWORD done = 0;
  const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
  if (::ReadFile(Handle(handle), bytes.data(), chunk, &done, nullptr) == 0) {
    if (::GetLastError() != ERROR_HANDLE_EOF) return LastErrorCode();
    done = 0;
  }
  read = done;
  return 0;
}

IoCode WriteSome(FileHandle handle, std::span<const std::byte> bytes, std::size_t& written) {
  DWORD done = 0;
  const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
  if (::WriteFile(Handle(handle), bytes.data(), chunk, &done, nullptr) == 0) return LastErrorCode();
  written = done;
  return 0;
}

IoCode SeekHostFile(FileHandle handle, std::int64_t offset) {
  LARGE_INTEGER target;
  target.QuadPart = offset;
  return ::SetFilePointerEx(Handle(handle), target, nullptr, FILE_BEGIN) != 0 ? 0 : LastErrorCode();
}

IoCode TruncateHostFile(FileHandle handle, std::int64_t size) {
  if (const IoCode code = SeekHostFile(handle, size); code != 0) return code;
  return ::SetEndOfFile(Handle(handle)) != 0 ? 0 : LastErrorCode();
}

IoCode QueryFileSize(FileHandle handle, std::int64_t& size) {
  LARGE_INTEGER bytes;
  if (::GetFileSizeEx(Handle(handle), &bytes) == 0) return LastErrorCode();
  size = bytes.QuadPart;
  return 0;
}

IoCode CloseHostFile(FileHandle handle) {
  return ::CloseHandle(Handle(handle)) != 0 ? 0 : kIoNotOpen;
}

}  // namespace varnhold

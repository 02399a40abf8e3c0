// File services over Win32 file handles.

#include <windows.h>
// <windows.h> names the ANSI or wide CreateFile by a macro; this file
// defines the platform layer's own CreateFile and calls CreateFileA.
#undef CreateFile

#include <algorithm>

#include "platform/data_file.h"
#include "platform/data_file_host.h"
#include "platform/host_error_codes_windows.h"
#include "platform/host_path.h"
#include "platform/io_result.h"

namespace varnhold {
namespace {

HANDLE Handle(const DataFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

void FailWithLastError() { SetIoResult(IoCodeForHostError(::GetLastError())); }

bool RequireOpen(const DataFile& file) {
  if (file.is_open()) return true;
  SetIoResult(kIoNotOpen);
  return false;
}

// The largest piece one ReadFile or WriteFile is given.
constexpr std::size_t kMaxTransfer = 1u << 20;

// Names are matched without regard to case by the file system itself.
// A file opened for reading only (the user log, the template) is opened so
// as not to stand in the way of the program that owns it (the board's own
// software may hold its user log open for reading and writing): others may
// go on reading and writing it. The table, the one file opened for
// writing, may be read by others while it is built, but written by none.
// A program that holds a file in a mode excluding ours refuses the open
// with a sharing violation, which reads as access denied.
void OpenHandle(DataFile& file, std::string_view name, std::uint32_t record_size, DWORD access,
                DWORD sharing, DWORD disposition) {
  const HANDLE handle = ::CreateFileA(HostPath(name).c_str(), access, sharing, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    FailWithLastError();
    return;
  }
  file.handle = reinterpret_cast<FileHandle>(handle);
  file.record_size = record_size;
  file.position = 0;
  file.seen_size = -1;
  SetIoResult(0);
}

}  // namespace

bool QueryFileSize(const DataFile& file, std::int64_t& size) {
  LARGE_INTEGER bytes;
  if (::GetFileSizeEx(Handle(file), &bytes) == 0) {
    FailWithLastError();
    return false;
  }
  size = bytes.QuadPart;
  return true;
}

void OpenExistingFile(DataFile& file, std::string_view name, std::uint32_t record_size,
                      FileAccess access) {
  if (access == FileAccess::kReadOnly) {
    OpenHandle(file, name, record_size, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
               OPEN_EXISTING);
  } else {
    OpenHandle(file, name, record_size, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
               OPEN_EXISTING);
  }
}

void CreateFile(DataFile& file, std::string_view name, std::uint32_t record_size) {
  // An existing file keeps its own name and is cut to 0 bytes; one that
  // another program holds open refuses before anything of it is cut.
  OpenHandle(file, name, record_size, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
}

void ReadRecords(DataFile& file, std::span<std::byte> records) {
  if (!RequireOpen(file)) return;
  std::size_t done = 0;
  while (done < records.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min(records.size() - done, kMaxTransfer));
    DWORD read = 0;
    if (::ReadFile(Handle(file), records.data() + done, chunk, &read, nullptr) == 0) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      FailWithLastError();
      return;
    }
    if (read == 0) break;
    done += read;
    file.position += read;
  }
  SetIoResult(done == records.size() ? 0 : kIoShortRead);
}

void WriteRecords(DataFile& file, std::span<const std::byte> records) {
  if (!RequireOpen(file)) return;
  std::size_t done = 0;
  while (done < records.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min(records.size() - done, kMaxTransfer));
    DWORD written = 0;
    if (::WriteFile(Handle(file), records.data() + done, chunk, &written, nullptr) == 0) {
      FailWithLastError();
      return;
    }
    if (written == 0) break;
    done += written;
    file.position += written;
  }
  SetIoResult(done == records.size() ? 0 : kIoShortWrite);
}

void SeekRecord(DataFile& file, std::int64_t record) {
  if (!RequireOpen(file)) return;
  LARGE_INTEGER target;
  target.QuadPart = record * static_cast<std::int64_t>(file.record_size);
  if (::SetFilePointerEx(Handle(file), target, nullptr, FILE_BEGIN) == 0) {
    FailWithLastError();
    return;
  }
  file.position = target.QuadPart;
  SetIoResult(0);
}

void TruncateAtPosition(DataFile& file) {
  if (!RequireOpen(file)) return;
  LARGE_INTEGER target;
  target.QuadPart = file.position;
  if (::SetFilePointerEx(Handle(file), target, nullptr, FILE_BEGIN) == 0 ||
      ::SetEndOfFile(Handle(file)) == 0) {
    FailWithLastError();
    return;
  }
  file.seen_size = -1;
  SetIoResult(0);
}

void CloseFile(DataFile& file) {
  if (!RequireOpen(file)) return;
  // The handle is released whatever CloseHandle says, so it is never closed twice.
  const BOOL closed = ::CloseHandle(Handle(file));
  file.handle = kNoFileHandle;
  SetIoResult(closed != 0 ? 0 : kIoNotOpen);
}

}  // namespace varnhold

// Standard error on Windows.

#include "platform/standard_error.h"

#include <windows.h>

#include <cstring>

#include "platform/shared/standard_error_host.h"
#include "platform/windows/handle_write.h"

namespace varnhold {
namespace {

bool IsOpen(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

using CompareHandlesFunction = BOOL(WINAPI*)(HANDLE, HANDLE);

// CompareObjectHandles of Windows 10, looked up at run time: MinGW's import
// library does not know it.
CompareHandlesFunction CompareObjectHandlesOfHost() {
  const HMODULE module = ::GetModuleHandleA("kernelbase.dll");
  if (module == nullptr) return nullptr;
  const FARPROC found = ::GetProcAddress(module, "CompareObjectHandles");
  if (found == nullptr) return nullptr;
  return reinterpret_cast<CompareHandlesFunction>(reinterpret_cast<void (*)()>(found));
}

// True when both handles reach the same file or pipe: one handle made from
// the other (a shell's 2>&1), or the same file opened twice. The file's
// identity answers where the file system gives one (Wine gives it for
// pipes too); else the handles' objects are compared.
bool SameFile(HANDLE a, HANDLE b) {
  if (a == b) return true;
  FILE_ID_INFO first, second;
  if (::GetFileInformationByHandleEx(a, FileIdInfo, &first, sizeof(first)) != 0 &&
      ::GetFileInformationByHandleEx(b, FileIdInfo, &second, sizeof(second)) != 0)
    return first.VolumeSerialNumber == second.VolumeSerialNumber &&
           std::memcmp(first.FileId.Identifier, second.FileId.Identifier,
                       sizeof(first.FileId.Identifier)) == 0;
  const CompareHandlesFunction compare = CompareObjectHandlesOfHost();
  return compare != nullptr && compare(a, b) != 0;
}

}  // namespace

bool ConsoleLinesMayGoUnseen() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (!IsOpen(error)) return false;
  if (IsOpen(output) && IsConsole(output)) return false;
  return !IsOpen(output) || !SameFile(output, error);
}

void StartStandardErrorLine() {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO console;
  if (!IsOpen(error) || ::GetConsoleScreenBufferInfo(error, &console) == 0 ||
      console.dwCursorPosition.X == 0)
    return;
  WriteWhole(error, "\r\n");
}

void WriteStandardError(std::string_view bytes) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (IsOpen(error)) WriteWhole(error, bytes);  // a failure is dropped
}

}  // namespace varnhold

// Standard error on Windows.

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/standard_error.h"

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

bool WriteWhole(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ==
            0 ||
        written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool ConsoleLinesMayGoUnseen() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (!IsOpen(error)) return false;
  if (IsOpen(output) && IsConsole(output)) return false;
  return !IsOpen(output) || !SameFile(output, error);
}

void StandardErrorWriteLine(std::string_view text) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (!IsOpen(error)) return;
  // On the console the line starts a line of its own: a run ended by the
  // break key leaves the cursor inside the progress line, whose count stays.
  CONSOLE_SCREEN_BUFFER_INFO console;
  if (::GetConsoleScreenBufferInfo(error, &console) != 0 && console.dwCursorPosition.X != 0)
    WriteWhole(error, "\r\n");
  // One write for the text and its line end; a longer line is written in
  // two. A failed write is dropped: these lines never stop the run.
  char line[258];
  if (text.size() + 2 <= sizeof(line)) {
    std::copy_n(text.data(), text.size(), line);
    line[text.size()] = '\r';
    line[text.size() + 1] = '\n';
    WriteWhole(error, std::string_view(line, text.size() + 2));
    return;
  }
  if (WriteWhole(error, text)) WriteWhole(error, "\r\n");
}

}  // namespace varnhold

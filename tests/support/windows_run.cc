// RunVarnholdExe: CreateProcess with the standard handles asked for.

#include "support/windows_run.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "support/files.h"

namespace varnhold::testing {
namespace {

// An inheritable handle for kind, or none.
HANDLE Open(StandardHandle kind, const std::filesystem::path& file, bool for_input) {
  // The TRUE marks the handle inheritable; without it the child process could not use the handle.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const DWORD access = for_input ? GENERIC_READ : GENERIC_WRITE;
  switch (kind) {
    case StandardHandle::kFile:
      // Input needs an existing in.txt, while output starts from an empty file. A failed open
      // returns INVALID_HANDLE_VALUE rather than null, so the caller's cleanup tests for both.
      return ::CreateFileW(file.wstring().c_str(), access, FILE_SHARE_READ, &inherit,
                           for_input ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    case StandardHandle::kNul:
      return ::CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
    case StandardHandle::kClosed:
      break;
  }
  return nullptr;
}

std::string ReadIfThere(const std::filesystem::path& file) {
  return std::filesystem::exists(file) ? AsText(ReadBytes(file)) : std::string();
}

WindowsRun RunWithHandles(const std::filesystem::path& program, const std::wstring& arguments,
                          const std::filesystem::path& dir, StandardHandle input,
                          StandardHandle output, StandardHandle error) {
  std::error_code ignored;
  // Removes what an earlier run in the same folder left, so that old text cannot be taken for this
  // run's output.
  std::filesystem::remove(dir / "out.txt", ignored);
  std::filesystem::remove(dir / "err.txt", ignored);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Makes the child take the three handles below, which also requires the inherit argument of
  // CreateProcessW to be TRUE.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Open(input, dir / "in.txt", true);
  startup.hStdOutput = Open(output, dir / "out.txt", false);
  startup.hStdError = Open(error, dir / "err.txt", false);
  // With no application name passed, Windows takes the program from the start of the command line;
  // the quotes keep a path with spaces in one piece.
  std::wstring command = L"\"" + program.wstring() + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  const std::wstring folder = dir.wstring();
  PROCESS_INFORMATION process{};
  WindowsRun run;
  // CreateProcessW may write into the command line, hence the mutable buffer. If the start fails,
  // the test is marked failed, but the function goes on to close the handles and returns with
  // exit_code still 0.
  if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &startup, &process) == 0) {
    ADD_FAILURE() << "cannot start " << program << ": error " << ::GetLastError();
  } else {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    run.exit_code = code;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  // These are the parent's own copies. They are closed before the files are read, since a handle
  // still open for writing can make another open of the file fail.
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  if (output == StandardHandle::kFile) run.output = ReadIfThere(dir / "out.txt");
  if (error == StandardHandle::kFile) run.error = ReadIfThere(dir / "err.txt");
  return run;
}

}  // namespace

// Starts from the running test program's path and drops its file name and folder:
// build\tests\a.exe leads to build\src\varnhold.exe.
std::filesystem::path VarnholdExe() {
  wchar_t module[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  return std::filesystem::path(std::wstring(module, length)).parent_path().parent_path() / "src" /
         "varnhold.exe";
}

WindowsRun RunVarnholdExe(const std::filesystem::path& dir, StandardHandle input,
                          StandardHandle output, StandardHandle error) {
  return RunWithHandles(VarnholdExe(), L"", dir, input, output, error);
}

WindowsRun RunExe(const std::filesystem::path& program, const std::filesystem::path& dir,
                  const std::wstring& arguments) {
  return RunWithHandles(program, arguments, dir, StandardHandle::kNul, StandardHandle::kFile,
                        StandardHandle::kFile);
}

// Strips all trailing line ends first, so "a\r\nb\r\n\r\n" gives "b". Text with no line break left
// is returned whole, and empty text stays empty.
std::string LastLine(const std::string& text) {
  std::string lines = text;
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
  const std::size_t start = lines.rfind('\n');
  return start == std::string::npos ? lines : lines.substr(start + 1);
}

}  // namespace varnhold::testing

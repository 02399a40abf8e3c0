// RunVarnholdExe: CreateProcess with the standard handles asked for.

#include "support/windows_run.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "support/files.h"

namespace varnhold::testing {
namespace {

std::filesystem::path VarnholdExe() {
  char module[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, module, MAX_PATH);
  return std::filesystem::path(std::string(module, length)).parent_path().parent_path() / "src" /
         "varnhold.exe";
}

// An inheritable handle for kind, or none.
HANDLE Open(StandardHandle kind, const std::filesystem::path& file, bool for_input) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const DWORD access = for_input ? GENERIC_READ : GENERIC_WRITE;
  switch (kind) {
    case StandardHandle::kFile:
      return ::CreateFileA(file.string().c_str(), access, FILE_SHARE_READ, &inherit,
                           for_input ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    case StandardHandle::kNul:
      return ::CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
    case StandardHandle::kClosed:
      break;
  }
  return nullptr;
}

std::string ReadIfThere(const std::filesystem::path& file) {
  return std::filesystem::exists(file) ? AsText(ReadBytes(file)) : std::string();
}

}  // namespace

WindowsRun RunVarnholdExe(const std::filesystem::path& dir, StandardHandle input,
                          StandardHandle output, StandardHandle error) {
  std::error_code ignored;
  std::filesystem::remove(dir / "out.txt", ignored);
  std::filesystem::remove(dir / "err.txt", ignored);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Open(input, dir / "in.txt", true);
  startup.hStdOutput = Open(output, dir / "out.txt", false);
  startup.hStdError = Open(error, dir / "err.txt", false);
  std::string command = "\"" + VarnholdExe().string() + "\"";
  const std::string folder = dir.string();
  PROCESS_INFORMATION process{};
  WindowsRun run;
  if (::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &startup, &process) == 0) {
    ADD_FAILURE() << "cannot start " << command << ": error " << ::GetLastError();
  } else {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    run.exit_code = code;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  if (output == StandardHandle::kFile) run.output = ReadIfThere(dir / "out.txt");
  if (error == StandardHandle::kFile) run.error = ReadIfThere(dir / "err.txt");
  return run;
}

std::string LastLine(const std::string& text) {
  std::string lines = text;
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
  const std::size_t start = lines.rfind('\n');
  return start == std::string::npos ? lines : lines.substr(start + 1);
}

}  // namespace varnhold::testing

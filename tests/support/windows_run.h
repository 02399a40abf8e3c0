// Running this build's varnhold.exe from a Windows test, with standard
// handles of the test's choosing.

#ifndef VARNHOLD_TESTS_SUPPORT_WINDOWS_RUN_H_
#define VARNHOLD_TESTS_SUPPORT_WINDOWS_RUN_H_

#include <cstdint>
#include <filesystem>
#include <string>

namespace varnhold::testing {

// What a standard handle of the run is given.
enum class StandardHandle {
  kFile,    // a file of the run's folder: out.txt for output, err.txt for error
  kNul,     // the NUL device
  kClosed,  // no handle at all
};

struct WindowsRun {
  std::uint32_t exit_code = 0;
  std::string output;  // what reached out.txt (empty when output was not a file)
  std::string error;   // what reached err.txt (empty when error was not a file)
};

// This build's varnhold.exe: src\ beside the tests' own folder.
std::filesystem::path VarnholdExe();

// Runs varnhold.exe in dir and waits for its end.
WindowsRun RunVarnholdExe(const std::filesystem::path& dir,
                          StandardHandle input = StandardHandle::kNul,
                          StandardHandle output = StandardHandle::kFile,
                          StandardHandle error = StandardHandle::kFile);

// Runs program (any path, any characters in it) with arguments in dir,
// standard input from NUL and output and error into files, and waits for
// its end.
WindowsRun RunExe(const std::filesystem::path& program, const std::filesystem::path& dir,
                  const std::wstring& arguments = L"");

// The last line of text, without its line end.
std::string LastLine(const std::string& text);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_WINDOWS_RUN_H_

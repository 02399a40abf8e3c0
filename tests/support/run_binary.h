// Runs the real varnhold (or a companion tool) in a directory, with a chosen
// standard input and output, and collects what a user would see.

#ifndef VARNHOLD_TESTS_SUPPORT_RUN_BINARY_H_
#define VARNHOLD_TESTS_SUPPORT_RUN_BINARY_H_

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/programs_under_test.h"

namespace varnhold::testing {

// The test-only fault shim (tests/fault/), for LD_PRELOAD.
std::string FaultShimLibrary();

// kPipe: a pipe held open until the program ends; stdin_bytes are written
// into it once the output holds stdin_after (at once when that is empty).
enum class StdinKind { kDevNull, kClosed, kBytes, kPipe };
// kUnreadPipe: a pipe that is never read, held open until the program ends,
// so that its console writes wait once the pipe is full. kFile: the file
// stdout_file of dir, made empty first as a shell's > makes it.
enum class StdoutKind { kPipe, kDevFull, kClosed, kClosedPipe, kUnreadPipe, kFile };

struct RunOptions {
  std::filesystem::path dir;
  StdinKind stdin_kind = StdinKind::kDevNull;
  std::string stdin_bytes;  // for kBytes: given as a regular file, all readable at once
  std::string stdin_after;  // for kPipe: the output text that the bytes wait for
  StdoutKind stdout_kind = StdoutKind::kPipe;
  std::string stdout_file;  // for kFile
  std::string program;      // empty: varnhold
  std::vector<std::string> args;
  std::function<void()> in_child;  // runs in the child just before exec
  // For kPipe: once the output holds this text, the reading end is closed,
  // so that later console writes meet a closed pipe.
  std::string close_stdout_after;
  // The output is read only after this long, so that a program writing more
  // than a pipe holds meets a full pipe.
  std::chrono::milliseconds read_delay{0};
  // When not 0: sent to the program once read_delay has passed, before any
  // of its output is read.
  int signal_after_delay = 0;
  std::chrono::seconds timeout{60};
};

struct RunResult {
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

RunResult Run(const RunOptions& options);

// Shorthand: varnhold in dir with standard input from /dev/null.
RunResult RunVarnhold(const std::filesystem::path& dir);

// Writes UL_BLANK.DBF into dir with the template tool; returns its bytes' path.
std::filesystem::path WriteTemplate(const std::filesystem::path& dir);

// Installs varnhold as PREFIX/bin/varnhold, and with_template the tool's
// template as PREFIX/share/varnhold/UL_BLANK.DBF, as the package lays them
// out; returns the installed program's path.
std::filesystem::path InstallUnder(const std::filesystem::path& prefix, bool with_template);

// Writes USERLOG.BBS into dir with the sample tool.
void WriteSampleUserLog(const std::filesystem::path& dir, int users,
                        const std::string& content = "realistic", int seed = 1);

// Writes what a run converts into dir: the template, and a realistic
// USERLOG.BBS of users records.
void PrepareRun(const std::filesystem::path& dir, int users);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_RUN_BINARY_H_

// Making sample user logs with the project's own tools.

#include "sample_user_log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// Sample files are made by child programs: each writer here builds an argument list and hands it
// to RunTool, which spawns the tool, waits for it and ends the whole benchmark if it fails, so
// callers get no error to handle. SampleRecords builds on this by having a log written to a
// temporary path, loading it and deleting it.
extern char** environ;

namespace varnhold::bench {
namespace {

// Runs argv[0] with its arguments in dir and exits when it does not end with 0.
void RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::filesystem::path here = std::filesystem::current_path();
  // The spawn call is given no directory, so the child inherits this one. The current directory
  // belongs to the whole process, so no other thread may rely on it until it is restored below.
  std::filesystem::current_path(dir);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  std::filesystem::current_path(here);
  int status = 0;
  // The order counts: pid names a child only if the spawn succeeded, and status means something
  // only once waitpid has returned that pid.
  if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench: %s failed\n", args[0].c_str());
    std::exit(1);
  }
}

}  // namespace

void WriteSampleUserLog(const std::filesystem::path& path, std::uint64_t users,
                        std::string_view content, std::uint64_t seed) {
  RunTool({VARNHOLD_SAMPLE_TOOL, "--users", std::to_string(users), "--seed", std::to_string(seed),
           "--content", std::string(content), "--output", std::filesystem::absolute(path).string()},
          std::filesystem::current_path());
}

void WriteTemplate(const std::filesystem::path& dir) { RunTool({VARNHOLD_TEMPLATE_TOOL}, dir); }

std::vector<UserRecordBytes> SampleRecords(std::uint64_t users, std::string_view content,
                                           std::uint64_t seed) {
  // The process id keeps benchmarks running at the same time apart. Calls within one process reuse
  // the name, so they must not overlap.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("varnhold-bench-" + std::to_string(::getpid()) + ".BBS");
  WriteSampleUserLog(path, users, content, seed);
  std::vector<UserRecordBytes> records(users);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(records.data()),
          static_cast<std::streamsize>(records.size() * sizeof(UserRecordBytes)));
  // A short read leaves zeroed records at the end of the vector, so the byte count is compared:
  // 4096 users need 4096 * 512 = 2097152 bytes.
  const bool whole =
      in.gcount() == static_cast<std::streamsize>(records.size() * sizeof(UserRecordBytes));
  std::filesystem::remove(path);
  if (!whole) {
    std::fprintf(stderr, "bench: the sample user log is short\n");
    std::exit(1);
  }
  return records;
}

}  // namespace varnhold::bench

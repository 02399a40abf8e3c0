// Running a program once and measuring it: wall time from the start of the
// child to its reaping, and its peak resident memory.

#ifndef VARNHOLD_BENCH_TIMED_RUN_H_
#define VARNHOLD_BENCH_TIMED_RUN_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnhold::bench {

enum class Console {
  kDevNull,         // standard input, output and error are /dev/null
  kPseudoTerminal,  // all three are a new pseudo-terminal whose master
                    // this process drains as fast as it can
};

struct TimedRun {
  double seconds = 0;               // wall time
  std::int64_t max_rss_kib = 0;     // wait4's ru_maxrss
  int exit_code = -1;               // -1 when the child did not exit normally
  std::uint64_t console_bytes = 0;  // what the pseudo-terminal received
};

// Runs args[0] with args in dir and waits for it.
TimedRun RunTimed(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  Console console);

}  // namespace varnhold::bench

#endif  // VARNHOLD_BENCH_TIMED_RUN_H_

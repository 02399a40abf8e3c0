// varnhold-run-bench: whole conversions beside the two floors of their file
// work, at three sizes of user log.
//
//   varnhold-run-bench WORK_DIR RESULTS_FILE
//
// For 1000, 32767 and 100000 realistic users it makes a user log and a
// template in WORK_DIR, then, round after round (the first a warm-up that is
// not counted), runs in turn the bulk floor, the record floor (see
// io_floor.cc), varnhold with its console to /dev/null and varnhold on a
// pseudo-terminal. It prints the median, least and greatest wall time of
// each, the ratios of the medians to both floors and the peak resident
// memory, and writes the same lines to RESULTS_FILE. Every program is timed
// from fork to reaping, so each pays for its own process start, and each
// starts with its output file absent and the file system synced.

#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_user_log.h"
#include "timed_run.h"

namespace varnhold::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 1994;
constexpr std::int64_t kHeaderLength = 3969;
constexpr std::int64_t kRecordLength = 836;
// Targets of the conversion at 32767 users (and of memory at every size).
constexpr double kTargetRecordFloorRatio = 1.5;
constexpr std::int64_t kTargetPeakRssKib = 4096;

struct Size {
  std::uint64_t users;
  int rounds;  // counted rounds, after one warm-up
};
constexpr Size kSizes[] = {{1000, 21}, {32767, 9}, {100000, 5}};

enum Variant : std::size_t { kBulkFloor, kRecordFloor, kDevNullRun, kTerminalRun, kVariantCount };
constexpr const char* kVariantNames[kVariantCount] = {
    "bulk floor", "record floor", "varnhold, console /dev/null", "varnhold, console on a pty"};

struct Figures {
  std::vector<double> seconds;
  std::int64_t peak_rss_kib = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(" \t", colon + 1));
    }
  }
  return "unknown";
}

std::string FileSystemName(const fs::path& dir) {
  struct statfs st {};
  if (::statfs(dir.c_str(), &st) != 0) return "unknown";
  const struct {
    unsigned long magic;
    const char* name;
  } kNames[] = {{0xEF53, "ext4"},      {0x01021994, "tmpfs"},     {0x58465342, "xfs"},
                {0x9123683E, "btrfs"}, {0x794C7630, "overlayfs"}, {0x6969, "nfs"}};
  for (const auto& entry : kNames) {
    if (static_cast<unsigned long>(st.f_type) == entry.magic) return entry.name;
  }
  char hex[32];
  std::snprintf(hex, sizeof(hex), "type %#lx", static_cast<unsigned long>(st.f_type));
  return hex;
}

class Report {
 public:
  explicit Report(const fs::path& path) : file_(std::fopen(path.c_str(), "w")) {
    if (file_ == nullptr) {
      std::perror(path.c_str());
      std::exit(1);
    }
  }
  ~Report() { std::fclose(file_); }

  template <typename... Args>
  void Line(const char* format, Args... args) {
    std::printf(format, args...);
    std::fprintf(file_, format, args...);
    std::fflush(stdout);
  }

 private:
  std::FILE* file_;
};

TimedRun RunVariant(Variant variant, const fs::path& dir) {
  switch (variant) {
    case kBulkFloor:
      return RunTimed({VARNHOLD_FLOOR_TOOL, "bulk", "USERLOG.BBS", "FLOOR.DBF"}, dir,
                      Console::kDevNull);
    case kRecordFloor:
      return RunTimed({VARNHOLD_FLOOR_TOOL, "record", "USERLOG.BBS", "FLOOR.DBF"}, dir,
                      Console::kDevNull);
    case kDevNullRun:
      return RunTimed({VARNHOLD_BINARY}, dir, Console::kDevNull);
    default:
      return RunTimed({VARNHOLD_BINARY}, dir, Console::kPseudoTerminal);
  }
}

// Runs every variant over the rounds; exits when a run fails or leaves a
// table of the wrong size.
std::array<Figures, kVariantCount> Measure(const Size& size, const fs::path& dir) {
  std::array<Figures, kVariantCount> figures;
  const auto table_size = static_cast<std::uintmax_t>(
      kHeaderLength + kRecordLength * static_cast<std::int64_t>(size.users));
  for (int round = 0; round <= size.rounds; ++round) {
    for (std::size_t v = 0; v < kVariantCount; ++v) {
      const auto variant = static_cast<Variant>(v);
      const fs::path table = dir / (variant <= kRecordFloor ? "FLOOR.DBF" : "USERLOG.DBF");
      // Every run starts alike: no table to cut, no dirty pages being written
      // back from the run before.
      fs::remove(table);
      ::sync();
      const TimedRun run = RunVariant(variant, dir);
      if (run.exit_code != 0 || fs::file_size(table) != table_size) {
        std::fprintf(stderr, "bench: %s at %llu users failed (exit code %d)\n", kVariantNames[v],
                     static_cast<unsigned long long>(size.users), run.exit_code);
        std::exit(1);
      }
      if (round == 0) continue;  // the warm-up
      figures[v].seconds.push_back(run.seconds);
      figures[v].peak_rss_kib = std::max(figures[v].peak_rss_kib, run.max_rss_kib);
    }
  }
  return figures;
}

}  // namespace
}  // namespace varnhold::bench

int main(int argc, char** argv) {
  using namespace varnhold::bench;
  if (argc != 3) {
    std::fputs("usage: varnhold-run-bench WORK_DIR RESULTS_FILE\n", stderr);
    return 2;
  }
  const fs::path work = fs::absolute(argv[1]);
  fs::create_directories(work);
  Report report(argv[2]);

  report.Line("Whole runs (varnhold-run-bench)\n");
  report.Line("machine: %ld cores online, %s; work directory on %s\n",
              ::sysconf(_SC_NPROCESSORS_ONLN), CpuModel().c_str(), FileSystemName(work).c_str());
  report.Line(
      "realistic user logs (varnhold-sample, seed %llu); wall time of each run from fork to "
      "reaping;\n",
      static_cast<unsigned long long>(kSeed));
  report.Line("ratios are of medians; peak RSS is the largest ru_maxrss of the counted runs\n\n");
  report.Line("%7s  %-28s %5s %10s %10s %10s %8s %8s %9s\n", "users", "run", "runs", "median ms",
              "min ms", "max ms", "x bulk", "x record", "RSS KiB");

  bool met = true;
  for (const Size& size : kSizes) {
    const fs::path dir = work / std::to_string(size.users);
    fs::create_directories(dir);
    WriteTemplate(dir);
    WriteSampleUserLog(dir / "USERLOG.BBS", size.users, "realistic", kSeed);
    const std::array<Figures, kVariantCount> figures = Measure(size, dir);
    const double bulk = Median(figures[kBulkFloor].seconds);
    const double record = Median(figures[kRecordFloor].seconds);
    for (std::size_t v = 0; v < kVariantCount; ++v) {
      const Figures& f = figures[v];
      const double median = Median(f.seconds);
      report.Line("%7llu  %-28s %5zu %10.2f %10.2f %10.2f %8.2f %8.2f %9lld\n",
                  static_cast<unsigned long long>(size.users), kVariantNames[v], f.seconds.size(),
                  median * 1e3, *std::min_element(f.seconds.begin(), f.seconds.end()) * 1e3,
                  *std::max_element(f.seconds.begin(), f.seconds.end()) * 1e3, median / bulk,
                  median / record, static_cast<long long>(f.peak_rss_kib));
    }
    report.Line("\n");
    for (const std::size_t v : {kDevNullRun, kTerminalRun}) {
      if (figures[v].peak_rss_kib > kTargetPeakRssKib) met = false;
    }
    if (size.users == 32767 &&
        Median(figures[kDevNullRun].seconds) > kTargetRecordFloorRatio * record) {
      met = false;
    }
    fs::remove(dir / "USERLOG.DBF");
    fs::remove(dir / "FLOOR.DBF");
  }
  report.Line(
      "targets (console /dev/null at 32767 users <= %.1f x record floor; peak RSS <= %lld KiB): "
      "%s\n",
      kTargetRecordFloorRatio, static_cast<long long>(kTargetPeakRssKib), met ? "met" : "NOT met");
  return 0;
}

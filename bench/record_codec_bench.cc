// Decoding plus encoding one user record: DecodeUserRecord, then
// FillOutputRecord (EncodeUserRecord without its write and progress), on
// realistic and on random records, in nanoseconds per record. Every
// benchmark also counts the heap allocations its loop made and fails when
// there is any: the per-record path must not touch the heap.
//
// No keyboard is set up here, so the abort key test in the decoder costs
// what it costs in a run whose standard input has ended.
//
// At the end it gives the median of DecodeAndEncode on every kind of
// record in one line, on standard output and, given --target_out=FILE
// (before the library's own options), in FILE.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "counting_allocator.h"
#include "sample_user_log.h"
#include "table/output_record.h"
#include "table/output_record_encoder.h"
#include "userlog/user_record.h"
#include "userlog/user_record_decoder.h"

namespace varnhold::bench {
namespace {

static_assert(sizeof(UserRecordBytes) == kUserRecordSize);

// Enough distinct records that branch predictors cannot learn one of them.
constexpr std::uint64_t kSampleUsers = 4096;
constexpr std::uint64_t kSampleSeed = 1994;

// The record into UserLogRecord, as the read puts it there: a plain copy of
// 512 bytes, 16 at a time. (A struct assignment compiles here to a string
// move, whose start-up costs more than the copy itself on a copy this
// short. What the read's own copy costs is in the run benchmark, whose
// record floor makes the same reads.)
inline void TakeRecord(const UserRecordBytes& record) {
  using Block = unsigned char __attribute__((vector_size(16)));
#pragma GCC unroll 32
  for (std::size_t i = 0; i < kUserRecordSize; i += sizeof(Block)) {
    Block block;
    std::memcpy(&block, record.data() + i, sizeof(Block));
    std::memcpy(UserLogRecord.data() + i, &block, sizeof(Block));
  }
}

enum class Steps { kCopyOnly, kDecode, kEncode, kDecodeAndEncode };

// Each iteration takes the next sample record into UserLogRecord, as the
// read does, and runs the steps on it. kCopyOnly measures that copy alone.
void RecordLoop(benchmark::State& state, const std::vector<UserRecordBytes>& records, Steps steps) {
  std::size_t next = 0;
  if (steps == Steps::kEncode) {
    UserLogRecord = records[0];
    DecodeUserRecord();
  }
  const std::uint64_t allocations_before = HeapAllocationCount();
  for (auto _ : state) {
    TakeRecord(records[next]);
    if (++next == records.size()) next = 0;
    benchmark::ClobberMemory();
    if (steps == Steps::kDecode || steps == Steps::kDecodeAndEncode) DecodeUserRecord();
    if (steps == Steps::kEncode || steps == Steps::kDecodeAndEncode) FillOutputRecord();
    benchmark::DoNotOptimize(OutputRecord.data());
    benchmark::ClobberMemory();
  }
  const std::uint64_t allocations = HeapAllocationCount() - allocations_before;
  state.counters["heap_allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  if (allocations != 0) state.SkipWithError("the per-record path allocated on the heap");
}

// Beside the mean and median of repeated runs, as for the whole runs: the
// least and the greatest, since a shared machine only ever adds time.
double Least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}
double Greatest(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// Decoding plus encoding one record, on every kind of record, by median.
constexpr std::string_view kTargetCase = "DecodeAndEncode/";

// The console report as usual, with the median of each DecodeAndEncode case
// kept (or its one run's time, when it runs once), in the order of the cases.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      const std::string& name = run.run_name.function_name;
      const bool median =
          run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
      if (median && !run.error_occurred && name.starts_with(kTargetCase)) {
        medians_.emplace_back(
            name.substr(kTargetCase.size()),
            run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(reports);
  }

  // The medians taken, or "not measured" when a kind of record has none,
  // as when a filter leaves the case out.
  std::string Summary(std::size_t kinds) const {
    std::string figures;
    for (const auto& [kind, nanoseconds] : medians_) {
      figures += (figures.empty() ? "" : ", ") + kind + " " +
                 std::to_string(static_cast<long long>(nanoseconds + 0.5)) + " ns";
    }
    return "decoding plus encoding one record (median): " +
           (medians_.size() != kinds ? std::string("not measured") : figures) + "\n";
  }

 private:
  std::vector<std::pair<std::string, double>> medians_;
};

}  // namespace
}  // namespace varnhold::bench

int main(int argc, char** argv) {
  using namespace varnhold::bench;
  // A zero count means something only if the count sees allocations at all.
  const std::uint64_t count_before = HeapAllocationCount();
  ::operator delete(::operator new(1));  // a call, which unlike a new-expression cannot be elided
  if (HeapAllocationCount() != count_before + 1) {
    std::fputs("varnhold-record-bench: the counting allocator is not in use\n", stderr);
    return 1;
  }
  // Our own option first, out of the library's way.
  const char* target_out = nullptr;
  constexpr std::string_view kTargetOut = "--target_out=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(kTargetOut)) {
    target_out = argv[1] + kTargetOut.size();
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  static const std::vector<varnhold::UserRecordBytes> realistic =
      SampleRecords(kSampleUsers, "realistic", kSampleSeed);
  static const std::vector<varnhold::UserRecordBytes> random =
      SampleRecords(kSampleUsers, "random", kSampleSeed);

  const struct {
    std::string_view name;
    Steps steps;
  } kStepCases[] = {{"DecodeAndEncode", Steps::kDecodeAndEncode},
                    {"DecodeOnly", Steps::kDecode},
                    {"EncodeOnly", Steps::kEncode},
                    {"CopyRecordOnly", Steps::kCopyOnly}};
  const struct {
    std::string_view kind;
    const std::vector<varnhold::UserRecordBytes>* records;
  } kSamples[] = {{"realistic", &realistic}, {"random", &random}};
  for (const auto& step_case : kStepCases) {
    for (const auto& sample_case : kSamples) {
      const std::string name = std::string(step_case.name) + "/" + std::string(sample_case.kind);
      const Steps steps = step_case.steps;
      const std::vector<varnhold::UserRecordBytes>* const sample = sample_case.records;
      benchmark::RegisterBenchmark(
          name.c_str(),
          [sample, steps](benchmark::State& state) { RecordLoop(state, *sample, steps); })
          ->ComputeStatistics("min", Least)
          ->ComputeStatistics("max", Greatest);
    }
  }
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::string summary = reporter.Summary(std::size(kSamples));
  std::fputs(summary.c_str(), stdout);
  if (target_out != nullptr) {
    std::FILE* const file = std::fopen(target_out, "w");
    const bool written = file != nullptr && std::fputs(summary.c_str(), file) >= 0;
    if (file == nullptr || std::fclose(file) != 0 || !written) {
      std::perror(target_out);
      return 1;
    }
  }
  return 0;
}

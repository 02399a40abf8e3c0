// Synthetic user logs for the benchmarks, made by the varnhold-sample tool
// so that the benchmarks convert the same kind of records as the demo.

#ifndef VARNHOLD_BENCH_SAMPLE_USER_LOG_H_
#define VARNHOLD_BENCH_SAMPLE_USER_LOG_H_

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "userlog/user_record.h"

namespace varnhold::bench {

// Runs varnhold-sample to write path with users records of the given
// content ("realistic" or "random") and seed. Exits the program with a
// message when the tool fails.
void WriteSampleUserLog(const std::filesystem::path& path, std::uint64_t users,
                        std::string_view content, std::uint64_t seed);

// Runs varnhold-template in dir, which writes UL_BLANK.DBF there.
void WriteTemplate(const std::filesystem::path& dir);

// The records of a user log made as WriteSampleUserLog makes it, read back
// into memory (the file is made in a temporary place and removed).
std::vector<UserRecordBytes> SampleRecords(std::uint64_t users, std::string_view content,
                                           std::uint64_t seed);

}  // namespace varnhold::bench

#endif  // VARNHOLD_BENCH_SAMPLE_USER_LOG_H_

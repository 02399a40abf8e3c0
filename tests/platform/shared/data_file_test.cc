// The end-of-file test of a file read record by record, also when the file
// grows while it is read.

#include "platform/data_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <span>

#include "support/temp_dir.h"

namespace varnhold {
namespace {

void AppendZeros(const std::filesystem::path& path, std::size_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  for (std::size_t i = 0; i < count; ++i) out.put('\0');
}

// The end-of-file test's answer; a failure reads as code + 1000.
int AtEnd(DataFile& file) {
  bool at_end = false;
  const IoCode code = AtEndOfFile(file, at_end);
  return code != 0 ? 1000 + code : at_end;
}

TEST(DataFile, EndOfFileFollowsThePositionAndTheSize) {
  // Size of the file, then for each read: at end before it, result of the read.
  const struct {
    std::size_t size;
    std::array<bool, 3> at_end_before_read;
    std::array<std::uint16_t, 3> read_result;
    bool at_end_after;
  } cases[] = {
      {0, {true, true, true}, {100, 100, 100}, true},
      {512, {false, true, true}, {0, 100, 100}, true},
      {1024, {false, false, true}, {0, 0, 100}, true},
      {1000, {false, false, true}, {0, 100, 100}, true},  // the short read takes the rest
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    AppendZeros(dir / "LOG.BBS", c.size);
    std::filesystem::current_path(dir.path());
    DataFile file;
    ASSERT_EQ(OpenExistingFile(file, "LOG.BBS", 512, FileAccess::kReadOnly).code, 0) << c.size;
    std::array<std::byte, 512> record;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(AtEnd(file), c.at_end_before_read[i]) << c.size << " read " << i;
      EXPECT_EQ(ReadRecords(file, record), c.read_result[i]) << c.size << " read " << i;
    }
    EXPECT_EQ(AtEnd(file), c.at_end_after) << c.size;
    EXPECT_EQ(CloseFile(file), 0);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
  }
}

TEST(DataFile, EndOfFileSeesAFileThatGrewAfterItsEndWasSeen) {
  testing::TempDir dir;
  AppendZeros(dir / "LOG.BBS", 512);
  std::filesystem::current_path(dir.path());
  DataFile file;
  ASSERT_EQ(OpenExistingFile(file, "LOG.BBS", 512, FileAccess::kReadOnly).code, 0);
  std::array<std::byte, 512> record;
  ASSERT_EQ(ReadRecords(file, record), 0);
  EXPECT_EQ(AtEnd(file), 1);
  AppendZeros(dir / "LOG.BBS", 1024);
  EXPECT_EQ(AtEnd(file), 0);
  EXPECT_EQ(ReadRecords(file, record), 0);
  EXPECT_EQ(AtEnd(file), 0);
  EXPECT_EQ(ReadRecords(file, record), 0);
  EXPECT_EQ(AtEnd(file), 1);
  EXPECT_EQ(CloseFile(file), 0);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
}

TEST(DataFile, EndOfFileOfAClosedFileFailsWithCode103) {
  DataFile file;
  EXPECT_EQ(AtEnd(file), 1000 + kIoNotOpen);
  bool at_end = false;
  EXPECT_EQ(AtEndOfFile(file, at_end), kIoNotOpen);
  EXPECT_TRUE(at_end);
}

}  // namespace
}  // namespace varnhold

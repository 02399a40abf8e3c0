// Table soundness and the screens of a run.

#include "support/table_check.h"

#include "support/screen.h"

namespace varnhold::testing {
namespace {

// Puts the low byte first, so the bytes 0x81 0x0F read as 0x0F81, which is 3969. Both reads go
// through at(), which throws past the end.
std::uint16_t U16At(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

}  // namespace

::testing::AssertionResult IsValidTable(const Bytes& table, std::uint32_t records) {
  const std::size_t want_size = kTableHeaderBytes + kTableRecordBytes * records;
  // This check comes first because the reads below index by fixed offsets and by records; a
  // matching size keeps them all inside the table.
  if (table.size() != want_size) {
    return ::testing::AssertionFailure()
           << "size " << table.size() << ", want " << want_size << " for " << records << " records";
  }
  if (U32At(table, 4) != records) {
    return ::testing::AssertionFailure()
           << "record count " << U32At(table, 4) << ", want " << records;
  }
  if (U16At(table, 8) != kTableHeaderBytes || U16At(table, 10) != kTableRecordBytes) {
    return ::testing::AssertionFailure()
           << "header length " << U16At(table, 8) << ", record length " << U16At(table, 10);
  }
  // The terminator is the last header byte, at offset 3968, directly before the first record.
  if (table[kTableHeaderBytes - 1] != 0x0D)
    return ::testing::AssertionFailure() << "no header terminator";
  for (std::uint32_t r = 0; r < records; ++r) {
    if (table[kTableHeaderBytes + kTableRecordBytes * r] != ' ') {
      return ::testing::AssertionFailure() << "record " << r << " has no blank deletion flag";
    }
  }
  return ::testing::AssertionSuccess();
}

Bytes WithRecordCount(Bytes bytes, std::uint32_t count) {
  if (bytes.size() < 8) return bytes;
  // Stores the count low byte first: 836 (0x0344) becomes 44 03 00 00 at offsets 4 to 7.
  for (std::size_t i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(count >> (8 * i));
  return bytes;
}

std::vector<std::string> ScreenLines(std::string_view output) {
  std::vector<std::string> lines = RenderScreen(output).lines;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string ProgressLine(std::int64_t shown) {
  std::string line(kProgressPrefix);
  if (shown <= 0) return line;
  std::string field = std::to_string(shown);
  // Pads on the right, so 12 becomes "12" and six blanks.
  field.resize(8, ' ');
  return line + field;
}

std::vector<std::string> AppendingScreen(std::int64_t users, std::int64_t shown) {
  return {std::string(kBannerLine),
          "",
          "There are " + std::to_string(users) + " users in the TBBS userlog file",
          "",
          std::string(kConvertingLine),
          ProgressLine(shown)};
}

// Searches from the bottom up, so error lines below the progress line are passed over and the
// lowest progress line decides.
std::int64_t ShownProgress(const std::vector<std::string>& screen) {
  for (auto line = screen.rbegin(); line != screen.rend(); ++line) {
    if (line->rfind(kProgressPrefix, 0) != 0) continue;
    const std::string field = line->substr(kProgressPrefix.size());
    // A bare prefix, as ProgressLine gives for 0, counts as 0; std::stoll would throw on a blank
    // field. Otherwise it stops at the padding, so "12" followed by blanks gives 12.
    if (field.find_first_not_of(' ') == std::string::npos) return 0;
    return std::stoll(field);
  }
  return -1;
}

}  // namespace varnhold::testing

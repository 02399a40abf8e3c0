// The column table against the record layout it describes, and each
// column's stated source against what the decoder reads.

#include "table/column_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "table/output_record.h"
#include "table/output_record_encoder.h"
#include "userlog/user_record.h"
#include "userlog/user_record_decoder.h"

namespace varnhold {
namespace {

TEST(ColumnLayout, TypesCountsAndRulesAgree) {
  int c = 0, d = 0, n = 0, l = 0;
  for (const Column& column : kColumns) {
    switch (column.type) {
      case 'C':
        ++c;
        EXPECT_TRUE(std::holds_alternative<TextRule>(column.rule)) << column.name;
        break;
      case 'D':
        ++d;
        EXPECT_EQ(column.width, 8) << column.name;
        EXPECT_TRUE(std::holds_alternative<TextRule>(column.rule));
        break;
      case 'N':
        ++n;
        EXPECT_TRUE(std::holds_alternative<NumberRule>(column.rule)) << column.name;
        break;
      case 'L':
        ++l;
        EXPECT_EQ(column.width, 1) << column.name;
        EXPECT_TRUE(std::holds_alternative<FlagRule>(column.rule));
        break;
      default:
        ADD_FAILURE() << "type " << column.type;
    }
  }
  EXPECT_EQ(c, 28);
  EXPECT_EQ(d, 12);
  EXPECT_EQ(n, 68);
  EXPECT_EQ(l, 15);
}

TEST(ColumnLayout, NamesAreUniqueUpperCaseAndFitADescriptor) {
  std::set<std::string_view> names;
  for (const Column& column : kColumns) {
    EXPECT_TRUE(names.insert(column.name).second) << column.name;
    EXPECT_LE(column.name.size(), 10u) << column.name;
    EXPECT_TRUE(column.name[0] >= 'A' && column.name[0] <= 'Z') << column.name;
    for (char ch : column.name) {
      EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_') << column.name;
    }
  }
}

TEST(ColumnLayout, LandmarkColumnsStandWhereTheRecordLayoutPutsThem) {
  const struct {
    std::size_t number;
    int offset, width;
    char type;
  } cases[] = {{1, 1, 30, 'C'},    {5, 99, 3, 'N'},   {14, 128, 6, 'C'},  {16, 139, 1, 'N'},
               {26, 155, 8, 'D'},  {45, 271, 4, 'C'}, {46, 275, 8, 'C'},  {50, 304, 10, 'N'},
               {65, 384, 64, 'C'}, {72, 464, 1, 'N'}, {74, 466, 1, 'L'},  {80, 492, 30, 'C'},
               {87, 702, 5, 'N'},  {88, 707, 2, 'N'}, {122, 826, 2, 'N'}, {123, 828, 8, 'D'}};
  for (const auto& c : cases) {
    const Column& column = kColumns[c.number - 1];
    EXPECT_EQ(column.offset, c.offset) << c.number;
    EXPECT_EQ(column.width, c.width) << c.number;
    EXPECT_EQ(column.type, c.type) << c.number;
  }
}

// The record bytes a column's source names: "byte N" or "bytes A-B", and
// more places after ", " ("bytes 64-66, 130-132"); what follows them
// (", bit 0", ", text 2", ": month, day, year", " (again)") says how they
// are read.
std::set<int> SourceBytes(std::string_view source) {
  std::set<int> bytes;
  const std::size_t space = source.find(' ');
  if (space == std::string_view::npos) return bytes;
  std::size_t at = space + 1;
  const auto number = [&] {
    int value = 0;
    while (at < source.size() && source[at] >= '0' && source[at] <= '9')
      value = value * 10 + (source[at++] - '0');
    return value;
  };
  while (true) {
    const int first = number();
    int last = first;
    if (at < source.size() && source[at] == '-') {
      ++at;
      last = number();
    }
    for (int b = first; b <= last; ++b) bytes.insert(b);
    if (source.substr(at, 2) != ", " || at + 2 >= source.size() || source[at + 2] < '0' ||
        source[at + 2] > '9')
      break;
    at += 2;
  }
  return bytes;
}

TEST(ColumnLayout, SourceBytesAreReadAsTheyAreWritten) {
  const struct {
    std::string_view source;
    std::set<int> bytes;
  } cases[] = {{"byte 58", {58}},
               {"bytes 67-68 (again)", {67, 68}},
               {"byte 242, bits 0-1", {242}},
               {"bytes 124-127, 159-161, 241", {124, 125, 126, 127, 159, 160, 161, 241}},
               {"bytes 74-76: month, day, year", {74, 75, 76}}};
  for (const auto& c : cases) EXPECT_EQ(SourceBytes(c.source), c.bytes) << c.source;
}

std::string EncodedRecord() {
  DecodeUserRecord();
  FillOutputRecord();
  return std::string(OutputRecord.begin(), OutputRecord.end());
}

// Each column changes only when a byte its source names changes, and some
// such byte changes it: records of several kinds, each byte of each altered
// in several ways, decoded and encoded.
TEST(ColumnLayout, SourceNamesTheBytesTheColumnIsMadeOf) {
  std::vector<UserRecordBytes> bases(4);
  bases[0].fill(0);
  bases[1].fill('A');
  for (std::size_t i = 0; i < kUserRecordSize; ++i) {
    bases[2][i] = static_cast<std::uint8_t>(i * 131 + 7);
    bases[3][i] = i % 11 == 10 ? 0 : static_cast<std::uint8_t>('a' + i % 26);
  }
  std::vector<std::set<int>> stated;
  for (const Column& column : kColumns) stated.push_back(SourceBytes(column.source));
  std::vector<bool> changed(kColumns.size(), false);
  for (const UserRecordBytes& base : bases) {
    UserLogRecord = base;
    const std::string before = EncodedRecord();
    for (int b = 0; b < static_cast<int>(kUserRecordSize); ++b) {
      for (const int change : {0xFF, 0x01, 0x80, 0x10}) {
        UserLogRecord = base;
        std::uint8_t& byte = UserLogRecord[static_cast<std::size_t>(b)];
        byte = static_cast<std::uint8_t>(byte ^ change);
        const std::string after = EncodedRecord();
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
          const auto offset = static_cast<std::size_t>(kColumns[k].offset);
          if (before.compare(offset, kColumns[k].width, after, offset, kColumns[k].width) == 0)
            continue;
          changed[k] = true;
          ASSERT_TRUE(stated[k].contains(b))
              << kColumns[k].name << " (" << kColumns[k].source << ") changed with byte " << b;
        }
      }
    }
  }
  for (std::size_t k = 0; k < kColumns.size(); ++k)
    EXPECT_TRUE(changed[k]) << kColumns[k].name << " changed with none of its bytes";
}

}  // namespace
}  // namespace varnhold

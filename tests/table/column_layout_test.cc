// The column table against the record layout it describes, and each
// column's source against the bits the decoder reads.

#include "table/column_layout.h"

#include <gtest/gtest.h>

#include <bitset>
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

std::string EncodedRecord() {
  DecodeUserRecord();
  FillOutputRecord();
  return std::string(OutputRecord.begin(), OutputRecord.end());
}

// A record of letters, with NULs in every text area a column names: in each,
// `empty` NULs first, then a text of `first` letters, then texts of 30
// letters (the width of every column that shows a text after an area's
// first) one NUL apart, up to the area's end. A flipped bit leaves a letter
// a character other than NUL, and texts one after the other differ.
UserRecordBytes TextRecord(std::size_t empty, std::size_t first) {
  UserRecordBytes record;
  for (std::size_t i = 0; i < record.size(); ++i)
    record[i] = static_cast<std::uint8_t>('a' + i % 26);
  for (const Column& column : kColumns) {
    if (column.source.reading != SourceReading::kText) continue;
    const auto area_first = static_cast<std::size_t>(column.source.runs[0].first);
    const auto area_last = static_cast<std::size_t>(column.source.runs[0].last);
    for (std::size_t i = 0; i < empty; ++i) record[area_first + i] = 0;
    for (std::size_t nul = area_first + empty + first; nul <= area_last; nul += 31) record[nul] = 0;
  }
  return record;
}

// Whether a change of byte `byte` can show in the column at all. A text is
// cut to its column's width, and the first text of an area begins at the
// area's first byte, so it never reaches the bytes after the first `width`
// of the area. Any other byte the source names can.
bool CanShow(const Column& column, int byte) {
  const ColumnSource& source = column.source;
  return source.reading != SourceReading::kText || source.text != 1 ||
         byte < source.runs[0].first + column.width;
}

// Every bit of the record flipped, one at a time, in records of several kinds;
// each time the record is decoded and encoded and each column compared with
// the base record's. A column changes only with a bit its source names, and
// every bit its source names changes it in at least one of the records, where
// it can show at all; so every column changes with some bit it names. In a
// single record a named bit may change nothing (a text byte after the text's
// end, a digit a number column cuts off): hence the records of texts. Text n
// of an area (n > 1) starts at the area's first byte + (n - 1) + 30j in one of
// them for every j that keeps it in the area: each byte past the area's first
// n - 1 is among the first 30 characters of text n in one record, and those
// first n - 1 bytes are its NULs in another.
TEST(ColumnLayout, EachColumnChangesWithTheBitsItsSourceNamesAndNoOthers) {
  std::vector<UserRecordBytes> bases(3);
  bases[0].fill(0);
  bases[1].fill(0xFF);
  for (std::size_t i = 0; i < kUserRecordSize; ++i)
    bases[2][i] = static_cast<std::uint8_t>(i * 131 + 7);
  for (std::size_t empty = 1; empty <= 6; ++empty) bases.push_back(TextRecord(empty, 30));
  for (std::size_t first = 30; first <= 120; first += 30) bases.push_back(TextRecord(0, first));

  constexpr std::size_t kBits = kUserRecordSize * 8;  // bit k of byte b is bit 8b + k
  std::vector<std::bitset<kBits>> changed(kColumnCount);
  for (const UserRecordBytes& base : bases) {
    UserLogRecord = base;
    const std::string before = EncodedRecord();
    for (std::size_t bit = 0; bit < kBits; ++bit) {
      UserLogRecord = base;
      UserLogRecord[bit / 8] = static_cast<std::uint8_t>(UserLogRecord[bit / 8] ^ 1u << bit % 8);
      const std::string after = EncodedRecord();
      for (std::size_t c = 0; c < kColumnCount; ++c) {
        const auto offset = static_cast<std::size_t>(kColumns[c].offset);
        if (before.compare(offset, kColumns[c].width, after, offset, kColumns[c].width) != 0)
          changed[c].set(bit);
      }
    }
  }

  const auto where = [](std::size_t bit) {
    return "bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8);
  };
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    const Column& column = kColumns[c];
    int unnamed = 0, unchanged = 0;
    std::string first_unnamed, first_unchanged;
    for (std::size_t bit = 0; bit < kBits; ++bit) {
      const int b = static_cast<int>(bit / 8);
      const bool named = column.source.Names(b, static_cast<int>(bit % 8));
      if (changed[c][bit] && !named && unnamed++ == 0) first_unnamed = where(bit);
      if (!changed[c][bit] && named && CanShow(column, b) && unchanged++ == 0)
        first_unchanged = where(bit);
    }
    if (unnamed > 0) {
      ADD_FAILURE() << column.name << " changed with " << first_unnamed
                    << ", which its source does not name (" << unnamed << " such bits)";
    }
    if (unchanged > 0) {
      ADD_FAILURE() << column.name << " never changed with " << first_unchanged
                    << ", which its source names (" << unchanged << " such bits)";
    }
  }
}

}  // namespace
}  // namespace varnhold

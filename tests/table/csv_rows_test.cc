// The table's records as CSV rows, value by value as the dBASE readers show
// them, and the header row of the column names.

#include "table/csv_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace varnhold {
namespace {

using Record = std::array<char, kRecordLength>;

// A record of blanks with text placed at offset (offsets as the record
// layout gives them: byte 0 is the deletion flag).
Record RecordWith(std::size_t offset, std::string_view text) {
  Record record;
  record.fill(' ');
  text.copy(record.data() + offset, text.size());
  return record;
}

std::string Row(const Record& record) {
  std::vector<char> out(kMaxCsvRow);
  return std::string(out.data(), CsvRecordRow(record, out));
}

// The fields of one row, as RFC 4180 reads them.
std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (quoted) {
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\r' && row.substr(i) == "\r\n") {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(CsvRows, HeaderRowNamesTheColumnsInOrder) {
  std::vector<char> out(kMaxCsvRow);
  const std::string header(out.data(), CsvHeaderRow(out));
  EXPECT_EQ(header.substr(0, 37), "TEXT0COPY,TEXT0,TEXT0B,TEXT50,BYTE58,");
  const std::string end = ",GRPWORD17,GRPBYTE17,DATE440\r\n";
  EXPECT_EQ(header.substr(header.size() - end.size()), end);
  const std::vector<std::string> names = Fields(header);
  ASSERT_EQ(names.size(), 123u);
  EXPECT_EQ(names[25], "STAMPDATE0");
  EXPECT_EQ(names[64], "TEXT170");
}

TEST(CsvRows, EachValueIsAsTheReadersShowIt) {
  const struct {
    std::size_t offset;  // in the record
    std::string bytes;
    std::size_t column;  // the field, from 0
    std::string value;
  } cases[] = {
      // Texts: trailing blanks and NULs gone, leading ones kept, code page 437.
      {31, "Ann Smith", 1, "Ann Smith"},
      {31, std::string("Bo\0\0 \0", 6), 1, "Bo"},
      {31, std::string("a\0b", 3), 1, std::string("a\0b", 3)},
      {31, "  lead", 1, "  lead"},
      {31, "\x80\x81\xB0\xFF", 1, "\xC3\x87\xC3\xBC\xE2\x96\x91\xC2\xA0"},
      {31, "", 1, ""},
      {384, std::string(64, 'x'), 64, std::string(64, 'x')},
      // Numbers: the digits alone; blanks are no value.
      {99, "  7", 4, "7"},
      {99, "   ", 4, ""},
      {304, "        -1", 49, "-1"},
      {304, "2147483647", 49, "2147483647"},
      // Flags.
      {121, "T", 8, "T"},
      {121, "F", 8, "F"},
      {121, "?", 8, ""},
      // Dates: calendar dates as YYYY-MM-DD, one never set empty, others as they stand.
      {155, "19940409", 25, "1994-04-09"},
      {155, "19960229", 25, "1996-02-29"},
      {155, "19000000", 25, ""},
      {155, "        ", 25, ""},
      {155, "19000229", 25, "19000229"},  // 1900 was no leap year
      {155, "19991399", 25, "19991399"},
      {155, "19940431", 25, "19940431"},
      {828, "19991231", 122, "1999-12-31"},
      // Flag texts and times are texts.
      {102, "X.X.X.X.", 5, "X.X.X.X."},
      {163, "0959", 26, "0959"},
  };
  for (const auto& c : cases) {
    const std::string row = Row(RecordWith(c.offset, c.bytes));
    EXPECT_EQ(row.substr(row.size() - 2), "\r\n");
    const std::vector<std::string> fields = Fields(row);
    ASSERT_EQ(fields.size(), 123u) << c.offset;
    EXPECT_EQ(fields[c.column], c.value) << c.offset << " " << c.bytes;
  }
}

TEST(CsvRows, CommasQuotesAndLineEndsAreQuotedTheQuotesDoubled) {
  const struct {
    std::string text;
    std::string field;  // as written in the row
  } cases[] = {
      {"Smith, Ann", "\"Smith, Ann\""},
      {"Ann \"Bo\"", "\"Ann \"\"Bo\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"a\nb", "\"a\nb\""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    // TEXT0COPY, the first field, is empty: TEXT0 follows the first comma.
    const std::string row = Row(RecordWith(31, c.text));
    EXPECT_EQ(row.substr(1, c.field.size() + 1), c.field + ",") << c.text;
    EXPECT_EQ(Fields(row)[1], c.text) << c.text;
  }
}

TEST(CsvRows, TheLongestRowsFitTheirBound) {
  // Every byte three bytes long in UTF-8, and every byte a double quote.
  for (const char fill : {'\xDB', '"'}) {
    Record record;
    record.fill(fill);
    const std::string row = Row(record);
    EXPECT_LE(row.size(), kMaxCsvRow) << int{fill};
    EXPECT_EQ(Fields(row).size(), 123u) << int{fill};
  }
}

}  // namespace
}  // namespace varnhold

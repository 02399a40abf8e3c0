// The primitives that read the user record and split its texts.

#include "userlog/field_extraction.h"

#include <gtest/gtest.h>

#include <string>

#include "userlog/user_record.h"

namespace varnhold {
namespace {

// Checks the functions that read fields from the global UserLogRecord by byte offset, and
// TextArea, which splits a text at its NULs. A test puts bytes at an offset and reads them back
// through the function for that field. SetUp zeroes the record before each test, so bytes left by
// an earlier one cannot leak in.
class FieldExtraction : public ::testing::Test {
 protected:
  void SetUp() override { UserLogRecord.fill(0); }
  static void Put(int offset, std::initializer_list<int> bytes) {
    for (int b : bytes)
      UserLogRecord[static_cast<std::size_t>(offset++)] = static_cast<std::uint8_t>(b);
  }
};

TEST_F(FieldExtraction, RangeTextTakesEveryByteOfTheRangeNulIncluded) {
  Put(10, {'A', 0, 'B'});
  // Both offsets are inclusive, so 10 to 12 gives three bytes, and a range whose end lies before
  // its start is empty.
  EXPECT_EQ(RangeText(10, 12), std::string("A\0B", 3));
  EXPECT_EQ(RangeText(10, 10), "A");
  EXPECT_TRUE(RangeText(12, 10).empty());
  for (int i = 256; i <= 383; ++i)
    UserLogRecord[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const auto all = RangeText(256, 383);
  ASSERT_EQ(all.size(), 128u);
  EXPECT_EQ(static_cast<std::uint8_t>(all[127]), 383 & 0xFF);
}

TEST_F(FieldExtraction, TextAreaTakesNulSeparatedTextsInOrder) {
  // Two NULs in a row enclose an empty text. A used-up area also gives empty texts, so the caller
  // cannot tell the two apart from the result.
  TextArea area(std::string_view("AB\0\0CD", 6));
  EXPECT_EQ(area.NextToken(), "AB");
  EXPECT_EQ(area.NextToken(), "");
  EXPECT_EQ(area.NextToken(), "CD");
  EXPECT_EQ(area.NextToken(), "");
  EXPECT_EQ(area.NextToken(), "");
}

TEST_F(FieldExtraction, TextAreaCutsTo64ButRemovesTheWholeToken) {
  // The NUL is added as a counted string because a literal starting with one would append nothing.
  const std::string text = std::string(100, 'x') + std::string(1, '\0') + "next";
  TextArea area(text);
  // The 36 characters beyond the 64 are dropped with their NUL, so the next call starts at "next"
  // and not at the leftover.
  EXPECT_EQ(area.NextToken(), std::string(64, 'x'));
  EXPECT_EQ(area.NextToken(), "next");
  EXPECT_EQ(area.NextToken(), "");
  TextArea no_nul("no nul here");
  EXPECT_EQ(no_nul.NextToken(), "no nul here");
  EXPECT_EQ(no_nul.NextToken(), "");
}

// 0xA5 is 1010 0101 in binary and reads as X.X..X.X, from the highest bit to the lowest.
TEST_F(FieldExtraction, FlagTextShowsBit7First) {
  const struct {
    int byte;
    const char* text;
  } cases[] = {
      {0, "........"}, {255, "XXXXXXXX"}, {1, ".......X"}, {128, "X......."}, {0xA5, "X.X..X.X"}};
  for (const auto& c : cases) {
    Put(59, {c.byte});
    EXPECT_EQ(FlagText(59).view(), c.text) << c.byte;
  }
  // BitChar takes a masked bit without shifting it down, so 4 counts as set just as 1 would.
  EXPECT_EQ(BitChar(0), '.');
  EXPECT_EQ(BitChar(4), 'X');
}

// The same bytes show the difference in sign: four of 0xFF give 65535 as a word, which is
// unsigned, and -1 as a long, which is signed.
TEST_F(FieldExtraction, IntegersAreLittleEndian) {
  const struct {
    std::initializer_list<int> bytes;
    std::int64_t word, long_value;
  } cases[] = {
      {{0x34, 0x12, 0, 0}, 0x1234, 0x1234},          {{0xFF, 0xFF, 0xFF, 0xFF}, 65535, -1},
      {{0x00, 0x80, 0x00, 0x00}, 0x8000, 32768},     {{0x00, 0x00, 0x00, 0x80}, 0, -2147483648LL},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 65535, 2147483647}, {{0x01, 0x02, 0x03, 0x04}, 0x0201, 0x04030201},
  };
  for (const auto& c : cases) {
    Put(135, c.bytes);
    EXPECT_EQ(RecordWord(135), c.word);
    EXPECT_EQ(RecordLong(135), c.long_value);
  }
}

// Numbers below 10 get a leading zero, and those from 100 lose their last digit: 250 gives "25".
TEST_F(FieldExtraction, TwoDigitsKeepsTheFirstTwoDigits) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"},   {7, "07"},   {10, "10"},  {99, "99"},
               {100, "10"}, {109, "10"}, {250, "25"}, {255, "25"}};
  for (const auto& c : cases)
    EXPECT_EQ(TwoDigits(static_cast<std::uint8_t>(c.value)).view(), c.text) << c.value;
}

// The century is always "19" and each byte goes through the two-digit rule, so year 100 becomes
// "10" and the date 19100102. Nothing is checked against the calendar: month 13 and day 99 pass
// through.
TEST_F(FieldExtraction, DateIsCenturyYearMonthDayFromMonthDayYearBytes) {
  const struct {
    std::initializer_list<int> bytes;
    const char* text;
  } cases[] = {{{12, 25, 93}, "19931225"},
               {{1, 2, 100}, "19100102"},
               {{0, 0, 0}, "19000000"},
               {{13, 99, 5}, "19051399"},
               {{255, 255, 255}, "19252525"}};
  for (const auto& c : cases) {
    Put(243, c.bytes);
    EXPECT_EQ(DateText(243).view(), c.text);
  }
}

TEST_F(FieldExtraction, TimeIsHourThenMinute) {
  Put(77, {9, 5});
  EXPECT_EQ(TimeText(77).view(), "0905");
  // Minute 199 is cut to "19" by the same two-digit rule.
  Put(77, {23, 199});
  EXPECT_EQ(TimeText(77).view(), "2319");
}

}  // namespace
}  // namespace varnhold

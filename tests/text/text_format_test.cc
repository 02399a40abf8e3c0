// LeftJustify, RightJustify and NumberText.

#include "text/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace varnhold {
namespace {

// One text, width and fill go through both functions; left and right differ only in rows whose
// text is shorter than width, since a cut gives both sides the same start.
struct JustifyCase {
  // A std::string rather than a const char*, so that a row can hold a NUL inside its text.
  std::string text;
  std::uint8_t width;
  char fill;
  std::string left;
  std::string right;
};

TEST(TextFormat, JustifyFitsTextToExactWidthAndCutsKeepingTheStart) {
  const JustifyCase cases[] = {
      {"abc", 5, ' ', "abc  ", "  abc"},
      {"abc", 3, ' ', "abc", "abc"},
      {"abc", 2, ' ', "ab", "ab"},
      {"abc", 0, ' ', "", ""},
      {"", 0, 'x', "", ""},
      {"7", 2, '0', "70", "07"},
      {"12", 2, '0', "12", "12"},
      {"123", 2, '0', "12", "12"},  // not "23": the end is dropped
      {"42", 5, ' ', "42   ", "   42"},
      {"-5", 3, '0', "-50", "0-5"},  // the fill goes in front of the minus sign
      {std::string("a\0b", 3), 4, '.', std::string("a\0b.", 4), std::string(".a\0b", 4)},
  };
  for (const JustifyCase& c : cases) {
    // The width is widened to int for the message, as a std::uint8_t would be printed as a
    // character.
    EXPECT_EQ(LeftJustify(c.text, c.width, c.fill).view(), c.left)
        << c.text << " to " << int{c.width};
    EXPECT_EQ(RightJustify(c.text, c.width, c.fill).view(), c.right)
        << c.text << " to " << int{c.width};
  }
}

// 255 is the greatest width a std::uint8_t can hold.
TEST(TextFormat, JustifyOfEmptyTextToWidth255GivesOnlyFill) {
  EXPECT_EQ(LeftJustify("", 255, '*').view(), std::string(255, '*'));
  EXPECT_EQ(RightJustify("", 255, '*').view(), std::string(255, '*'));
}

TEST(TextFormat, NumberTextIsDigitsWithMinusOnlyForNegatives) {
  // The least value is written as a subtraction because 9223372036854775808 does not fit a signed
  // 64-bit literal. In 10000000001 the low nine places are 000000001 below a rest of 10, so their
  // leading zeros must be kept.
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {-1, "-1"},
               {7, "7"},
               {305, "305"},
               {65535, "65535"},
               {2147483647, "2147483647"},
               {-2147483648LL, "-2147483648"},
               {100000, "100000"},
               // Beyond 32 bits: the digits of the low nine places, zeros
               // among them, and of the 32-bit rest above them.
               {4294967295LL, "4294967295"},
               {4294967296LL, "4294967296"},
               {-4294967296LL, "-4294967296"},
               {10000000001LL, "10000000001"},
               {5000000000000000000LL, "5000000000000000000"},
               {9223372036854775807LL, "9223372036854775807"},
               {-9223372036854775807LL - 1, "-9223372036854775808"}};
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value).view(), c.text) << c.value;
  // A number too wide is cut like other text: 305 at width 2 loses its last digit.
  EXPECT_EQ(RightJustify(NumberText(305), 2, '0').view(), "30");
}

}  // namespace
}  // namespace varnhold

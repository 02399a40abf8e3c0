// RightJustifyNumberInto against the rule it stands for,
// RightJustify(NumberText(value), width, ' '), and against columns written
// by hand.

#include "text/justified_number.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace varnhold {
namespace {

// Every 16-bit value and the values around the edges of the fast paths, of
// the column widths and of the 32-bit range, with a stride over the rest.
std::vector<std::int32_t> Values() {
  std::vector<std::int32_t> values;
  // This range takes in both readings of a 16-bit value, signed from -32768 and unsigned up to
  // 65535.
  for (std::int32_t v = -70000; v <= 200000; ++v) values.push_back(v);
  std::int32_t power = 1;
  // Nine rounds take power from 10 to 1000000000. A tenth would overflow 32 bits.
  for (int digits = 1; digits <= 9; ++digits) {
    power *= 10;
    for (const std::int32_t near : {power - 1, power, power + 1, -power + 1, -power, -power - 1}) {
      values.push_back(near);
    }
  }
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  for (const std::int32_t edge : {kMax, kMax - 1, kMin, kMin + 1, 999999999, 1000000000}) {
    values.push_back(edge);
  }
  // The counter has 64 bits because the last step goes past kMax before the loop ends, which would
  // overflow a 32-bit one.
  for (std::int64_t v = kMin; v <= kMax; v += 999983)
    values.push_back(static_cast<std::int32_t>(v));
  return values;
}

template <std::size_t Width>
void ExpectSameAsThePlainRule(const std::vector<std::int32_t>& values) {
  for (const std::int32_t value : values) {
    std::array<char, Width> fast;
    // No number contains '?', so a position left unwritten shows in the comparison.
    fast.fill('?');
    RightJustifyNumberInto<Width>(fast.data(), value);
    ASSERT_EQ(std::string(fast.data(), Width), RightJustify(NumberText(value), Width, ' ').view())
        << value << " in " << Width;
  }
}

// The width is a template argument, so a run-time loop cannot supply it. The pack holds 0 to 11,
// and adding one gives the widths 1 to 12.
template <std::size_t... Widths>
void ExpectSameAtWidths(const std::vector<std::int32_t>& values, std::index_sequence<Widths...>) {
  (ExpectSameAsThePlainRule<Widths + 1>(values), ...);
}

// The longest text, -2147483648, has 11 characters, so width 12 pads even that one.
TEST(JustifiedNumber, GivesTheBytesOfTheRuleAtEveryWidthFrom1To12) {
  ExpectSameAtWidths(Values(), std::make_index_sequence<12>());
}

TEST(JustifiedNumber, ColumnExamples) {
  const struct {
    std::int32_t value;
    std::string column5;
    std::string column10;
    std::string column2;
  } cases[] = {
      {0, "    0", "         0", " 0"},          {65535, "65535", "     65535", "65"},
      {-1, "   -1", "        -1", "-1"},         {200, "  200", "       200", "20"},
      {2147483647, "21474", "2147483647", "21"}, {-2147483647 - 1, "-2147", "-214748364", "-2"},
      {-5, "   -5", "        -5", "-5"},         {-123, " -123", "      -123", "-1"},
  };
  for (const auto& c : cases) {
    // The arrays have exactly the column's size and no room for a terminator, so the strings below
    // are built with a length. The minus sign takes a place like a digit: -123 in two characters
    // is "-1".
    char out5[5], out10[10], out2[2];
    RightJustifyNumberInto<5>(out5, c.value);
    RightJustifyNumberInto<10>(out10, c.value);
    RightJustifyNumberInto<2>(out2, c.value);
    EXPECT_EQ(std::string(out5, 5), c.column5) << c.value;
    EXPECT_EQ(std::string(out10, 10), c.column10) << c.value;
    EXPECT_EQ(std::string(out2, 2), c.column2) << c.value;
  }
}

}  // namespace
}  // namespace varnhold

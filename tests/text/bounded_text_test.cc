// The fixed-capacity text keeps its first characters.

#include "text/bounded_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace varnhold {
namespace {

// Checks that BoundedText cuts whatever exceeds its capacity without failing, and counts NUL as a
// character like the others.
TEST(BoundedText, StoringOrAppendingPastCapacityKeepsTheFirstCharacters) {
  BoundedText<4> text("abcdef");
  EXPECT_EQ(text.view(), "abcd");
  text.Assign("xy");
  text.Append("zzz");
  EXPECT_EQ(text.view(), "xyzz");
  text.Append('!');
  EXPECT_EQ(text.view(), "xyzz");
}

TEST(BoundedText, NulIsAnOrdinaryCharacter) {
  // The explicit length keeps the characters after the NUL, which a plain literal would lose.
  BoundedText<8> text(std::string_view("a\0bc", 4));
  EXPECT_EQ(text.size(), 4u);
  text.Append(std::string_view("\0", 1));
  EXPECT_EQ(text.view(), std::string_view("a\0bc\0", 5));
  text.Clear();
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace varnhold

// The fixed-capacity text keeps its first characters.

#include "text/bounded_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace varnhold {
namespace {

TEST(BoundedText, StoringOrAppendingPastCapacityKeepsTheFirstCharacters) {
  BoundedText<4> text("abcdef");
  EXPECT_EQ(text.view(), "abcd");
  text.Assign("xy");
  text.Append("zzz");
  EXPECT_EQ(text.view(), "xyzz");
  text.Append('!');
  EXPECT_EQ(text.view(), "xyzz");
}

TEST(BoundedText, RemovePrefixDropsWholeOrPartAndNulIsAnOrdinaryCharacter) {
  BoundedText<8> text(std::string_view("a\0bc", 4));
  EXPECT_EQ(text.size(), 4u);
  text.RemovePrefix(2);
  EXPECT_EQ(text.view(), "bc");
  text.RemovePrefix(10);
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace varnhold

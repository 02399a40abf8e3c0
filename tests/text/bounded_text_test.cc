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

TEST(BoundedText, AssignFromWindowIsAssignOfTheWindowsFirstCharacters) {
  // Every size against every earlier content: what lies past the size in the
  // window, or was in the text before, must never show.
  const std::string_view window("ab\0cdefghijklmnopqrstuvwxyz0123", 32);
  for (std::size_t before = 0; before <= 8; ++before) {
    for (std::size_t size = 0; size <= 20; ++size) {
      BoundedText<8> fast("ZYXWVUTS");
      BoundedText<8> plain("ZYXWVUTS");
      fast.Assign(window.substr(0, before));
      plain.Assign(window.substr(0, before));
      fast.AssignFromWindow(window.data() + 3, size);
      plain.Assign(window.substr(3, size));
      ASSERT_EQ(fast.view(), plain.view()) << "size " << size << " after " << before;
      fast.Append("!!");
      plain.Append("!!");
      ASSERT_EQ(fast.view(), plain.view()) << "append after size " << size;
    }
  }
}

}  // namespace
}  // namespace varnhold

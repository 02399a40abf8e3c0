// FindNul against std::string_view::find, the rule it stands for.

#include "text/nul_search.h"

#include <gtest/gtest.h>

#include <string>

namespace varnhold {
namespace {

TEST(NulSearch, FindsWhatFindFindsForEveryLengthAndPlacing) {
  // Every text of up to 40 characters with NULs at any two places (or one,
  // or none), among characters that tempt the borrow: 0x01 and 0x80.
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t first = 0; first <= size; ++first) {
      for (std::size_t second = first; second <= size; ++second) {
        for (const char filler : {'a', '\x01', '\x80', '\xff'}) {
          std::string text(size, filler);
          if (first < size) text[first] = '\0';
          if (second < size) text[second] = '\0';
          ASSERT_EQ(FindNul(text), std::string_view(text).find('\0'))
              << size << " " << first << " " << second << " " << int{filler};
        }
      }
    }
  }
}

TEST(NulSearch, LooksOnlyInsideTheText) {
  const std::string bytes = std::string("abcdefghij\0", 11);
  EXPECT_EQ(FindNul(std::string_view(bytes).substr(0, 10)), std::string_view::npos);
  EXPECT_EQ(FindNul(std::string_view(bytes).substr(0, 11)), 10u);
}

}  // namespace
}  // namespace varnhold

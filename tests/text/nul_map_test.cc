// NulMap against std::string_view::find, the rule it stands for.

#include "text/nul_map.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace varnhold {
namespace {

TEST(NulMap, NextNulIsFindFromEveryPlaceForEveryLengthAndPlacing) {
  // Texts of the lengths around each block and word boundary, of the areas'
  // lengths and of the greatest, with NULs at two places (or one, or none),
  // in a window that goes on with NULs past the text, which must not be taken.
  for (const std::size_t size : std::initializer_list<std::size_t>{0, 1, 7, 8, 15, 16, 17, 50, 63,
                                                                   64, 65, 70, 128, 200, 256}) {
    for (std::size_t first = 0; first <= size; first += 1 + size / 40) {
      for (std::size_t second = first; second <= size; second += 1 + size / 20) {
        std::string text(size, 'a');
        if (first < size) text[first] = '\0';
        if (second < size) text[second] = '\0';
        const std::string window = text + std::string(NulMap::kBlock, '\0');
        const NulMap map(window.data(), size);
        for (std::size_t from = 0; from <= size + 2; ++from) {
          const std::size_t found = std::string_view(text).find('\0', from);
          ASSERT_EQ(map.NextNul(from), found == std::string_view::npos ? size : found)
              << size << " " << first << " " << second << " from " << from;
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnhold

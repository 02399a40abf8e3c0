// NulMask against std::string_view::find, the rule it stands for.

#include "text/nul_mask.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace varnhold {
namespace {

TEST(NulMask, EachFirstIsTheNextFindForEveryLengthAndPlacing) {
  // Texts of the lengths around each block and word boundary, of the areas'
  // lengths and of the greatest, with NULs at up to three places, in a
  // window that goes on with NULs past the text, which must not be taken.
  // Dropping the NULs one by one, First must give each in turn, then the
  // size, also when dropped more often than there are NULs.
  for (const std::size_t size :
       std::initializer_list<std::size_t>{0, 1, 7, 8, 15, 16, 17, 50, 63, 64, 65, 70, 127, 128}) {
    for (std::size_t first = 0; first <= size; first += 1 + size / 40) {
      for (std::size_t second = first; second <= size; second += 1 + size / 20) {
        for (const std::size_t third : {second + 1, size - size / 3, size}) {
          std::string text(size, 'a');
          for (const std::size_t place : {first, second, third}) {
            if (place < size) text[place] = '\0';
          }
          const std::string window = text + std::string(NulMask::kBlock, '\0');
          NulMask mask(window.data(), size);
          std::size_t from = 0;
          for (int drop = 0; drop < 5; ++drop) {
            const std::size_t found = std::string_view(text).find('\0', from);
            const std::size_t expected = found == std::string_view::npos ? size : found;
            ASSERT_EQ(mask.First(), expected)
                << size << " " << first << " " << second << " " << third << ", drop " << drop;
            mask.DropFirst();
            from = expected + 1;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnhold

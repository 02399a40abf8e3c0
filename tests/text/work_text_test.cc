// WorkText keeps the contract of BoundedText: the same text after every
// sequence of operations, whatever moves its characters internally.

#include "text/work_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/bounded_text.h"

namespace varnhold {
namespace {

// Drives a WorkText and a BoundedText of the same capacity through the same operations and
// compares them after every step. A second test follows one prefix removal by hand.
TEST(WorkText, AnyRunOfOperationsGivesTheTextBoundedTextGives) {
  // A fixed pseudo-random run of assigns, appends, prefix removals and clears.
  std::uint64_t state = 1994;
  // The low bits of such a generator repeat after short cycles, so the result is taken from the
  // high ones.
  const auto next = [&state](std::uint64_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % bound);
  };
  const std::string source = std::string("ab\0cdefghijklmnopqrstuvwxyz0123456789", 38);
  WorkText<16> work;
  BoundedText<16> plain;
  for (int step = 0; step < 20000; ++step) {
    const std::size_t op = next(10);
    // The offset is at most 19, inside the 38 characters of source, so substr cannot throw. The
    // length can also reach 19, more than the capacity of 16, so cutting is exercised too.
    const std::string_view text = std::string_view(source).substr(next(20), next(20));
    if (op < 2) {
      work.Assign(text);
      plain.Assign(text);
    } else if (op < 5) {
      work.Append(text);
      plain.Append(text);
    } else if (op < 6) {
      const char c = source[next(source.size())];
      work.Append(c);
      plain.Append(c);
    } else if (op < 9) {
      const std::size_t n = next(8);
      work.RemovePrefix(n);
      plain.RemovePrefix(n);
    } else {
      work.Clear();
      plain.Clear();
    }
    ASSERT_EQ(work.view(), plain.view()) << "step " << step << ", operation " << op;
    ASSERT_EQ(work.size(), plain.size()) << "step " << step;
    // An empty text has no first character to compare.
    if (!work.empty()) {
      ASSERT_EQ(work[0], plain[0]) << "step " << step;
    }
  }
}

TEST(WorkText, AppendAfterRemovingAPrefixUsesTheWholeCapacity) {
  WorkText<8> work;
  work.Assign("abcdefgh");
  work.RemovePrefix(5);
  // Three characters remain, so exactly five more fit.
  work.Append("12345678");
  EXPECT_EQ(work.view(), "fgh12345");
  work.RemovePrefix(100);
  EXPECT_TRUE(work.empty());
  work.Append('x');
  EXPECT_EQ(work.view(), "x");
}

}  // namespace
}  // namespace varnhold

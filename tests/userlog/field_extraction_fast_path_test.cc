// RangeView and TokenSplitter against RangeText and NextToken, the rules
// they stand for: the same characters, and the same TokenBuffer after.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/token_buffer.h"
#include "userlog/field_extraction.h"
#include "userlog/user_record.h"

namespace varnhold {
namespace {

TEST(FieldExtractionFastPath, RangeViewIsRangeTextForEveryPairOfOffsets) {
  for (std::size_t i = 0; i < UserLogRecord.size(); ++i) {
    UserLogRecord[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : i * 13);
  }
  for (std::int16_t from = 0; from < 512; ++from) {
    for (std::int16_t to = 0; to < 512; ++to) {
      ASSERT_EQ(RangeView(from, to), RangeText(from, to).view()) << from << " to " << to;
    }
  }
}

TEST(FieldExtractionFastPath, TokenSplitterTakesWhatNextTokenTakes) {
  std::uint64_t state = 2026;
  const auto next = [&state](std::uint64_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % bound);
  };
  for (int buffer_case = 0; buffer_case < 3000; ++buffer_case) {
    // Every length up to the capacity, NULs dense, rare or absent, and more
    // calls than the buffer has texts, so that the used-up buffer is taken too.
    std::string content(next(kTokenBufferCapacity + 20), 'a');
    const std::size_t nul_every = 1 + next(buffer_case % 3 == 0 ? 4 : 120);
    for (char& c : content)
      c = next(nul_every) == 0 && buffer_case % 5 != 4 ? '\0' : static_cast<char>('a' + next(26));
    TokenBuffer.Assign(content);
    auto plain_buffer = TokenBuffer;
    TokenSplitter tokens;
    for (int call = 0; call < 12; ++call) {
      const auto fast_buffer = TokenBuffer;
      TokenBuffer = plain_buffer;
      const std::string plain(NextToken().view());
      plain_buffer = TokenBuffer;
      TokenBuffer = fast_buffer;
      const std::string fast(tokens.Next());
      ASSERT_EQ(fast, plain) << "case " << buffer_case << ", call " << call;
      ASSERT_EQ(TokenBuffer.view(), plain_buffer.view())
          << "case " << buffer_case << ", call " << call;
    }
  }
}

}  // namespace
}  // namespace varnhold

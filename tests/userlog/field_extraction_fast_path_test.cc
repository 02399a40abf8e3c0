// RangeView and RangeTokens against RangeText and NextToken, the rules
// they stand for: the same characters.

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

// One range: for many records, RangeTokens<From, To> call after call beside
// NextToken off TokenBuffer := RangeText(From, To).
template <std::int16_t From, std::int16_t To>
void ExpectRangeTokensTakeWhatNextTokenTakes() {
  std::uint64_t state = 2026;
  const auto next = [&state](std::uint64_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % bound);
  };
  for (int record_case = 0; record_case < 1000; ++record_case) {
    // NULs dense, rare or absent, and more calls than the range has texts,
    // so that the used-up range is taken too.
    const std::size_t nul_every = 1 + next(record_case % 3 == 0 ? 4 : 120);
    for (std::uint8_t& byte : UserLogRecord) {
      byte = next(nul_every) == 0 && record_case % 5 != 4
                 ? 0
                 : static_cast<std::uint8_t>(1 + next(255));
    }
    TokenBuffer.Assign(RangeText(From, To));
    RangeTokens<From, To> tokens;
    for (int call = 0; call < 12; ++call) {
      const std::string plain(NextToken().view());
      const std::string fast(tokens.Next());
      ASSERT_EQ(fast, plain) << From << " to " << To << ", case " << record_case << ", call "
                             << call;
    }
  }
}

TEST(FieldExtractionFastPath, RangeTokensTakeWhatNextTokenTakes) {
  // The decoder's four ranges, one byte, and ranges across a word of the
  // NUL mask, the longest among them.
  ExpectRangeTokensTakeWhatNextTokenTakes<0, 49>();
  ExpectRangeTokensTakeWhatNextTokenTakes<256, 383>();
  ExpectRangeTokensTakeWhatNextTokenTakes<50, 57>();
  ExpectRangeTokensTakeWhatNextTokenTakes<170, 233>();
  ExpectRangeTokensTakeWhatNextTokenTakes<7, 7>();
  ExpectRangeTokensTakeWhatNextTokenTakes<20, 90>();
  ExpectRangeTokensTakeWhatNextTokenTakes<300, 427>();
}

}  // namespace
}  // namespace varnhold

// The primitives through which the decoder reads the current user record:
// byte ranges as text, NUL-separated texts off the front of TokenBuffer,
// bits and flag texts, little-endian integers, date and time texts.
// REQUIRES of every offset: the bytes it names lie inside the record.

#ifndef VARNHOLD_USERLOG_FIELD_EXTRACTION_H_
#define VARNHOLD_USERLOG_FIELD_EXTRACTION_H_

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "text/bounded_text.h"
#include "text/nul_mask.h"
#include "text/token_buffer.h"
#include "userlog/decoded_user.h"
#include "userlog/user_record.h"

namespace varnhold {

inline constexpr std::size_t kMaxTokenLength = 64;
inline constexpr std::size_t kMaxRangeText = 255;  // a text's greatest length

// Bytes from to to (inclusive) of UserLogRecord, one character each, NUL
// included; empty when from > to.
BoundedText<kMaxRangeText> RangeText(std::int16_t from, std::int16_t to);

// The text before the first NUL of TokenBuffer (the whole buffer when it has
// none), cut to 64 characters. TokenBuffer loses that text whole, and its NUL.
BoundedText<kMaxTokenLength> NextToken();

// Fast paths of the two for the decoder, which takes each text straight
// into its field: the same characters without a copy of their own.
//
// RangeView: the characters of RangeText(from, to), viewed in UserLogRecord.
// REQUIRES: 0 <= from, to < 512 (or from > to, which gives the empty text).
inline std::string_view RangeView(std::int16_t from, std::int16_t to) {
  if (from > to) return {};
  const auto size = static_cast<std::size_t>(to - from + 1);
  return {reinterpret_cast<const char*>(UserLogRecord.data()) + from,
          size < kMaxRangeText ? size : kMaxRangeText};
}

// The texts NextToken takes call after call off TokenBuffer, once it holds
// RangeText(From, To), for a decoder that takes several texts off one range
// of at most 128 bytes: the same characters, read where they come from, in
// UserLogRecord, with the NULs of the range found once, when the splitter
// is made. TokenBuffer itself is left alone: nothing reads what splitting
// would leave in it, and copying the range there costs as much again as
// taking the texts. A token is viewed in UserLogRecord, and at least
// kReadableFromToken bytes from its data() lie inside the record, so that a
// field may take it by a copy of fixed size.
template <std::int16_t From, std::int16_t To>
class RangeTokens {
 public:
  static constexpr std::size_t kReadableFromToken = kMaxTokenLength;

  RangeTokens() : nuls_(Start(), kSize) {}

  std::string_view Next() {
    // Once the range is used up, start_ and end are both its size and the
    // token empty.
    const std::size_t end = nuls_.First();
    nuls_.DropFirst();
    const std::size_t length = end - start_;
    const char* const token = Start() + start_;
    start_ = std::min(end + 1, kSize);
    return std::string_view(token, std::min(length, kMaxTokenLength));
  }

 private:
  static constexpr std::size_t kSize = static_cast<std::size_t>(To - From + 1);

  // The mask reads whole blocks, up to kBlock - 1 bytes past the range; a
  // token's copy reads kReadableFromToken bytes from its start, which is at
  // most the range's end: both stay inside the record. TokenBuffer could
  // hold the whole range.
  static_assert(0 <= From && From <= To && kSize <= NulMask::kMaxSize &&
                kSize <= kTokenBufferCapacity);
  static_assert(From + kSize + kReadableFromToken <= kUserRecordSize &&
                kReadableFromToken >= NulMask::kBlock - 1);

  static const char* Start() { return reinterpret_cast<const char*>(UserLogRecord.data()) + From; }

  NulMask nuls_;           // of the range, the NULs before start_ dropped
  std::size_t start_ = 0;  // of the next token in the range
};

// "X" when bit is not 0, else ".".
constexpr char BitChar(std::uint8_t bit) { return bit != 0 ? 'X' : '.'; }

// The byte at offset as eight flag characters, bit 7 first.
FlagString FlagText(std::int16_t offset);

// Little-endian 16-bit unsigned at offset.
std::uint16_t RecordWord(std::int16_t offset);

// Little-endian 32-bit two's complement at offset.
std::int32_t RecordLong(std::int16_t offset);

// The decimal text of value brought to two characters with "0" in front; a
// three-digit value keeps its first two digits (255 gives "25").
FixedText<2> TwoDigits(std::uint8_t value);

// TwoDigits of the hour at offset, then of the minute at offset + 1.
TimeString TimeText(std::int16_t offset);

// "19", then TwoDigits of the year at offset + 2, of the month at offset and
// of the day at offset + 1. Nothing is validated.
DateString DateText(std::int16_t offset);

}  // namespace varnhold

#endif  // VARNHOLD_USERLOG_FIELD_EXTRACTION_H_

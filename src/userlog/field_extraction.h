// The primitives through which the decoder reads the current user record:
// byte ranges as text, the NUL-separated texts of a text area,
// bits and flag texts, little-endian integers, date and time texts.
// REQUIRES of every offset: the bytes it names lie inside the record.

#ifndef VARNHOLD_USERLOG_FIELD_EXTRACTION_H_
#define VARNHOLD_USERLOG_FIELD_EXTRACTION_H_

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "text/bounded_text.h"
#include "text/text_format.h"
#include "userlog/decoded_user.h"

namespace varnhold {

inline constexpr std::size_t kMaxTokenLength = 64;
inline constexpr std::size_t kMaxRangeText = 255;  // a text's greatest length

// Bytes from to to (inclusive) of UserLogRecord, one character each, NUL
// included, viewed where they lie (valid until the record is read again);
// empty when from > to, cut to 255 characters.
std::string_view RangeText(std::int16_t from, std::int16_t to);

// The NUL-separated texts of a text area (a RangeText), taken first to last.
class TextArea {
 public:
  explicit TextArea(std::string_view area) : rest_(area) {}

  // The text before the next NUL (up to the area's end when none is left),
  // cut to 64 characters; the area loses that text whole, and its NUL. Once
  // the area is used up, the empty text.
  std::string_view NextToken() {
    const std::size_t length = std::min(rest_.find('\0'), rest_.size());
    const std::string_view token = FirstChars(rest_, std::min(length, kMaxTokenLength));
    rest_.remove_prefix(std::min(length + 1, rest_.size()));
    return token;
  }

 private:
  std::string_view rest_;  // what is left of the area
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

// The decoding primitives over UserLogRecord.

#include "userlog/field_extraction.h"

#include <algorithm>
#include <array>
#include <span>

#include "text/little_endian.h"
#include "text/text_format.h"
#include "userlog/user_record.h"

namespace varnhold {
namespace {

std::uint8_t At(std::int16_t offset) { return UserLogRecord[static_cast<std::size_t>(offset)]; }

// The N record bytes from offset.
template <std::size_t N>
std::span<const std::uint8_t, N> BytesAt(std::int16_t offset) {
  return std::span<const std::uint8_t>(UserLogRecord)
      .subspan(static_cast<std::size_t>(offset))
      .first<N>();
}

// TwoDigits of every byte, made at compile time by its rule, so that each of
// the 56 that the dates and times of a record take is a look-up.
constexpr std::array<FixedText<2>, 256> kTwoDigits = [] {
  std::array<FixedText<2>, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    const JustifiedText digits = RightJustify(NumberText(value), 2, '0');
    std::copy_n(digits.view().data(), 2, table[value].chars);
  }
  return table;
}();

// The flag characters of every 4-bit value, its bit 3 first, made at
// compile time by BitChar: a flag byte is two look-ups, its high half first.
constexpr std::array<FixedText<4>, 16> kNibbleFlags = [] {
  std::array<FixedText<4>, 16> table{};
  for (unsigned value = 0; value < 16; ++value) {
    for (unsigned bit = 0; bit < 4; ++bit)
      table[value].chars[3 - bit] = BitChar(static_cast<std::uint8_t>(value >> bit & 1));
  }
  return table;
}();

}  // namespace

std::string_view RangeText(std::int16_t from, std::int16_t to) {
  if (from > to) return {};
  const auto size = static_cast<std::size_t>(to - from + 1);
  return {reinterpret_cast<const char*>(UserLogRecord.data()) + from,
          std::min(size, kMaxRangeText)};
}

FlagString FlagText(std::int16_t offset) {
  const std::uint8_t b = At(offset);
  FlagString flags;
  std::copy_n(kNibbleFlags[b >> 4].chars, 4, flags.chars);
  std::copy_n(kNibbleFlags[b & 0x0F].chars, 4, flags.chars + 4);
  return flags;
}

std::uint16_t RecordWord(std::int16_t offset) { return DecodeLe16(BytesAt<2>(offset)); }

std::int32_t RecordLong(std::int16_t offset) {
  // Modulo 2^32, as two's complement.
  return static_cast<std::int32_t>(DecodeLe32(BytesAt<4>(offset)));
}

FixedText<2> TwoDigits(std::uint8_t value) { return kTwoDigits[value]; }

TimeString TimeText(std::int16_t offset) {
  TimeString time;
  std::copy_n(TwoDigits(At(offset)).chars, 2, time.chars);
  std::copy_n(TwoDigits(At(static_cast<std::int16_t>(offset + 1))).chars, 2, time.chars + 2);
  return time;
}

DateString DateText(std::int16_t offset) {
  DateString date;
  date.chars[0] = '1';
  date.chars[1] = '9';
  std::copy_n(TwoDigits(At(static_cast<std::int16_t>(offset + 2))).chars, 2, date.chars + 2);
  std::copy_n(TwoDigits(At(offset)).chars, 2, date.chars + 4);
  std::copy_n(TwoDigits(At(static_cast<std::int16_t>(offset + 1))).chars, 2, date.chars + 6);
  return date;
}

}  // namespace varnhold

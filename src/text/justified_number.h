// The numeric columns of the output record: a number right-justified with
// blanks in a column of fixed width, written straight into the column.

#ifndef VARNHOLD_TEXT_JUSTIFIED_NUMBER_H_
#define VARNHOLD_TEXT_JUSTIFIED_NUMBER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "text/text_format.h"

namespace varnhold {
namespace justified_number_detail {

// RightJustify(NumberText(value), Width, ' ') of every value below 1000,
// made at compile time by that rule: the columns of 1 to 3 characters.
template <std::size_t Width>
inline constexpr std::array<std::array<char, Width>, 1000> kSmallColumns = [] {
  std::array<std::array<char, Width>, 1000> texts{};
  for (std::size_t value = 0; value < 1000; ++value) {
    const JustifiedText text =
        RightJustify(NumberText(static_cast<std::int64_t>(value)), Width, ' ');
    std::copy_n(text.view().data(), Width, texts[value].data());
  }
  return texts;
}();

// "00" to "99": the last two digits of a number of three digits or more.
inline constexpr std::array<std::array<char, 2>, 100> kDigitPairs = [] {
  std::array<std::array<char, 2>, 100> pairs{};
  for (std::size_t value = 0; value < 100; ++value) {
    pairs[value] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  }
  return pairs;
}();

// The values RightJustifyNumberInto places itself: below 1000 in 1 to 3
// columns (cut ones among them), below 10^Width in more.
template <std::size_t Width>
inline constexpr std::int64_t kPlacedBelow = [] {
  if (Width <= 3) return std::int64_t{1000};
  if (Width >= 10) return std::numeric_limits<std::int64_t>::max();
  std::int64_t power = 1;
  for (std::size_t digits = 0; digits < Width; ++digits) power *= 10;
  return power;
}();

// value right-justified with blanks in Width columns: below 1000 blanks and
// the value's three-column text, a look-up with no division; else the
// digits of value / 100 in the columns but the last two, then value % 100
// in those. REQUIRES: value < kPlacedBelow<Width>.
template <std::size_t Width>
constexpr void PlaceDigits(char* out, std::uint32_t value) {
  if constexpr (Width <= 3) {
    std::copy_n(kSmallColumns<Width>[value].data(), Width, out);
  } else {
    if (value < 1000) {
      std::fill_n(out, Width - 3, ' ');
      std::copy_n(kSmallColumns<3>[value].data(), 3, out + Width - 3);
      return;
    }
    PlaceDigits<Width - 2>(out, value / 100);
    std::copy_n(kDigitPairs[value % 100].data(), 2, out + Width - 2);
  }
}

// The rule itself, for the values PlaceDigits does not take: kept out of
// line, so that each column's own code is only its digit pairs.
template <std::size_t Width>
[[gnu::noinline]] void PlaceByTheRule(char* out, std::int32_t value) {
  const JustifiedText text = RightJustify(NumberText(value), Width, ' ');
  std::copy_n(text.view().data(), Width, out);
}

}  // namespace justified_number_detail

// RightJustify(NumberText(value), Width, ' ') into the Width bytes at out.
// Every value of the 8-bit, 16-bit and non-negative 32-bit fields in their
// columns is placed digit pair by digit pair; a negative one, or one longer
// than a column of 4 or more, is made by that rule itself.
template <std::size_t Width>
[[gnu::always_inline]] inline void RightJustifyNumberInto(char* out, std::int32_t value) {
  static_assert(Width >= 1 && Width <= 255);
  namespace detail = justified_number_detail;
  if (value >= 0 && value < detail::kPlacedBelow<Width>) {
    detail::PlaceDigits<Width>(out, static_cast<std::uint32_t>(value));
  } else {
    detail::PlaceByTheRule<Width>(out, value);
  }
}

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_JUSTIFIED_NUMBER_H_

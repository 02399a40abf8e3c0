// A number right-justified with blanks in a column of fixed width, made
// straight into the column: the same bytes as RightJustifyInto(column,
// NumberText(value), ' '), without building the text first. The numeric
// columns of the output record are made with it, once per column per record.

#ifndef VARNHOLD_TEXT_JUSTIFIED_NUMBER_H_
#define VARNHOLD_TEXT_JUSTIFIED_NUMBER_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "text/text_format.h"

namespace varnhold {
namespace justified_number_detail {

// Made by the plain rule, at compile time: the fast path below only looks up
// what the rule gives.
template <std::size_t Width, std::size_t Count>
constexpr std::array<std::array<char, Width>, Count> JustifiedTexts() {
  std::array<std::array<char, Width>, Count> table{};
  for (std::size_t value = 0; value < Count; ++value) {
    RightJustifyNumber(table[value], static_cast<std::int64_t>(value));
  }
  return table;
}

// Every 8-bit value in a column of 1, 2 or 3 characters (a cut one included).
template <std::size_t Width>
inline constexpr std::array<std::array<char, Width>, 256> kByteColumns =
    JustifiedTexts<Width, 256>();

// The high part (value / 100) of a value below 100000, in three columns and
// a fourth that the low part overwrites (so that one 4-byte copy places it);
// blanks for 0, which shows no digit of its own in front of the low part.
inline constexpr std::array<std::array<char, 4>, 1000> kHighParts = [] {
  std::array<std::array<char, 4>, 1000> table{};
  const std::array<std::array<char, 3>, 1000> texts = JustifiedTexts<3, 1000>();
  for (std::size_t value = 1; value < 1000; ++value) {
    table[value] = {texts[value][0], texts[value][1], texts[value][2], ' '};
  }
  table[0] = {' ', ' ', ' ', ' '};
  return table;
}();

// The low part (value % 100): its two digits behind a high part, or alone.
inline constexpr std::array<std::array<char, 2>, 100> kLowPairs = [] {
  std::array<std::array<char, 2>, 100> table{};
  for (std::size_t value = 0; value < 100; ++value) {
    table[value] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  }
  return table;
}();
inline constexpr std::array<std::array<char, 2>, 100> kLowAlone = JustifiedTexts<2, 100>();

// Both in one table, so that the choice is an index, not a branch: entry
// low behind a high part, entry 100 + low alone.
inline constexpr std::array<std::array<char, 2>, 200> kLowParts = [] {
  std::array<std::array<char, 2>, 200> table{};
  for (std::size_t value = 0; value < 100; ++value) {
    table[value] = kLowPairs[value];
    table[100 + value] = kLowAlone[value];
  }
  return table;
}();

// A value below 100000 as five digits, leading zeros included.
constexpr void FiveDigits(char* out, std::uint32_t value) {
  const std::uint32_t rest = value % 10000;
  out[0] = static_cast<char>('0' + value / 10000);
  std::copy_n(kLowPairs[rest / 100].data(), 2, out + 1);
  std::copy_n(kLowPairs[rest % 100].data(), 2, out + 3);
}

// A value below 100000 right-justified with blanks in five columns.
constexpr void FiveColumns(char* out, std::uint32_t value) {
  const std::uint32_t high = value / 100;
  const std::uint32_t low = value % 100;
  std::copy_n(kHighParts[high].data(), 4, out);
  std::copy_n(kLowParts[low + (high == 0 ? 100 : 0)].data(), 2, out + 3);
}

// A value below 2^31 right-justified with blanks in ten columns: the digits
// above the last five, then those five with their zeros.
constexpr void TenColumns(char* out, std::uint32_t value) {
  if (value < 100000) {
    std::fill_n(out, 5, ' ');
    FiveColumns(out + 5, value);
    return;
  }
  FiveColumns(out, value / 100000);
  FiveDigits(out + 5, value % 100000);
}

// The powers of ten DigitCount compares with: a table of its own, since
// one local to the function is built on the stack at every call.
inline constexpr std::array<std::uint32_t, 10> kPowersOfTen = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The number of decimal digits of value. REQUIRES: 1 <= value <= 999999999.
constexpr std::size_t DigitCount(std::uint32_t value) {
  // 1233 / 4096 is just above log10(2): t is the digit count or one less.
  const auto t = static_cast<std::size_t>(std::bit_width(value)) * 1233 >> 12;
  return t + (value >= kPowersOfTen[t] ? 1 : 0);
}

// The plain rule, kept out of line: the fast paths below are inlined into
// every column, where the column's value range often leaves this unreached.
template <std::size_t Width>
[[gnu::noinline]] constexpr void PlainRightJustifyNumber(char* out, std::int32_t value) {
  RightJustifyNumber(std::span<char>(out, Width), value);
}

}  // namespace justified_number_detail

// RightJustifyInto(std::span(out, Width), NumberText(value), ' '), the same
// bytes for every value: the fast paths cover the values a column can show
// whole (8-bit values in 1 to 3 columns, values up to 99999 in 5 or more,
// every non-negative value in 10 or more) and every value in 10 columns,
// the width of the 32-bit columns; everything else, negative values and
// cut ones among them, takes the plain rule.
template <std::size_t Width>
[[gnu::always_inline]] constexpr void RightJustifyNumberInto(char* out, std::int32_t value) {
  namespace detail = justified_number_detail;
  if constexpr (Width >= 1 && Width <= 3) {
    if (value >= 0 && value < 256) {
      std::copy_n(detail::kByteColumns<Width>[static_cast<std::size_t>(value)].data(), Width, out);
      return;
    }
  } else if constexpr (Width >= 5) {
    if (value >= 0 && value < 100000) {
      std::fill_n(out, Width - 5, ' ');
      detail::FiveColumns(out + Width - 5, static_cast<std::uint32_t>(value));
      return;
    }
    if constexpr (Width >= 10) {
      // Every non-negative 32-bit value has at most ten digits.
      if (value >= 0) {
        std::fill_n(out, Width - 10, ' ');
        detail::TenColumns(out + Width - 10, static_cast<std::uint32_t>(value));
        return;
      }
    }
    if constexpr (Width == 10) {
      const std::uint32_t magnitude = 0u - static_cast<std::uint32_t>(value);
      if (magnitude < 1000000000) {
        // At most nine digits: the magnitude's column, with "-" in the
        // blank in front of its first digit.
        detail::TenColumns(out, magnitude);
        out[9 - detail::DigitCount(magnitude)] = '-';
        return;
      }
      // Ten digits and the "-" are eleven characters: the first ten stay,
      // "-" and the magnitude's first nine digits (from 100000000 up).
      const std::uint32_t first_nine = magnitude / 10;
      detail::FiveColumns(out, first_nine / 100000);
      detail::FiveDigits(out + 5, first_nine % 100000);
      out[0] = '-';
      return;
    }
  }
  detail::PlainRightJustifyNumber<Width>(out, value);
}

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_JUSTIFIED_NUMBER_H_

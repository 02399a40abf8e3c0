// Decimal text of numbers and fitting texts to an exact width: the helpers
// behind every fixed-width text of the program (columns, progress, dates).
// All are pure and constexpr, so that fixed tables can be built from them.

#ifndef VARNHOLD_TEXT_TEXT_FORMAT_H_
#define VARNHOLD_TEXT_TEXT_FORMAT_H_

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/bounded_text.h"

namespace varnhold {

// The longest decimal text of a value: "-9223372036854775808".
inline constexpr std::size_t kMaxNumberText = 20;

// The result of LeftJustify and RightJustify: a width is at most 255.
using JustifiedText = BoundedText<255>;
using NumberDigits = BoundedText<kMaxNumberText>;

// The decimal digits of value's magnitude with no leading zeros, a "-" in
// front when it is negative; no blanks, no plus sign; "0" for zero. Of a
// signed 32-bit value the longest is "-2147483648", written in full.
constexpr NumberDigits NumberText(std::int64_t value) {
  // The magnitude modulo 2^64, so that the most negative value works too.
  std::uint64_t rest = static_cast<std::uint64_t>(value);
  if (value < 0) rest = 0 - rest;
  char digits[kMaxNumberText] = {};
  std::size_t start = kMaxNumberText;
  // Nine digits at a time while the rest needs more than 32 bits, then
  // digit by digit in 32 bits: a 32-bit processor divides a 64-bit value by
  // 10 with many instructions, a 32-bit value with one multiplication.
  constexpr std::uint32_t kNineDigits = 1000000000;
  while (rest > 0xFFFFFFFF) {
    auto part = static_cast<std::uint32_t>(rest % kNineDigits);
    rest /= kNineDigits;
    for (int i = 0; i < 9; ++i, part /= 10) digits[--start] = static_cast<char>('0' + part % 10);
  }
  auto low = static_cast<std::uint32_t>(rest);
  do {
    digits[--start] = static_cast<char>('0' + low % 10);
    low /= 10;
  } while (low != 0);
  if (value < 0) digits[--start] = '-';
  return NumberDigits(std::string_view(digits + start, kMaxNumberText - start));
}

// The first n characters of text, or all of it when it is shorter. (Not
// std::string_view::substr, whose check of its position for an exception
// brings the C++ library into the program with it.)
constexpr std::string_view FirstChars(std::string_view text, std::size_t n) {
  return {text.data(), std::min(text.size(), n)};
}

// The text at the left of out, fill after it; a longer text keeps its first
// out.size() characters. Writes every byte of out: the fill over all of it,
// then the text, so that only the text's copy depends on its length. Always
// inlined, so that each column's fill is written out for its width.
[[gnu::always_inline]] constexpr void LeftJustifyInto(std::span<char> out, std::string_view text,
                                                      char fill) {
  std::fill(out.begin(), out.end(), fill);
  std::copy_n(text.data(), std::min(text.size(), out.size()), out.data());
}

// A text of exactly width characters: the text at the left, fill after it;
// a longer text keeps its first width characters.
constexpr JustifiedText LeftJustify(std::string_view text, std::uint8_t width, char fill) {
  char out[255] = {};
  LeftJustifyInto(std::span<char>(out, width), text, fill);
  return JustifiedText(std::string_view(out, width));
}

// A text of exactly width characters: the text at the right, fill in front
// of it. A longer text keeps its *first* width characters, like
// LeftJustify: "123" in two gives "12".
constexpr JustifiedText RightJustify(std::string_view text, std::uint8_t width, char fill) {
  if (text.size() > width) return JustifiedText(FirstChars(text, width));
  JustifiedText out;
  for (std::size_t i = text.size(); i < width; ++i) out.Append(fill);
  out.Append(text);
  return out;
}

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_TEXT_FORMAT_H_

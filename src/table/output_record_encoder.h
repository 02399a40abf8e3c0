// EncodeUserRecord: DecodedUser into one 836-byte output record, written
// behind the records before it.

#ifndef VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_
#define VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "table/output_record.h"

namespace varnhold {

// Tests the abort key first (a stop request ends the run before anything of
// this record is built), fills every byte of OutputRecord from DecodedUser
// (byte 0 a blank, then the columns in order), writes it with
// WriteOutputRecord, adds 1 to RecordsOutput and redraws the progress count.
void EncodeUserRecord();

// Puts the first 64 characters of text, blanks after them, into width bytes
// of OutputRecord from position; touches no other byte; a width below 1
// writes nothing. REQUIRES: width <= 64 and position + width <= 836.
void PlaceText(std::int16_t position, std::int16_t width, std::string_view text);

// PlaceText(position, Width, text) for a width known when compiling, as
// every column's is: the same bytes, with copies and fills of fixed size.
template <std::size_t Width>
void PlaceTextOfWidth(std::int16_t position, std::string_view text) {
  static_assert(Width >= 1 && Width <= 64);
  char* const column = OutputRecord.data() + position;
  if (text.size() >= Width) {
    std::copy_n(text.data(), Width,
                column);  // a text that fills its column, as every fixed one does
    return;
  }
  std::fill_n(column, Width, ' ');
  std::copy_n(text.data(), text.size(), column);
}

namespace place_text_detail {

// 64 bytes of all ones, then 64 of zeros: the 8 bytes from 64 - size + j are
// all ones for the places j to j + 7 below size and zeros from size on, for
// every size up to 64, with no branch on size.
inline constexpr std::array<unsigned char, 128> kBelowSize = [] {
  std::array<unsigned char, 128> bytes{};
  for (std::size_t i = 0; i < 64; ++i) bytes[i] = 0xFF;
  return bytes;
}();
inline constexpr std::uint64_t kBlanks = 0x2020202020202020u;

// Column bytes j to j + 7: the window's bytes below size, blanks from size
// on. REQUIRES: size <= 64, j <= 56.
inline void PlaceWindowWord(char* column, const char* window, std::size_t j, std::size_t size) {
  std::uint64_t chars;
  std::uint64_t keep;
  std::memcpy(&chars, window + j, 8);
  std::memcpy(&keep, kBelowSize.data() + 64 - size + j, 8);
  const std::uint64_t word = (chars & keep) | (kBlanks & ~keep);
  std::memcpy(column + j, &word, 8);
}

// The same for column bytes j to j + 15, in one vector step.
// REQUIRES: size <= 64, j <= 48.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
inline void PlaceWindowBlock(char* column, const char* window, std::size_t j, std::size_t size) {
  Bytes16 chars;
  Bytes16 keep;
  std::memcpy(&chars, window + j, 16);
  std::memcpy(&keep, kBelowSize.data() + 64 - size + j, 16);
  const Bytes16 blanks = Bytes16{} + static_cast<unsigned char>(' ');
  const Bytes16 block = (chars & keep) | (blanks & ~keep);
  std::memcpy(column + j, &block, 16);
}
}  // namespace place_text_detail

// PlaceTextOfWidth(position, std::string_view(window, size)) for a text
// whose storage can be read beyond it: each 8 bytes of the column are the
// window's 8 bytes with those from size on made blanks, so no copy and no
// branch depends on the text's own length. REQUIRES: window has at least Width bytes to read.
template <std::size_t Width>
void PlaceTextFromWindow(std::int16_t position, const char* window, std::size_t size) {
  static_assert(Width >= 1 && Width <= 64);
  char* const column = OutputRecord.data() + position;
  if constexpr (Width >= 16) {
    size = std::min(size, Width);
    for (std::size_t j = 0; j + 16 < Width; j += 16) {
      place_text_detail::PlaceWindowBlock(column, window, j, size);
    }
    place_text_detail::PlaceWindowBlock(column, window, Width - 16, size);
  } else if constexpr (Width >= 8) {
    size = std::min(size, Width);
    // The last word ends with the column and may overlap the one before it,
    // which it gives the same bytes.
    for (std::size_t j = 0; j + 8 < Width; j += 8) {
      place_text_detail::PlaceWindowWord(column, window, j, size);
    }
    place_text_detail::PlaceWindowWord(column, window, Width - 8, size);
  } else {
    for (std::size_t i = 0; i < Width; ++i) column[i] = i < size ? window[i] : ' ';
  }
}

// "T" (0x54) when value is not 0, "F" (0x46) when it is.
constexpr char FlagLetter(std::uint8_t value) { return value != 0 ? 'T' : 'F'; }

// Fills OutputRecord from DecodedUser without writing it (EncodeUserRecord's
// steps 2 and 3, for the tools that look at records without a run).
void FillOutputRecord();

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_

// EncodeUserRecord: DecodedUser into one 836-byte output record, written
// behind the records before it.

#ifndef VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_
#define VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// "T" (0x54) when value is not 0, "F" (0x46) when it is.
constexpr char FlagLetter(std::uint8_t value) { return value != 0 ? 'T' : 'F'; }

// Fills OutputRecord from DecodedUser without writing it (EncodeUserRecord's
// steps 2 and 3, for the tools that look at records without a run).
void FillOutputRecord();

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_

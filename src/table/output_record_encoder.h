// EncodeUserRecord: DecodedUser into one 836-byte output record, written
// behind the records before it.

#ifndef VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_
#define VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "table/output_record.h"
#include "text/text_format.h"

namespace varnhold {

// Tests the abort key first (a stop request ends the run before anything of
// this record is built), fills every byte of OutputRecord from DecodedUser
// (byte 0 a blank, then the columns in order), writes it with
// WriteOutputRecord, adds 1 to RecordsOutput and redraws the progress count.
void EncodeUserRecord();

// The widest column: PlaceText writes at most this many bytes.
inline constexpr std::int16_t kPlaceTextWidth = 64;

// Puts the first characters of text, blanks after them, into width bytes of
// OutputRecord from position; touches no other byte. A width below 1 writes
// nothing, one above 64 writes 64 bytes. REQUIRES: position + width <= 836.
// Inlined into each column, so that its copy is made with its width known.
[[gnu::always_inline]] inline void PlaceText(std::int16_t position, std::int16_t width,
                                             std::string_view text) {
  if (width < 1) return;
  LeftJustifyInto(std::span<char>(OutputRecord)
                      .subspan(static_cast<std::size_t>(position),
                               static_cast<std::size_t>(std::min(width, kPlaceTextWidth))),
                  text, ' ');
}

// "T" (0x54) when value is not 0, "F" (0x46) when it is.
constexpr char FlagLetter(std::uint8_t value) { return value != 0 ? 'T' : 'F'; }

// Fills OutputRecord from DecodedUser without writing it (EncodeUserRecord's
// steps 2 and 3, for the tools that look at records without a run).
void FillOutputRecord();

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_OUTPUT_RECORD_ENCODER_H_

// The output record encoding, unrolled over the column table at compile time.

#include "table/output_record_encoder.h"

#include <algorithm>
#include <span>
#include <utility>

#include "run/conversion_driver.h"
#include "run/data_files.h"
#include "table/column_layout.h"
#include "table/output_record.h"
#include "text/justified_number.h"
#include "text/text_format.h"
#include "userlog/decoded_user.h"

namespace varnhold {

OutputRecordBytes OutputRecord{};

namespace {

inline constexpr std::int16_t kPlaceTextWidth = 64;

std::span<char> ColumnBytes(std::int16_t position, std::int16_t width) {
  return std::span<char>(OutputRecord)
      .subspan(static_cast<std::size_t>(position), static_cast<std::size_t>(width));
}

template <std::size_t I>
void EncodeColumn() {
  constexpr Column column = kColumns[I];
  if constexpr (column.rule == ColumnRule::kText) {
    // Every text field is as wide as its column or narrower (a fixed one is
    // exactly as wide), so its storage can be read over the whole column.
    const FieldText text = column.text(DecodedUser);
    if (text.size == column.width && text.readable == column.width) {
      // A fixed text, whose size is known here: a copy of that size. A
      // bounded text that fills its column takes this copy too: the branch
      // on its length is predicted well, and the masked placing below
      // measured slower for texts that fill their columns.
      std::copy_n(text.chars, column.width, OutputRecord.data() + column.offset);
    } else if (text.readable >= column.width) {
      PlaceTextFromWindow<column.width>(column.offset, text.chars, text.size);
    } else {
      PlaceTextOfWidth<column.width>(column.offset, std::string_view(text.chars, text.size));
    }
  } else if constexpr (column.rule == ColumnRule::kNumber) {
    RightJustifyNumberInto<column.width>(OutputRecord.data() + column.offset,
                                         column.number(DecodedUser));
  } else {
    OutputRecord[static_cast<std::size_t>(column.offset)] = FlagLetter(column.flag(DecodedUser));
  }
}

template <std::size_t... I>
void EncodeColumns(std::index_sequence<I...>) {
  (EncodeColumn<I>(), ...);
}

}  // namespace

void PlaceText(std::int16_t position, std::int16_t width, std::string_view text) {
  if (width < 1) return;
  LeftJustifyInto(ColumnBytes(position, std::min(width, kPlaceTextWidth)),
                  text.substr(0, static_cast<std::size_t>(kPlaceTextWidth)), ' ');
}

void FillOutputRecord() {
  OutputRecord[0] = ' ';  // not deleted
  EncodeColumns(std::make_index_sequence<kColumnCount>());
}

void EncodeUserRecord() {
  CheckAbortKey();
  FillOutputRecord();
  WriteOutputRecord();
  ++RecordsOutput;
  ShowProgress();
}

}  // namespace varnhold

// The output record encoding, unrolled over the column table at compile time.

#include "table/output_record_encoder.h"

#include <span>
#include <utility>
#include <variant>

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

// Column I of kColumns by its rule. The column is a constant here, so its
// field is read and its text placed with its width known. (get_if, not
// get: nothing here can throw, and the program needs no C++ run-time
// library for exceptions.)
template <std::size_t I>
void EncodeColumn() {
  constexpr Column column = kColumns[I];
  if constexpr (std::holds_alternative<TextRule>(column.rule)) {
    PlaceText(column.offset, column.width, std::get_if<TextRule>(&column.rule)->field(DecodedUser));
  } else if constexpr (std::holds_alternative<NumberRule>(column.rule)) {
    RightJustifyNumberInto<column.width>(OutputRecord.data() + column.offset,
                                         std::get_if<NumberRule>(&column.rule)->field(DecodedUser));
  } else {
    OutputRecord[static_cast<std::size_t>(column.offset)] =
        FlagLetter(std::get_if<FlagRule>(&column.rule)->field(DecodedUser));
  }
}

template <std::size_t... I>
void EncodeColumns(std::index_sequence<I...>) {
  (EncodeColumn<I>(), ...);
}

}  // namespace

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

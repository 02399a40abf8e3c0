// USERLOG.DBF's records as the rows of a CSV file (RFC 4180) in UTF-8: a
// header row of the column names, then one row a record, each value as
// the dBASE readers show it, the texts decoded from code page 437. Written
// from the column table, as the records are, so that the two cannot drift.
//
// A value: a text without its trailing blanks and NULs; a number without
// its blanks; a flag T or F; a date YYYY-MM-DD when it is a calendar date,
// empty when it was never set (19000000, or blanks), else its eight
// characters. A value holding a comma, a double quote, CR or LF is quoted,
// its double quotes doubled. Every row ends with CR LF.

#ifndef VARNHOLD_TABLE_CSV_ROWS_H_
#define VARNHOLD_TABLE_CSV_ROWS_H_

#include <cstddef>
#include <span>

#include "table/column_layout.h"
#include "table/output_record.h"
#include "text/code_page_437.h"

namespace varnhold {

using RecordView = std::span<const char, kRecordLength>;

// The most bytes of one value, unquoted: every character of the widest
// column (64) three bytes long.
inline constexpr std::size_t kMaxCsvValue = 64 * kMaxUtf8OfByte;

// The most bytes of one row: each column's characters three bytes long,
// two quotes round each, the commas between and the row end.
inline constexpr std::size_t kMaxCsvRow =
    (kRecordLength - 1) * kMaxUtf8OfByte + 2 * kColumnCount + (kColumnCount - 1) + 2;

// The value of column in record, unquoted, into out; its size in bytes.
// REQUIRES: out.size() >= kMaxCsvValue.
std::size_t CsvValue(const Column& column, RecordView record, std::span<char> out);

// The header row (the names, which need no quotes) into out; its size.
// REQUIRES: out.size() >= kMaxCsvRow.
std::size_t CsvHeaderRow(std::span<char> out);

// The row of record into out; its size. REQUIRES: out.size() >= kMaxCsvRow.
std::size_t CsvRecordRow(RecordView record, std::span<char> out);

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_CSV_ROWS_H_

// Leaving USERLOG.DBF a valid table on every way out.
//
// The header counts the user records found; a run that stops early writes
// fewer, and a short write can leave part of a record. Once the header is
// whole, the way out sets the record count to the number of whole records
// that follow the header, reads it back, and cuts off a partial last record.

#ifndef VARNHOLD_TABLE_OUTPUT_TABLE_SEAL_H_
#define VARNHOLD_TABLE_OUTPUT_TABLE_SEAL_H_

#include <cstdint>
#include <optional>

namespace varnhold {

// Nothing to seal: the state at the start of every run, until the header is
// whole.
void StartOutputTableSeal();

// Called when the header has been written whole, with the count it holds.
void MarkOutputHeaderWhole(std::uint32_t counted_records);

// Makes USERLOG.DBF a valid table of the whole records it holds, through
// OutputFile when it is open (closed and opened anew first when the run
// ended on a full disk, IoStatus 101), else by opening it anew (and closing
// it again). Returns the number of records the table then holds and counts;
// nothing before the header is whole, when a step of the seal fails or the
// count does not read back as written, or when called a second time. Its
// own failures are dropped: it never reports, never stops, and leaves no
// pending result behind.
std::optional<std::uint32_t> SealOutputTable();

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_OUTPUT_TABLE_SEAL_H_

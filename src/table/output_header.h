// The header of USERLOG.DBF, copied from the template UL_BLANK.DBF.
//
// The template is an empty dBASE III table of exactly 3970 bytes: a 3969-byte
// header (32-byte table header, 123 field descriptors of 32 bytes, 0x0D) and
// the end-of-file marker 0x1A, which is never copied. The program reads none
// of the descriptors; it checks the template's size only.

#ifndef VARNHOLD_TABLE_OUTPUT_HEADER_H_
#define VARNHOLD_TABLE_OUTPUT_HEADER_H_

#include <cstddef>
#include <cstdint>

namespace varnhold {

inline constexpr std::int64_t kTemplateSize = 3970;
inline constexpr std::uint16_t kHeaderLength = 3969;  // 32 + 123 x 32 + 1
inline constexpr std::size_t kRecordCountOffset = 4;  // unsigned 32-bit, little-endian

// Refuses a template that is not 3970 bytes (exit code 2, USERLOG.DBF
// untouched), creates USERLOG.DBF, copies the template's first 3969 bytes
// into it in chunks of 69 and 39 x 100 bytes through OutputRecord with
// UserCount as the record count, and closes both files. Every failure ends
// the run.
void BuildOutputHeader();

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_OUTPUT_HEADER_H_

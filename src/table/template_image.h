// The bytes of a template UL_BLANK.DBF for this program's column table: an
// empty dBASE III table of exactly 3970 bytes.
//
//   0      version 0x03 (dBASE III, no memo file)
//   1-3    last update: year - 1900, month, day
//   4-7    record count 0            8-9   header length 3969
//   10-11  record length 836         29    code page: 0x01 (437)
//   32     123 field descriptors of 32 bytes: name (11 bytes, zero-filled),
//          type, 4 reserved, width, decimal count 0, 14 reserved
//   3968   0x0D, end of the header   3969  0x1A, end of the file

#ifndef VARNHOLD_TABLE_TEMPLATE_IMAGE_H_
#define VARNHOLD_TABLE_TEMPLATE_IMAGE_H_

#include <array>
#include <cstdint>

#include "table/output_header.h"

namespace varnhold {

using TemplateBytes = std::array<std::uint8_t, kTemplateSize>;

struct UpdateDate {
  int year;   // 1900 to 2155
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// Whether date columns are typed D (the default) or C, for readers that
// reject or alter dates that are not calendar dates. The records are the same.
enum class DateColumnType { kDate, kText };

TemplateBytes BuildTemplateImage(UpdateDate last_update, DateColumnType date_columns);

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_TEMPLATE_IMAGE_H_

// The template's bytes, from the column table.

#include "table/template_image.h"

#include <algorithm>
#include <span>

#include "table/column_layout.h"
#include "table/output_record.h"
#include "text/little_endian.h"

namespace varnhold {
namespace {

// Builds the empty table in memory from kColumns, the same table the record encoder follows, so
// descriptors and records agree. The array starts zeroed, and bytes not set here, the record count
// among them, stay zero.
inline constexpr std::size_t kTableHeaderSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::uint8_t kCodePage437 = 0x01;

}  // namespace

TemplateBytes BuildTemplateImage(UpdateDate last_update, DateColumnType date_columns) {
  TemplateBytes bytes{};
  bytes[0] = 0x03;
  // One byte holds the year: 2024 gives 124, and years outside 1900 to 2155 are clamped.
  bytes[1] = static_cast<std::uint8_t>(std::clamp(last_update.year - 1900, 0, 255));
  bytes[2] = static_cast<std::uint8_t>(last_update.month);
  bytes[3] = static_cast<std::uint8_t>(last_update.day);
  EncodeLe16(kHeaderLength, std::span(bytes).subspan<8, 2>());
  EncodeLe16(kRecordLength, std::span(bytes).subspan<10, 2>());
  bytes[29] = kCodePage437;

  std::size_t at = kTableHeaderSize;
  for (const Column& column : kColumns) {
    std::copy(column.name.begin(), column.name.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // Only the type letter changes; the width stays.
    const bool as_text = column.type == 'D' && date_columns == DateColumnType::kText;
    bytes[at + 11] = static_cast<std::uint8_t>(as_text ? 'C' : column.type);
    bytes[at + 16] = column.width;
    // The last of the 123 descriptors starts at 3936 and ends at 3967, directly before the 0x0D.
    at += kDescriptorSize;
  }
  bytes[kHeaderLength - 1] = 0x0D;
  bytes[kHeaderLength] = 0x1A;
  return bytes;
}

}  // namespace varnhold

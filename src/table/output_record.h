// The output record buffer: one dBASE III record of 836 bytes. Byte 0 is the
// deletion flag; bytes 1-835 hold the 123 columns, each directly behind the
// one before it. The header copy uses the same buffer to carry its chunks.

#ifndef VARNHOLD_TABLE_OUTPUT_RECORD_H_
#define VARNHOLD_TABLE_OUTPUT_RECORD_H_

#include <array>
#include <cstdint>

namespace varnhold {

inline constexpr std::uint16_t kRecordLength = 836;  // 1 deletion flag + 835 column bytes

using OutputRecordBytes = std::array<char, kRecordLength>;

// Written by EncodeUserRecord (every byte, every record) and by the header
// copy; read by WriteOutputRecord.
extern OutputRecordBytes OutputRecord;

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_OUTPUT_RECORD_H_

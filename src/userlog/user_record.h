// The current user record: 512 bytes of USERLOG.BBS as they were read.
//
// USERLOG.BBS is a plain sequence of these records with no header. Integers
// in a record are little-endian (16-bit unsigned, 32-bit signed); texts are
// runs of bytes ended by NUL or by the end of their area; dates are three
// bytes month, day, year within the century 19xx; times two bytes, hour and
// minute. Which bytes feed which field is told where DecodeUserRecord reads them.

#ifndef VARNHOLD_USERLOG_USER_RECORD_H_
#define VARNHOLD_USERLOG_USER_RECORD_H_

#include <array>
#include <cstdint>

namespace varnhold {

inline constexpr std::uint32_t kUserRecordSize = 512;

using UserRecordBytes = std::array<std::uint8_t, kUserRecordSize>;

// Written only by ReadUserLogRecord; read by the decoding primitives.
extern UserRecordBytes UserLogRecord;

}  // namespace varnhold

#endif  // VARNHOLD_USERLOG_USER_RECORD_H_

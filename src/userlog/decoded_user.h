// The typed fields of one user, decoded from the current user record: the
// hand-over point between reading USERLOG.BBS and writing USERLOG.DBF.
// Fields are named by kind and record offset, since the format names none.

#ifndef VARNHOLD_USERLOG_DECODED_USER_H_
#define VARNHOLD_USERLOG_DECODED_USER_H_

#include <array>
#include <cstdint>

#include "text/bounded_text.h"

namespace varnhold {

using FlagString = FixedText<8>;  // "X" or "." per bit, bit 7 first
using DateString = FixedText<8>;  // "19" and two digits each of year, month, day
using TimeString = FixedText<4>;  // two digits each of hour and minute

struct Stamp {
  DateString StampDate;
  TimeString StampTime;
};

struct Group {
  std::uint16_t GroupWord = 0;
  std::uint8_t GroupByte = 0;
};

// Every field is assigned on every decode, so none carries a value over from
// an earlier record. Flags hold 0 or 1; the 2-bit numbers 0 to 3.
struct DecodedUserFields {
  BoundedText<30> Text0FirstCopy;  // always equal to Text0First
  BoundedText<30> Text0First;
  BoundedText<30> Text0Second;
  std::array<BoundedText<30>, 7> Text256;
  BoundedText<8> Text50;
  BoundedText<64> Text170;
  std::uint8_t Byte58 = 0;
  FlagString Flags59;
  FlagString Flags60;
  FlagString Flags128;
  FlagString Flags129;
  std::uint8_t Byte61 = 0;
  std::uint8_t Bit62_0 = 0;
  std::uint8_t Bit62_1 = 0;
  std::uint8_t Bit62_2 = 0;
  std::uint8_t Bit62_7 = 0;
  std::uint8_t Byte63 = 0;
  FixedText<6> Text64;  // may hold NUL characters
  std::uint16_t Word67 = 0;
  std::uint8_t Byte69 = 0;
  std::uint16_t Word70 = 0;
  std::uint8_t Bit72_0 = 0;
  std::uint8_t Bit72_1 = 0;
  std::uint8_t Bit72_2 = 0;
  std::uint8_t Bit72_3 = 0;
  std::uint8_t Bit72_4 = 0;
  std::uint8_t Bit72_5 = 0;
  std::uint8_t Bit72_6 = 0;
  std::uint8_t Byte73 = 0;
  std::array<Stamp, 10> Stamps;
  FixedText<8> Text124;           // may hold NUL characters
  std::uint16_t Word67Again = 0;  // always equal to Word67
  std::int32_t Long135 = 0;
  std::int32_t Long139 = 0;
  std::int32_t Long143 = 0;
  std::uint8_t Byte147 = 0;
  std::uint8_t Byte148 = 0;
  std::uint16_t Word149 = 0;
  std::uint16_t Word151 = 0;
  std::uint16_t Word153 = 0;
  std::uint8_t Byte155 = 0;
  std::uint16_t Word156 = 0;
  std::uint8_t Byte158 = 0;
  std::uint16_t Word162 = 0;
  std::uint8_t Byte164 = 0;
  std::int32_t Long165 = 0;
  std::uint8_t Byte169 = 0;
  std::uint16_t Word234 = 0;
  std::uint16_t Word236 = 0;
  std::uint8_t Bit238_7 = 0;
  std::uint8_t Byte239 = 0;
  std::uint8_t Byte240 = 0;
  std::uint8_t Bits242_01 = 0;
  std::uint8_t Bit242_4 = 0;
  std::uint8_t Bits242_56 = 0;
  std::uint8_t Bit242_7 = 0;
  DateString Date243;
  std::uint8_t Bit246_0 = 0;
  std::uint8_t Bit246_1 = 0;
  std::uint16_t Word250 = 0;
  std::int32_t Long252 = 0;
  std::array<Group, 18> Groups386;
  DateString Date440;
};

// The current user. Written only by DecodeUserRecord; read by EncodeUserRecord.
extern DecodedUserFields DecodedUser;

}  // namespace varnhold

#endif  // VARNHOLD_USERLOG_DECODED_USER_H_

// DecodeUserRecord, its steps in their fixed order.

#include "userlog/user_record_decoder.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "run/conversion_driver.h"
#include "userlog/decoded_user.h"
#include "userlog/field_extraction.h"
#include "userlog/user_record.h"

namespace varnhold {

// Turns the raw bytes of UserLogRecord into the typed fields of DecodedUser. DecodeUserRecord
// tests the abort key before it writes a field, then splits the text areas with TextArea and reads
// the other fields by fixed offset. Both records are shared globals, so one must be read before
// the call, and the result used before the next call overwrites it.
DecodedUserFields DecodedUser;

namespace {

// The index is unchecked: offset must lie in 0 to 511.
std::uint8_t ByteAt(int offset) { return UserLogRecord[static_cast<std::size_t>(offset)]; }
// The shift binds tighter than the AND: byte 0x84 with bit 2 gives 0x21 & 1, which is 1.
std::uint8_t BitOf(int offset, int bit) {
  return static_cast<std::uint8_t>(ByteAt(offset) >> bit & 1);
}

// Copies the characters of text to out.
void CopyText(std::string_view text, char* out) { std::copy(text.begin(), text.end(), out); }

}  // namespace

void DecodeUserRecord() {
  CheckAbortKey();
  DecodedUserFields& u = DecodedUser;

  // The text areas: the NUL-separated texts of each, in order.
  TextArea area0(RangeText(0, 49));
  // The field keeps 30 characters at most, but NextToken drops the whole text from the area, so
  // the tail of a longer first text never turns up in the second.
  u.Text0First = area0.NextToken();
  u.Text0FirstCopy = u.Text0First;
  u.Text0Second = area0.NextToken();
  TextArea area256(RangeText(256, 383));
  // Once the area is used up NextToken gives empty texts, which clear what an earlier record left
  // in the later elements.
  for (BoundedText<30>& text : u.Text256) text = area256.NextToken();
  TextArea area50(RangeText(50, 57));
  u.Text50 = area50.NextToken();
  TextArea area170(RangeText(170, 233));
  u.Text170 = area170.NextToken();

  u.Byte58 = ByteAt(58);
  u.Flags59 = FlagText(59);
  u.Flags60 = FlagText(60);
  u.Flags128 = FlagText(128);
  u.Flags129 = FlagText(129);
  u.Byte61 = ByteAt(61);
  u.Bit62_0 = BitOf(62, 0);
  u.Bit62_1 = BitOf(62, 1);
  u.Bit62_2 = BitOf(62, 2);
  u.Bit62_7 = BitOf(62, 7);
  u.Byte63 = ByteAt(63);

  // Six characters from two places: 64-66, then 130-132.
  CopyText(RangeText(64, 66), u.Text64.chars);
  // Both ranges are inclusive, three bytes each, so they fill the six characters exactly.
  CopyText(RangeText(130, 132), u.Text64.chars + 3);

  u.Word67 = RecordWord(67);
  u.Byte69 = ByteAt(69);
  u.Word70 = RecordWord(70);
  u.Bit72_0 = BitOf(72, 0);
  u.Bit72_1 = BitOf(72, 1);
  u.Bit72_2 = BitOf(72, 2);
  u.Bit72_3 = BitOf(72, 3);
  u.Bit72_4 = BitOf(72, 4);
  u.Bit72_5 = BitOf(72, 5);
  u.Bit72_6 = BitOf(72, 6);
  u.Byte73 = ByteAt(73);

  // Ten stamps of five bytes from 74: month, day, year, hour, minute.
  for (int i = 0; i < 10; ++i) {
    // The last stamp (i = 9) takes its date from 119 to 121 and its time from 122 and 123.
    u.Stamps[static_cast<std::size_t>(i)].StampDate =
        DateText(static_cast<std::int16_t>(74 + 5 * i));
    u.Stamps[static_cast<std::size_t>(i)].StampTime =
        TimeText(static_cast<std::int16_t>(77 + 5 * i));
  }

  // Eight characters from three places: 124-127, 159-161 and 241.
  CopyText(RangeText(124, 127), u.Text124.chars);
  CopyText(RangeText(159, 161), u.Text124.chars + 4);
  u.Text124.chars[7] = static_cast<char>(ByteAt(241));

  u.Word67Again = RecordWord(67);
  u.Long135 = RecordLong(135);
  u.Long139 = RecordLong(139);
  u.Long143 = RecordLong(143);
  u.Byte147 = ByteAt(147);
  u.Byte148 = ByteAt(148);
  u.Word149 = RecordWord(149);
  u.Word151 = RecordWord(151);
  u.Word153 = RecordWord(153);
  u.Byte155 = ByteAt(155);
  u.Word156 = RecordWord(156);
  u.Byte158 = ByteAt(158);
  u.Word162 = RecordWord(162);
  u.Byte164 = ByteAt(164);
  u.Long165 = RecordLong(165);
  // Raised by one above 9, in 8-bit arithmetic: 255 becomes 0.
  u.Byte169 = ByteAt(169);
  // 9 stays 9 and 10 becomes 11, so 10 is never stored.
  if (u.Byte169 > 9) u.Byte169 = static_cast<std::uint8_t>(u.Byte169 + 1);
  u.Word234 = RecordWord(234);
  u.Word236 = RecordWord(236);
  u.Bit238_7 = BitOf(238, 7);
  u.Byte239 = ByteAt(239);
  u.Byte240 = ByteAt(240);
  u.Bits242_01 = static_cast<std::uint8_t>(ByteAt(242) & 3);
  u.Bit242_4 = BitOf(242, 4);
  // Dividing by 32 brings bits 5 and 6 down to 0 and 1, and the mask drops bit 7: 0xE0 gives 7,
  // then 3.
  u.Bits242_56 = static_cast<std::uint8_t>(ByteAt(242) / 32 & 3);
  u.Bit242_7 = BitOf(242, 7);
  u.Date243 = DateText(243);
  u.Bit246_0 = BitOf(246, 0);
  u.Bit246_1 = BitOf(246, 1);
  u.Word250 = RecordWord(250);
  u.Long252 = RecordLong(252);

  // Eighteen groups of three bytes from 386: a 16-bit word, then a byte.
  for (int i = 0; i < 18; ++i) {
    // The last group (i = 17) has its word at 437 and its byte at 439, just before the date at
    // 440.
    u.Groups386[static_cast<std::size_t>(i)].GroupWord =
        RecordWord(static_cast<std::int16_t>(386 + 3 * i));
    u.Groups386[static_cast<std::size_t>(i)].GroupByte = ByteAt(388 + 3 * i);
  }
  u.Date440 = DateText(440);
}

}  // namespace varnhold

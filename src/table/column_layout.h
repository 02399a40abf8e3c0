// The 123 columns of USERLOG.DBF: where each lies in the output record, its
// dBASE III type and width, its name in the template, the field of
// DecodedUser it shows and the rule that turns that field into text. The
// template tool writes the field descriptors from this table, the encoder
// fills records from it and the documentation lists it: they cannot drift.

#ifndef VARNHOLD_TABLE_COLUMN_LAYOUT_H_
#define VARNHOLD_TABLE_COLUMN_LAYOUT_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "table/output_record.h"
#include "userlog/decoded_user.h"

namespace varnhold {

// How a field becomes its column's text, one kind of rule each, with the
// field of DecodedUser that it reads.
struct TextRule {  // the text left-aligned, blanks after it
  std::string_view (*field)(const DecodedUserFields&);
};
struct NumberRule {  // decimal digits right-aligned with blanks in front; a
                     // longer number keeps its first digits
  std::int32_t (*field)(const DecodedUserFields&);  // widened to 32 bits
};
struct FlagRule {  // "T" when not 0, "F" when 0
  std::uint8_t (*field)(const DecodedUserFields&);
};
using ColumnRule = std::variant<TextRule, NumberRule, FlagRule>;

struct Column {
  std::int16_t offset;      // in the output record; the first column starts at 1
  std::uint8_t width;       // characters
  char type;                // dBASE III type: C, N, L or D
  std::string_view name;    // the template's field name: upper case, at most 10 characters
  std::string_view source;  // the user log bytes the field is made of, for people
  ColumnRule rule;
};

namespace column_layout_detail {

using User = DecodedUserFields;

constexpr Column TextColumn(std::int16_t offset, std::uint8_t width, char type,
                            std::string_view name, std::string_view source,
                            std::string_view (*field)(const User&)) {
  return {offset, width, type, name, source, TextRule{field}};
}

constexpr Column NumberColumn(std::int16_t offset, std::uint8_t width, std::string_view name,
                              std::string_view source, std::int32_t (*field)(const User&)) {
  return {offset, width, 'N', name, source, NumberRule{field}};
}

constexpr Column FlagColumn(std::int16_t offset, std::string_view name, std::string_view source,
                            std::uint8_t (*field)(const User&)) {
  return {offset, 1, 'L', name, source, FlagRule{field}};
}

}  // namespace column_layout_detail

inline constexpr std::size_t kColumnCount = 123;

inline constexpr std::array<Column, kColumnCount> kColumns = [] {
  using namespace column_layout_detail;
  return std::array<Column, kColumnCount>{{
      TextColumn(1, 30, 'C', "TEXT0COPY", "bytes 0-49, text 1 (again)",
                 [](const User& u) -> std::string_view { return u.Text0FirstCopy; }),
      TextColumn(31, 30, 'C', "TEXT0", "bytes 0-49, text 1",
                 [](const User& u) -> std::string_view { return u.Text0First; }),
      TextColumn(61, 30, 'C', "TEXT0B", "bytes 0-49, text 2",
                 [](const User& u) -> std::string_view { return u.Text0Second; }),
      TextColumn(91, 8, 'C', "TEXT50", "bytes 50-57, text 1",
                 [](const User& u) -> std::string_view { return u.Text50; }),
      NumberColumn(99, 3, "BYTE58", "byte 58",
                   [](const User& u) -> std::int32_t { return u.Byte58; }),
      TextColumn(102, 8, 'C', "FLAGS59", "byte 59, bits 7 to 0",
                 [](const User& u) -> std::string_view { return u.Flags59; }),
      TextColumn(110, 8, 'C', "FLAGS60", "byte 60, bits 7 to 0",
                 [](const User& u) -> std::string_view { return u.Flags60; }),
      NumberColumn(118, 3, "BYTE61", "byte 61",
                   [](const User& u) -> std::int32_t { return u.Byte61; }),
      FlagColumn(121, "BIT62_0", "byte 62, bit 0",
                 [](const User& u) -> std::uint8_t { return u.Bit62_0; }),
      FlagColumn(122, "BIT62_1", "byte 62, bit 1",
                 [](const User& u) -> std::uint8_t { return u.Bit62_1; }),
      FlagColumn(123, "BIT62_2", "byte 62, bit 2",
                 [](const User& u) -> std::uint8_t { return u.Bit62_2; }),
      FlagColumn(124, "BIT62_7", "byte 62, bit 7",
                 [](const User& u) -> std::uint8_t { return u.Bit62_7; }),
      NumberColumn(125, 3, "BYTE63", "byte 63",
                   [](const User& u) -> std::int32_t { return u.Byte63; }),
      TextColumn(128, 6, 'C', "TEXT64", "bytes 64-66, 130-132",
                 [](const User& u) -> std::string_view { return u.Text64; }),
      NumberColumn(134, 5, "WORD67", "bytes 67-68",
                   [](const User& u) -> std::int32_t { return u.Word67; }),
      NumberColumn(139, 1, "BYTE69", "byte 69",
                   [](const User& u) -> std::int32_t { return u.Byte69; }),
      NumberColumn(140, 5, "WORD70", "bytes 70-71",
                   [](const User& u) -> std::int32_t { return u.Word70; }),
      FlagColumn(145, "BIT72_0", "byte 72, bit 0",
                 [](const User& u) -> std::uint8_t { return u.Bit72_0; }),
      FlagColumn(146, "BIT72_1", "byte 72, bit 1",
                 [](const User& u) -> std::uint8_t { return u.Bit72_1; }),
      FlagColumn(147, "BIT72_2", "byte 72, bit 2",
                 [](const User& u) -> std::uint8_t { return u.Bit72_2; }),
      FlagColumn(148, "BIT72_3", "byte 72, bit 3",
                 [](const User& u) -> std::uint8_t { return u.Bit72_3; }),
      FlagColumn(149, "BIT72_4", "byte 72, bit 4",
                 [](const User& u) -> std::uint8_t { return u.Bit72_4; }),
      FlagColumn(150, "BIT72_5", "byte 72, bit 5",
                 [](const User& u) -> std::uint8_t { return u.Bit72_5; }),
      FlagColumn(151, "BIT72_6", "byte 72, bit 6",
                 [](const User& u) -> std::uint8_t { return u.Bit72_6; }),
      NumberColumn(152, 3, "BYTE73", "byte 73",
                   [](const User& u) -> std::int32_t { return u.Byte73; }),
      TextColumn(155, 8, 'D', "STAMPDATE0", "bytes 74-76: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[0].StampDate; }),
      TextColumn(163, 4, 'C', "STAMPTIME0", "bytes 77-78: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[0].StampTime; }),
      TextColumn(167, 8, 'D', "STAMPDATE1", "bytes 79-81: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[1].StampDate; }),
      TextColumn(175, 4, 'C', "STAMPTIME1", "bytes 82-83: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[1].StampTime; }),
      TextColumn(179, 8, 'D', "STAMPDATE2", "bytes 84-86: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[2].StampDate; }),
      TextColumn(187, 4, 'C', "STAMPTIME2", "bytes 87-88: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[2].StampTime; }),
      TextColumn(191, 8, 'D', "STAMPDATE3", "bytes 89-91: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[3].StampDate; }),
      TextColumn(199, 4, 'C', "STAMPTIME3", "bytes 92-93: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[3].StampTime; }),
      TextColumn(203, 8, 'D', "STAMPDATE4", "bytes 94-96: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[4].StampDate; }),
      TextColumn(211, 4, 'C', "STAMPTIME4", "bytes 97-98: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[4].StampTime; }),
      TextColumn(215, 8, 'D', "STAMPDATE5", "bytes 99-101: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[5].StampDate; }),
      TextColumn(223, 4, 'C', "STAMPTIME5", "bytes 102-103: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[5].StampTime; }),
      TextColumn(227, 8, 'D', "STAMPDATE6", "bytes 104-106: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[6].StampDate; }),
      TextColumn(235, 4, 'C', "STAMPTIME6", "bytes 107-108: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[6].StampTime; }),
      TextColumn(239, 8, 'D', "STAMPDATE7", "bytes 109-111: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[7].StampDate; }),
      TextColumn(247, 4, 'C', "STAMPTIME7", "bytes 112-113: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[7].StampTime; }),
      TextColumn(251, 8, 'D', "STAMPDATE8", "bytes 114-116: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[8].StampDate; }),
      TextColumn(259, 4, 'C', "STAMPTIME8", "bytes 117-118: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[8].StampTime; }),
      TextColumn(263, 8, 'D', "STAMPDATE9", "bytes 119-121: month, day, year",
                 [](const User& u) -> std::string_view { return u.Stamps[9].StampDate; }),
      TextColumn(271, 4, 'C', "STAMPTIME9", "bytes 122-123: hour, minute",
                 [](const User& u) -> std::string_view { return u.Stamps[9].StampTime; }),
      TextColumn(275, 8, 'C', "TEXT124", "bytes 124-127, 159-161, 241",
                 [](const User& u) -> std::string_view { return u.Text124; }),
      TextColumn(283, 8, 'C', "FLAGS128", "byte 128, bits 7 to 0",
                 [](const User& u) -> std::string_view { return u.Flags128; }),
      TextColumn(291, 8, 'C', "FLAGS129", "byte 129, bits 7 to 0",
                 [](const User& u) -> std::string_view { return u.Flags129; }),
      NumberColumn(299, 5, "WORD67B", "bytes 67-68 (again)",
                   [](const User& u) -> std::int32_t { return u.Word67Again; }),
      NumberColumn(304, 10, "LONG135", "bytes 135-138",
                   [](const User& u) -> std::int32_t { return u.Long135; }),
      NumberColumn(314, 10, "LONG139", "bytes 139-142",
                   [](const User& u) -> std::int32_t { return u.Long139; }),
      NumberColumn(324, 10, "LONG143", "bytes 143-146",
                   [](const User& u) -> std::int32_t { return u.Long143; }),
      NumberColumn(334, 3, "BYTE147", "byte 147",
                   [](const User& u) -> std::int32_t { return u.Byte147; }),
      NumberColumn(337, 3, "BYTE148", "byte 148",
                   [](const User& u) -> std::int32_t { return u.Byte148; }),
      NumberColumn(340, 5, "WORD149", "bytes 149-150",
                   [](const User& u) -> std::int32_t { return u.Word149; }),
      NumberColumn(345, 5, "WORD151", "bytes 151-152",
                   [](const User& u) -> std::int32_t { return u.Word151; }),
      NumberColumn(350, 5, "WORD153", "bytes 153-154",
                   [](const User& u) -> std::int32_t { return u.Word153; }),
      NumberColumn(355, 2, "BYTE155", "byte 155",
                   [](const User& u) -> std::int32_t { return u.Byte155; }),
      NumberColumn(357, 5, "WORD156", "bytes 156-157",
                   [](const User& u) -> std::int32_t { return u.Word156; }),
      NumberColumn(362, 2, "BYTE158", "byte 158",
                   [](const User& u) -> std::int32_t { return u.Byte158; }),
      NumberColumn(364, 5, "WORD162", "bytes 162-163",
                   [](const User& u) -> std::int32_t { return u.Word162; }),
      NumberColumn(369, 2, "BYTE164", "byte 164",
                   [](const User& u) -> std::int32_t { return u.Byte164; }),
      NumberColumn(371, 10, "LONG165", "bytes 165-168",
                   [](const User& u) -> std::int32_t { return u.Long165; }),
      NumberColumn(381, 3, "BYTE169", "byte 169, plus 1 when above 9",
                   [](const User& u) -> std::int32_t { return u.Byte169; }),
      TextColumn(384, 64, 'C', "TEXT170", "bytes 170-233, text 1",
                 [](const User& u) -> std::string_view { return u.Text170; }),
      NumberColumn(448, 5, "WORD234", "bytes 234-235",
                   [](const User& u) -> std::int32_t { return u.Word234; }),
      NumberColumn(453, 5, "WORD236", "bytes 236-237",
                   [](const User& u) -> std::int32_t { return u.Word236; }),
      FlagColumn(458, "BIT238_7", "byte 238, bit 7",
                 [](const User& u) -> std::uint8_t { return u.Bit238_7; }),
      NumberColumn(459, 2, "BYTE239", "byte 239",
                   [](const User& u) -> std::int32_t { return u.Byte239; }),
      NumberColumn(461, 2, "BYTE240", "byte 240",
                   [](const User& u) -> std::int32_t { return u.Byte240; }),
      NumberColumn(463, 1, "BITS242_01", "byte 242, bits 0-1",
                   [](const User& u) -> std::int32_t { return u.Bits242_01; }),
      NumberColumn(464, 1, "BIT242_4", "byte 242, bit 4",
                   [](const User& u) -> std::int32_t { return u.Bit242_4; }),
      NumberColumn(465, 1, "BITS242_56", "byte 242, bits 5-6",
                   [](const User& u) -> std::int32_t { return u.Bits242_56; }),
      FlagColumn(466, "BIT242_7", "byte 242, bit 7",
                 [](const User& u) -> std::uint8_t { return u.Bit242_7; }),
      TextColumn(467, 8, 'D', "DATE243", "bytes 243-245: month, day, year",
                 [](const User& u) -> std::string_view { return u.Date243; }),
      FlagColumn(475, "BIT246_0", "byte 246, bit 0",
                 [](const User& u) -> std::uint8_t { return u.Bit246_0; }),
      FlagColumn(476, "BIT246_1", "byte 246, bit 1",
                 [](const User& u) -> std::uint8_t { return u.Bit246_1; }),
      NumberColumn(477, 5, "WORD250", "bytes 250-251",
                   [](const User& u) -> std::int32_t { return u.Word250; }),
      NumberColumn(482, 10, "LONG252", "bytes 252-255",
                   [](const User& u) -> std::int32_t { return u.Long252; }),
      TextColumn(492, 30, 'C', "TEXT256_0", "bytes 256-383, text 1",
                 [](const User& u) -> std::string_view { return u.Text256[0]; }),
      TextColumn(522, 30, 'C', "TEXT256_1", "bytes 256-383, text 2",
                 [](const User& u) -> std::string_view { return u.Text256[1]; }),
      TextColumn(552, 30, 'C', "TEXT256_2", "bytes 256-383, text 3",
                 [](const User& u) -> std::string_view { return u.Text256[2]; }),
      TextColumn(582, 30, 'C', "TEXT256_3", "bytes 256-383, text 4",
                 [](const User& u) -> std::string_view { return u.Text256[3]; }),
      TextColumn(612, 30, 'C', "TEXT256_4", "bytes 256-383, text 5",
                 [](const User& u) -> std::string_view { return u.Text256[4]; }),
      TextColumn(642, 30, 'C', "TEXT256_5", "bytes 256-383, text 6",
                 [](const User& u) -> std::string_view { return u.Text256[5]; }),
      TextColumn(672, 30, 'C', "TEXT256_6", "bytes 256-383, text 7",
                 [](const User& u) -> std::string_view { return u.Text256[6]; }),
      NumberColumn(702, 5, "GRPWORD0", "bytes 386-387",
                   [](const User& u) -> std::int32_t { return u.Groups386[0].GroupWord; }),
      NumberColumn(707, 2, "GRPBYTE0", "byte 388",
                   [](const User& u) -> std::int32_t { return u.Groups386[0].GroupByte; }),
      NumberColumn(709, 5, "GRPWORD1", "bytes 389-390",
                   [](const User& u) -> std::int32_t { return u.Groups386[1].GroupWord; }),
      NumberColumn(714, 2, "GRPBYTE1", "byte 391",
                   [](const User& u) -> std::int32_t { return u.Groups386[1].GroupByte; }),
      NumberColumn(716, 5, "GRPWORD2", "bytes 392-393",
                   [](const User& u) -> std::int32_t { return u.Groups386[2].GroupWord; }),
      NumberColumn(721, 2, "GRPBYTE2", "byte 394",
                   [](const User& u) -> std::int32_t { return u.Groups386[2].GroupByte; }),
      NumberColumn(723, 5, "GRPWORD3", "bytes 395-396",
                   [](const User& u) -> std::int32_t { return u.Groups386[3].GroupWord; }),
      NumberColumn(728, 2, "GRPBYTE3", "byte 397",
                   [](const User& u) -> std::int32_t { return u.Groups386[3].GroupByte; }),
      NumberColumn(730, 5, "GRPWORD4", "bytes 398-399",
                   [](const User& u) -> std::int32_t { return u.Groups386[4].GroupWord; }),
      NumberColumn(735, 2, "GRPBYTE4", "byte 400",
                   [](const User& u) -> std::int32_t { return u.Groups386[4].GroupByte; }),
      NumberColumn(737, 5, "GRPWORD5", "bytes 401-402",
                   [](const User& u) -> std::int32_t { return u.Groups386[5].GroupWord; }),
      NumberColumn(742, 2, "GRPBYTE5", "byte 403",
                   [](const User& u) -> std::int32_t { return u.Groups386[5].GroupByte; }),
      NumberColumn(744, 5, "GRPWORD6", "bytes 404-405",
                   [](const User& u) -> std::int32_t { return u.Groups386[6].GroupWord; }),
      NumberColumn(749, 2, "GRPBYTE6", "byte 406",
                   [](const User& u) -> std::int32_t { return u.Groups386[6].GroupByte; }),
      NumberColumn(751, 5, "GRPWORD7", "bytes 407-408",
                   [](const User& u) -> std::int32_t { return u.Groups386[7].GroupWord; }),
      NumberColumn(756, 2, "GRPBYTE7", "byte 409",
                   [](const User& u) -> std::int32_t { return u.Groups386[7].GroupByte; }),
      NumberColumn(758, 5, "GRPWORD8", "bytes 410-411",
                   [](const User& u) -> std::int32_t { return u.Groups386[8].GroupWord; }),
      NumberColumn(763, 2, "GRPBYTE8", "byte 412",
                   [](const User& u) -> std::int32_t { return u.Groups386[8].GroupByte; }),
      NumberColumn(765, 5, "GRPWORD9", "bytes 413-414",
                   [](const User& u) -> std::int32_t { return u.Groups386[9].GroupWord; }),
      NumberColumn(770, 2, "GRPBYTE9", "byte 415",
                   [](const User& u) -> std::int32_t { return u.Groups386[9].GroupByte; }),
      NumberColumn(772, 5, "GRPWORD10", "bytes 416-417",
                   [](const User& u) -> std::int32_t { return u.Groups386[10].GroupWord; }),
      NumberColumn(777, 2, "GRPBYTE10", "byte 418",
                   [](const User& u) -> std::int32_t { return u.Groups386[10].GroupByte; }),
      NumberColumn(779, 5, "GRPWORD11", "bytes 419-420",
                   [](const User& u) -> std::int32_t { return u.Groups386[11].GroupWord; }),
      NumberColumn(784, 2, "GRPBYTE11", "byte 421",
                   [](const User& u) -> std::int32_t { return u.Groups386[11].GroupByte; }),
      NumberColumn(786, 5, "GRPWORD12", "bytes 422-423",
                   [](const User& u) -> std::int32_t { return u.Groups386[12].GroupWord; }),
      NumberColumn(791, 2, "GRPBYTE12", "byte 424",
                   [](const User& u) -> std::int32_t { return u.Groups386[12].GroupByte; }),
      NumberColumn(793, 5, "GRPWORD13", "bytes 425-426",
                   [](const User& u) -> std::int32_t { return u.Groups386[13].GroupWord; }),
      NumberColumn(798, 2, "GRPBYTE13", "byte 427",
                   [](const User& u) -> std::int32_t { return u.Groups386[13].GroupByte; }),
      NumberColumn(800, 5, "GRPWORD14", "bytes 428-429",
                   [](const User& u) -> std::int32_t { return u.Groups386[14].GroupWord; }),
      NumberColumn(805, 2, "GRPBYTE14", "byte 430",
                   [](const User& u) -> std::int32_t { return u.Groups386[14].GroupByte; }),
      NumberColumn(807, 5, "GRPWORD15", "bytes 431-432",
                   [](const User& u) -> std::int32_t { return u.Groups386[15].GroupWord; }),
      NumberColumn(812, 2, "GRPBYTE15", "byte 433",
                   [](const User& u) -> std::int32_t { return u.Groups386[15].GroupByte; }),
      NumberColumn(814, 5, "GRPWORD16", "bytes 434-435",
                   [](const User& u) -> std::int32_t { return u.Groups386[16].GroupWord; }),
      NumberColumn(819, 2, "GRPBYTE16", "byte 436",
                   [](const User& u) -> std::int32_t { return u.Groups386[16].GroupByte; }),
      NumberColumn(821, 5, "GRPWORD17", "bytes 437-438",
                   [](const User& u) -> std::int32_t { return u.Groups386[17].GroupWord; }),
      NumberColumn(826, 2, "GRPBYTE17", "byte 439",
                   [](const User& u) -> std::int32_t { return u.Groups386[17].GroupByte; }),
      TextColumn(828, 8, 'D', "DATE440", "bytes 440-442: month, day, year",
                 [](const User& u) -> std::string_view { return u.Date440; }),
  }};
}();

// The columns lie one behind the other from offset 1 and fill the record.
constexpr bool ColumnsAreContiguous() {
  std::int32_t next = 1;
  for (const Column& column : kColumns) {
    if (column.offset != next || column.width == 0) return false;
    next += column.width;
  }
  return next == kRecordLength;
}
static_assert(ColumnsAreContiguous());

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_COLUMN_LAYOUT_H_

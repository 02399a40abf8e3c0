// The 123 columns of USERLOG.DBF: where each lies in the output record, its
// dBASE III type and width, its name in the template, the user log bytes it
// shows, the field of DecodedUser it shows them through and the rule that
// turns that field into text. The template tool writes the field descriptors
// and the column listing from this table, the encoder fills records from it,
// and a test holds each column's source to the bits the decoder reads: they
// cannot drift.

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
  // A plain function pointer, so the table can be built at compile time from lambdas that capture
  // nothing. The view it returns can point into the DecodedUserFields passed in, so use the text
  // while that object still lives and is unchanged.
  std::string_view (*field)(const DecodedUserFields&);
};
// The width comes from the Column, not from here. In a column of width 2 such as BYTE155, 7
// becomes a blank and "7", while 123 would become "12": a column that is too narrow loses the low
// digits without an error.
struct NumberRule {  // decimal digits right-aligned with blanks in front; a
                     // longer number keeps its first digits
  std::int32_t (*field)(const DecodedUserFields&);  // widened to 32 bits
};
struct FlagRule {  // "T" when not 0, "F" when 0
  // Only zero or not zero counts, so a flag field may hold its bit in place or moved down to bit
  // 0.
  std::uint8_t (*field)(const DecodedUserFields&);
};
using ColumnRule = std::variant<TextRule, NumberRule, FlagRule>;

// Record bytes first to last, offsets in the user record.
struct ByteRun {
  // Both ends belong to the run: {67, 68} is two bytes, and a single byte has first equal to last.
  // Offsets go up to 442, the last byte of DATE440, which is more than 8 bits can hold.
  std::int16_t first;
  std::int16_t last;
};

// How the decoder reads a column's bytes.
enum class SourceReading : std::uint8_t {
  // Does not say whether the bytes are text or a number; the column's rule does. TEXT124 is read
  // this way as characters, and WORD67 as a number: bytes 0x34 0x12 at 67 and 68 give 0x1234,
  // which is 4660.
  kAsStored,         // characters byte for byte, or a little-endian number
  // Which text is meant stands in ColumnSource::text. In the bytes "AB", NUL, "CD", NUL, text 1 is
  // "AB" and text 2 is "CD", so where a later text starts depends on the length of those before
  // it.
  kText,             // one of the NUL-separated texts of the bytes
  // One byte gives eight characters, hence the width of 8 of the FLAGS columns. For 0x81 the first
  // and the last character stand for set bits, the six between them for clear ones.
  kFlagText,         // one character for each bit, bit 7 first
  // The bits are those from low_bit to high_bit. The rule again decides the look: BIT242_7 is
  // shown as T or F, BIT242_4 as a digit.
  kBits,             // some bits of the byte, as a flag or a number
  // Three bytes for a column of eight characters. A dBASE III date field holds year, month, day as
  // YYYYMMDD, so the stored order is not the order in the table.
  kDate,             // a date stored month, day, year
  // Two bytes for a column of four characters, and of type C, as dBASE III has no type for a time.
  kTime,             // a time stored hour, minute
  // 9 stays 9, but 10 becomes 11, so a shown 10 cannot come from this reading.
  kRaisedAboveNine,  // the byte, plus 1 when it is above 9
};

// The user log bits a column shows: up to three runs of bytes, in the order
// they are read, and the bits of each that count.
struct ColumnSource {
  // Three is what the widest case needs: TEXT124 is made of bytes 124 to 127, 159 to 161 and 241,
  // which are 4 + 3 + 1 = 8 bytes for its 8 characters.
  std::array<ByteRun, 3> runs;
  // Only the first run_count entries of runs mean anything. The rest are {0, 0}, which would name
  // byte 0 if a loop went over the whole array.
  std::uint8_t run_count;
  SourceReading reading = SourceReading::kAsStored;
  // One range of bits holds for every run of the source. The defaults, 0 and 7, take whole bytes,
  // so only Bits and Bit need to narrow them.
  std::uint8_t low_bit = 0;  // the bits low_bit to high_bit of each byte
  std::uint8_t high_bit = 7;
  // Stays 0 for every other reading, where it has no meaning.
  std::uint8_t text = 0;  // kText: which text of the bytes, the first is 1
  // Set for TEXT0COPY and WORD67B, whose bits TEXT0 and WORD67 name as well. It is a mark only:
  // Names gives the same answer with it and without it.
  bool again = false;     // the same bits as a column before it, read again

  // True when bit `bit` (0 the least significant) of record byte `byte` is
  // one the column is made of.
  constexpr bool Names(int byte, int bit) const {
    // Both limits belong to the range: for Bits(242, 5, 6), bits 5 and 6 pass while 4 and 7 are
    // turned away. The test can stand before the loop because the range does not depend on the
    // run.
    if (bit < low_bit || bit > high_bit) return false;
    // For TEXT64, byte 65 is found in the first run and byte 131 in the second, while byte 70 is
    // in neither. The text number is not looked at, so TEXT0 and TEXT0B both name every bit of
    // bytes 0 to 49, wherever the NUL between them lies.
    for (std::size_t i = 0; i < run_count; ++i) {
      if (byte >= runs[i].first && byte <= runs[i].last) return true;
    }
    return false;
  }

  // This source with the bytes first to last read after its own.
  constexpr ColumnSource And(int first, int last) const {
    // Works on a copy, so the calls can be chained on a constant. The copy keeps the reading, the
    // bit range and the text number, which then hold for the added run too.
    ColumnSource more = *this;
    // run_count is the index of the first free entry, so the run is stored before the count goes
    // up. Bytes(124, 127).And(159, 161).And(241) fills entries 0, 1 and 2. A fourth run would
    // index past the array, which a constant expression such as kColumns does not allow, so the
    // build would stop.
    more.runs[run_count] = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(last)};
    ++more.run_count;
    return more;
  }
  // Adds a run of one byte, as for byte 241 of TEXT124.
  constexpr ColumnSource And(int at) const { return And(at, at); }

  // Put last in the chain, as in Bytes(67, 68).Again(); the runs and the reading are copied
  // unchanged, and only the mark differs.
  constexpr ColumnSource Again() const {
    ColumnSource again_read = *this;
    again_read.again = true;
    return again_read;
  }
};

// A plain aggregate filled by position in the three column functions below, so a change in the
// order of these members must be made there as well.
struct Column {
  // Byte 0 of a dBASE III record is its deletion mark, which is why no column starts there. Each
  // offset is the one before it plus that column's width, and ColumnsAreContiguous checks this.
  std::int16_t offset;    // in the output record; the first column starts at 1
  // The widest column, TEXT170, takes 64, so 8 bits are enough. A width of 0 fails
  // ColumnsAreContiguous.
  std::uint8_t width;     // characters
  // Must agree with the rule: FlagRule goes with L, NumberRule with N, and TextRule with C or D.
  // The column functions see to this, so build columns through them and not by hand.
  char type;              // dBASE III type: C, N, L or D
  // A dBASE III field descriptor has 11 bytes for the name with its closing NUL, hence the limit.
  // STAMPDATE0 and BITS242_56 use all 10, so there is no room to lengthen them.
  std::string_view name;  // the template's field name: upper case, at most 10 characters
  // Describes where the bits come from; the text itself is fetched through rule. The two are
  // written separately in each row, so a change to one needs a look at the other.
  ColumnSource source;    // the user log bits the field is made of
  ColumnRule rule;
};

namespace column_layout_detail {

using User = DecodedUserFields;

// The base of the source functions below, which call it and then set what differs. It takes int so
// that rows can pass plain numbers; the casts are needed because braces reject a narrowing from a
// variable.
constexpr ColumnSource Bytes(int first, int last,
                             SourceReading reading = SourceReading::kAsStored) {
  // The inner braces open the std::array, the C array inside it and the first ByteRun. The two
  // entries left out become {0, 0}, and the members after reading keep their defaults: bits 0 to
  // 7, text 0, not read again.
  return {{{{static_cast<std::int16_t>(first), static_cast<std::int16_t>(last)}}}, 1, reading};
}
constexpr ColumnSource Byte(int at) { return Bytes(at, at); }
// Both limits count, and bit 0 is the least significant: Bits(242, 0, 1) covers the mask 0x03,
// Bits(242, 5, 6) the mask 0x60.
constexpr ColumnSource Bits(int at, int low, int high) {
  ColumnSource bits = Bytes(at, at, SourceReading::kBits);
  bits.low_bit = static_cast<std::uint8_t>(low);
  bits.high_bit = static_cast<std::uint8_t>(high);
  return bits;
}
// Names a single bit and leaves its look to the column: BIT242_4 passes it to NumberColumn, the
// other single bits in the table go to FlagColumn.
constexpr ColumnSource Bit(int at, int bit) { return Bits(at, bit, bit); }
constexpr ColumnSource FlagBits(int at) { return Bytes(at, at, SourceReading::kFlagText); }
// number counts from 1. Several columns may share the same bytes and differ only in it, as
// TEXT256_0 to TEXT256_6 do with texts 1 to 7 of bytes 256 to 383.
constexpr ColumnSource Text(int first, int last, int number) {
  ColumnSource text = Bytes(first, last, SourceReading::kText);
  text.text = static_cast<std::uint8_t>(number);
  return text;
}
// Takes the offset of the month, the first of the three bytes: Date(74) covers 74 to 76, and the
// time that goes with it follows at 77.
constexpr ColumnSource Date(int at) { return Bytes(at, at + 2, SourceReading::kDate); }
// Covers the hour at the given offset and the minute after it. With its date a stamp takes five
// bytes, so Time(77) ends at 78 and the next stamp starts at 79.
constexpr ColumnSource Time(int at) { return Bytes(at, at + 1, SourceReading::kTime); }
// Kept apart from Byte so that the source says the number shown may differ from the byte stored.
// BYTE169 is the one column that uses it.
constexpr ColumnSource RaisedAboveNine(int at) {
  return Bytes(at, at, SourceReading::kRaisedAboveNine);
}

// Takes the type as an argument because two types share the text rule: C for characters and D for
// dates, whose field already holds the text to show. The lambdas in the table turn into the
// function pointer at this call.
constexpr Column TextColumn(std::int16_t offset, std::uint8_t width, char type,
                            std::string_view name, ColumnSource source,
                            std::string_view (*field)(const User&)) {
  // Naming TextRule picks the alternative of the variant, so code that visits the rule knows which
  // kind of field function it holds.
  return {offset, width, type, name, source, TextRule{field}};
}

// The width is the caller's choice and should hold the longest value expected: 5 digits are enough
// for 65535, the largest 16-bit number, and 3 for 255, the largest byte. A width of 1 or 2, as for
// BYTE69 or BYTE155, relies on small values.
constexpr Column NumberColumn(std::int16_t offset, std::uint8_t width, std::string_view name,
                              ColumnSource source, std::int32_t (*field)(const User&)) {
  return {offset, width, 'N', name, source, NumberRule{field}};
}

// Has no width argument, because a logical field of dBASE III is one character wide.
constexpr Column FlagColumn(std::int16_t offset, std::string_view name, ColumnSource source,
                            std::uint8_t (*field)(const User&)) {
  return {offset, 1, 'L', name, source, FlagRule{field}};
}

}  // namespace column_layout_detail

// Must equal the number of rows in kColumns. A row too many does not compile; a row too few leaves
// an empty Column at the end, with offset 0 and width 0, which ColumnsAreContiguous rejects.
inline constexpr std::size_t kColumnCount = 123;

// Built by a lambda that is called on the spot, so that the using directive ends with it. Short
// names such as Text, Date, Byte and User thus do not spill into namespace varnhold wherever this
// header is included.
inline constexpr std::array<Column, kColumnCount> kColumns = [] {
  using namespace column_layout_detail;
  // Rows stand in the order of their offsets, not of the user log bytes. The repeated parts follow
  // a step: stamp n has its date at 155 + 12n from byte 74 + 5n, and group n its word at 702 + 7n
  // from byte 386 + 3n. For n = 17 that is offset 821 and byte 437. Some user log bytes have no
  // column, 133 and 134 among them.
  return std::array<Column, kColumnCount>{{
      TextColumn(1, 30, 'C', "TEXT0COPY", Text(0, 49, 1).Again(),
                 [](const User& u) -> std::string_view { return u.Text0FirstCopy; }),
      TextColumn(31, 30, 'C', "TEXT0", Text(0, 49, 1),
                 [](const User& u) -> std::string_view { return u.Text0First; }),
      TextColumn(61, 30, 'C', "TEXT0B", Text(0, 49, 2),
                 [](const User& u) -> std::string_view { return u.Text0Second; }),
      TextColumn(91, 8, 'C', "TEXT50", Text(50, 57, 1),
                 [](const User& u) -> std::string_view { return u.Text50; }),
      NumberColumn(99, 3, "BYTE58", Byte(58),
                   [](const User& u) -> std::int32_t { return u.Byte58; }),
      TextColumn(102, 8, 'C', "FLAGS59", FlagBits(59),
                 [](const User& u) -> std::string_view { return u.Flags59; }),
      TextColumn(110, 8, 'C', "FLAGS60", FlagBits(60),
                 [](const User& u) -> std::string_view { return u.Flags60; }),
      NumberColumn(118, 3, "BYTE61", Byte(61),
                   [](const User& u) -> std::int32_t { return u.Byte61; }),
      FlagColumn(121, "BIT62_0", Bit(62, 0),
                 [](const User& u) -> std::uint8_t { return u.Bit62_0; }),
      FlagColumn(122, "BIT62_1", Bit(62, 1),
                 [](const User& u) -> std::uint8_t { return u.Bit62_1; }),
      FlagColumn(123, "BIT62_2", Bit(62, 2),
                 [](const User& u) -> std::uint8_t { return u.Bit62_2; }),
      FlagColumn(124, "BIT62_7", Bit(62, 7),
                 [](const User& u) -> std::uint8_t { return u.Bit62_7; }),
      NumberColumn(125, 3, "BYTE63", Byte(63),
                   [](const User& u) -> std::int32_t { return u.Byte63; }),
      TextColumn(128, 6, 'C', "TEXT64", Bytes(64, 66).And(130, 132),
                 [](const User& u) -> std::string_view { return u.Text64; }),
      NumberColumn(134, 5, "WORD67", Bytes(67, 68),
                   [](const User& u) -> std::int32_t { return u.Word67; }),
      NumberColumn(139, 1, "BYTE69", Byte(69),
                   [](const User& u) -> std::int32_t { return u.Byte69; }),
      NumberColumn(140, 5, "WORD70", Bytes(70, 71),
                   [](const User& u) -> std::int32_t { return u.Word70; }),
      FlagColumn(145, "BIT72_0", Bit(72, 0),
                 [](const User& u) -> std::uint8_t { return u.Bit72_0; }),
      FlagColumn(146, "BIT72_1", Bit(72, 1),
                 [](const User& u) -> std::uint8_t { return u.Bit72_1; }),
      FlagColumn(147, "BIT72_2", Bit(72, 2),
                 [](const User& u) -> std::uint8_t { return u.Bit72_2; }),
      FlagColumn(148, "BIT72_3", Bit(72, 3),
                 [](const User& u) -> std::uint8_t { return u.Bit72_3; }),
      FlagColumn(149, "BIT72_4", Bit(72, 4),
                 [](const User& u) -> std::uint8_t { return u.Bit72_4; }),
      FlagColumn(150, "BIT72_5", Bit(72, 5),
                 [](const User& u) -> std::uint8_t { return u.Bit72_5; }),
      FlagColumn(151, "BIT72_6", Bit(72, 6),
                 [](const User& u) -> std::uint8_t { return u.Bit72_6; }),
      NumberColumn(152, 3, "BYTE73", Byte(73),
                   [](const User& u) -> std::int32_t { return u.Byte73; }),
      TextColumn(155, 8, 'D', "STAMPDATE0", Date(74),
                 [](const User& u) -> std::string_view { return u.Stamps[0].StampDate; }),
      TextColumn(163, 4, 'C', "STAMPTIME0", Time(77),
                 [](const User& u) -> std::string_view { return u.Stamps[0].StampTime; }),
      TextColumn(167, 8, 'D', "STAMPDATE1", Date(79),
                 [](const User& u) -> std::string_view { return u.Stamps[1].StampDate; }),
      TextColumn(175, 4, 'C', "STAMPTIME1", Time(82),
                 [](const User& u) -> std::string_view { return u.Stamps[1].StampTime; }),
      TextColumn(179, 8, 'D', "STAMPDATE2", Date(84),
                 [](const User& u) -> std::string_view { return u.Stamps[2].StampDate; }),
      TextColumn(187, 4, 'C', "STAMPTIME2", Time(87),
                 [](const User& u) -> std::string_view { return u.Stamps[2].StampTime; }),
      TextColumn(191, 8, 'D', "STAMPDATE3", Date(89),
                 [](const User& u) -> std::string_view { return u.Stamps[3].StampDate; }),
      TextColumn(199, 4, 'C', "STAMPTIME3", Time(92),
                 [](const User& u) -> std::string_view { return u.Stamps[3].StampTime; }),
      TextColumn(203, 8, 'D', "STAMPDATE4", Date(94),
                 [](const User& u) -> std::string_view { return u.Stamps[4].StampDate; }),
      TextColumn(211, 4, 'C', "STAMPTIME4", Time(97),
                 [](const User& u) -> std::string_view { return u.Stamps[4].StampTime; }),
      TextColumn(215, 8, 'D', "STAMPDATE5", Date(99),
                 [](const User& u) -> std::string_view { return u.Stamps[5].StampDate; }),
      TextColumn(223, 4, 'C', "STAMPTIME5", Time(102),
                 [](const User& u) -> std::string_view { return u.Stamps[5].StampTime; }),
      TextColumn(227, 8, 'D', "STAMPDATE6", Date(104),
                 [](const User& u) -> std::string_view { return u.Stamps[6].StampDate; }),
      TextColumn(235, 4, 'C', "STAMPTIME6", Time(107),
                 [](const User& u) -> std::string_view { return u.Stamps[6].StampTime; }),
      TextColumn(239, 8, 'D', "STAMPDATE7", Date(109),
                 [](const User& u) -> std::string_view { return u.Stamps[7].StampDate; }),
      TextColumn(247, 4, 'C', "STAMPTIME7", Time(112),
                 [](const User& u) -> std::string_view { return u.Stamps[7].StampTime; }),
      TextColumn(251, 8, 'D', "STAMPDATE8", Date(114),
                 [](const User& u) -> std::string_view { return u.Stamps[8].StampDate; }),
      TextColumn(259, 4, 'C', "STAMPTIME8", Time(117),
                 [](const User& u) -> std::string_view { return u.Stamps[8].StampTime; }),
      TextColumn(263, 8, 'D', "STAMPDATE9", Date(119),
                 [](const User& u) -> std::string_view { return u.Stamps[9].StampDate; }),
      TextColumn(271, 4, 'C', "STAMPTIME9", Time(122),
                 [](const User& u) -> std::string_view { return u.Stamps[9].StampTime; }),
      TextColumn(275, 8, 'C', "TEXT124", Bytes(124, 127).And(159, 161).And(241),
                 [](const User& u) -> std::string_view { return u.Text124; }),
      TextColumn(283, 8, 'C', "FLAGS128", FlagBits(128),
                 [](const User& u) -> std::string_view { return u.Flags128; }),
      TextColumn(291, 8, 'C', "FLAGS129", FlagBits(129),
                 [](const User& u) -> std::string_view { return u.Flags129; }),
      NumberColumn(299, 5, "WORD67B", Bytes(67, 68).Again(),
                   [](const User& u) -> std::int32_t { return u.Word67Again; }),
      NumberColumn(304, 10, "LONG135", Bytes(135, 138),
                   [](const User& u) -> std::int32_t { return u.Long135; }),
      NumberColumn(314, 10, "LONG139", Bytes(139, 142),
                   [](const User& u) -> std::int32_t { return u.Long139; }),
      NumberColumn(324, 10, "LONG143", Bytes(143, 146),
                   [](const User& u) -> std::int32_t { return u.Long143; }),
      NumberColumn(334, 3, "BYTE147", Byte(147),
                   [](const User& u) -> std::int32_t { return u.Byte147; }),
      NumberColumn(337, 3, "BYTE148", Byte(148),
                   [](const User& u) -> std::int32_t { return u.Byte148; }),
      NumberColumn(340, 5, "WORD149", Bytes(149, 150),
                   [](const User& u) -> std::int32_t { return u.Word149; }),
      NumberColumn(345, 5, "WORD151", Bytes(151, 152),
                   [](const User& u) -> std::int32_t { return u.Word151; }),
      NumberColumn(350, 5, "WORD153", Bytes(153, 154),
                   [](const User& u) -> std::int32_t { return u.Word153; }),
      NumberColumn(355, 2, "BYTE155", Byte(155),
                   [](const User& u) -> std::int32_t { return u.Byte155; }),
      NumberColumn(357, 5, "WORD156", Bytes(156, 157),
                   [](const User& u) -> std::int32_t { return u.Word156; }),
      NumberColumn(362, 2, "BYTE158", Byte(158),
                   [](const User& u) -> std::int32_t { return u.Byte158; }),
      NumberColumn(364, 5, "WORD162", Bytes(162, 163),
                   [](const User& u) -> std::int32_t { return u.Word162; }),
      NumberColumn(369, 2, "BYTE164", Byte(164),
                   [](const User& u) -> std::int32_t { return u.Byte164; }),
      NumberColumn(371, 10, "LONG165", Bytes(165, 168),
                   [](const User& u) -> std::int32_t { return u.Long165; }),
      NumberColumn(381, 3, "BYTE169", RaisedAboveNine(169),
                   [](const User& u) -> std::int32_t { return u.Byte169; }),
      TextColumn(384, 64, 'C', "TEXT170", Text(170, 233, 1),
                 [](const User& u) -> std::string_view { return u.Text170; }),
      NumberColumn(448, 5, "WORD234", Bytes(234, 235),
                   [](const User& u) -> std::int32_t { return u.Word234; }),
      NumberColumn(453, 5, "WORD236", Bytes(236, 237),
                   [](const User& u) -> std::int32_t { return u.Word236; }),
      FlagColumn(458, "BIT238_7", Bit(238, 7),
                 [](const User& u) -> std::uint8_t { return u.Bit238_7; }),
      NumberColumn(459, 2, "BYTE239", Byte(239),
                   [](const User& u) -> std::int32_t { return u.Byte239; }),
      NumberColumn(461, 2, "BYTE240", Byte(240),
                   [](const User& u) -> std::int32_t { return u.Byte240; }),
      NumberColumn(463, 1, "BITS242_01", Bits(242, 0, 1),
                   [](const User& u) -> std::int32_t { return u.Bits242_01; }),
      NumberColumn(464, 1, "BIT242_4", Bit(242, 4),
                   [](const User& u) -> std::int32_t { return u.Bit242_4; }),
      NumberColumn(465, 1, "BITS242_56", Bits(242, 5, 6),
                   [](const User& u) -> std::int32_t { return u.Bits242_56; }),
      FlagColumn(466, "BIT242_7", Bit(242, 7),
                 [](const User& u) -> std::uint8_t { return u.Bit242_7; }),
      TextColumn(467, 8, 'D', "DATE243", Date(243),
                 [](const User& u) -> std::string_view { return u.Date243; }),
      FlagColumn(475, "BIT246_0", Bit(246, 0),
                 [](const User& u) -> std::uint8_t { return u.Bit246_0; }),
      FlagColumn(476, "BIT246_1", Bit(246, 1),
                 [](const User& u) -> std::uint8_t { return u.Bit246_1; }),
      NumberColumn(477, 5, "WORD250", Bytes(250, 251),
                   [](const User& u) -> std::int32_t { return u.Word250; }),
      NumberColumn(482, 10, "LONG252", Bytes(252, 255),
                   [](const User& u) -> std::int32_t { return u.Long252; }),
      TextColumn(492, 30, 'C', "TEXT256_0", Text(256, 383, 1),
                 [](const User& u) -> std::string_view { return u.Text256[0]; }),
      TextColumn(522, 30, 'C', "TEXT256_1", Text(256, 383, 2),
                 [](const User& u) -> std::string_view { return u.Text256[1]; }),
      TextColumn(552, 30, 'C', "TEXT256_2", Text(256, 383, 3),
                 [](const User& u) -> std::string_view { return u.Text256[2]; }),
      TextColumn(582, 30, 'C', "TEXT256_3", Text(256, 383, 4),
                 [](const User& u) -> std::string_view { return u.Text256[3]; }),
      TextColumn(612, 30, 'C', "TEXT256_4", Text(256, 383, 5),
                 [](const User& u) -> std::string_view { return u.Text256[4]; }),
      TextColumn(642, 30, 'C', "TEXT256_5", Text(256, 383, 6),
                 [](const User& u) -> std::string_view { return u.Text256[5]; }),
      TextColumn(672, 30, 'C', "TEXT256_6", Text(256, 383, 7),
                 [](const User& u) -> std::string_view { return u.Text256[6]; }),
      NumberColumn(702, 5, "GRPWORD0", Bytes(386, 387),
                   [](const User& u) -> std::int32_t { return u.Groups386[0].GroupWord; }),
      NumberColumn(707, 2, "GRPBYTE0", Byte(388),
                   [](const User& u) -> std::int32_t { return u.Groups386[0].GroupByte; }),
      NumberColumn(709, 5, "GRPWORD1", Bytes(389, 390),
                   [](const User& u) -> std::int32_t { return u.Groups386[1].GroupWord; }),
      NumberColumn(714, 2, "GRPBYTE1", Byte(391),
                   [](const User& u) -> std::int32_t { return u.Groups386[1].GroupByte; }),
      NumberColumn(716, 5, "GRPWORD2", Bytes(392, 393),
                   [](const User& u) -> std::int32_t { return u.Groups386[2].GroupWord; }),
      NumberColumn(721, 2, "GRPBYTE2", Byte(394),
                   [](const User& u) -> std::int32_t { return u.Groups386[2].GroupByte; }),
      NumberColumn(723, 5, "GRPWORD3", Bytes(395, 396),
                   [](const User& u) -> std::int32_t { return u.Groups386[3].GroupWord; }),
      NumberColumn(728, 2, "GRPBYTE3", Byte(397),
                   [](const User& u) -> std::int32_t { return u.Groups386[3].GroupByte; }),
      NumberColumn(730, 5, "GRPWORD4", Bytes(398, 399),
                   [](const User& u) -> std::int32_t { return u.Groups386[4].GroupWord; }),
      NumberColumn(735, 2, "GRPBYTE4", Byte(400),
                   [](const User& u) -> std::int32_t { return u.Groups386[4].GroupByte; }),
      NumberColumn(737, 5, "GRPWORD5", Bytes(401, 402),
                   [](const User& u) -> std::int32_t { return u.Groups386[5].GroupWord; }),
      NumberColumn(742, 2, "GRPBYTE5", Byte(403),
                   [](const User& u) -> std::int32_t { return u.Groups386[5].GroupByte; }),
      NumberColumn(744, 5, "GRPWORD6", Bytes(404, 405),
                   [](const User& u) -> std::int32_t { return u.Groups386[6].GroupWord; }),
      NumberColumn(749, 2, "GRPBYTE6", Byte(406),
                   [](const User& u) -> std::int32_t { return u.Groups386[6].GroupByte; }),
      NumberColumn(751, 5, "GRPWORD7", Bytes(407, 408),
                   [](const User& u) -> std::int32_t { return u.Groups386[7].GroupWord; }),
      NumberColumn(756, 2, "GRPBYTE7", Byte(409),
                   [](const User& u) -> std::int32_t { return u.Groups386[7].GroupByte; }),
      NumberColumn(758, 5, "GRPWORD8", Bytes(410, 411),
                   [](const User& u) -> std::int32_t { return u.Groups386[8].GroupWord; }),
      NumberColumn(763, 2, "GRPBYTE8", Byte(412),
                   [](const User& u) -> std::int32_t { return u.Groups386[8].GroupByte; }),
      NumberColumn(765, 5, "GRPWORD9", Bytes(413, 414),
                   [](const User& u) -> std::int32_t { return u.Groups386[9].GroupWord; }),
      NumberColumn(770, 2, "GRPBYTE9", Byte(415),
                   [](const User& u) -> std::int32_t { return u.Groups386[9].GroupByte; }),
      NumberColumn(772, 5, "GRPWORD10", Bytes(416, 417),
                   [](const User& u) -> std::int32_t { return u.Groups386[10].GroupWord; }),
      NumberColumn(777, 2, "GRPBYTE10", Byte(418),
                   [](const User& u) -> std::int32_t { return u.Groups386[10].GroupByte; }),
      NumberColumn(779, 5, "GRPWORD11", Bytes(419, 420),
                   [](const User& u) -> std::int32_t { return u.Groups386[11].GroupWord; }),
      NumberColumn(784, 2, "GRPBYTE11", Byte(421),
                   [](const User& u) -> std::int32_t { return u.Groups386[11].GroupByte; }),
      NumberColumn(786, 5, "GRPWORD12", Bytes(422, 423),
                   [](const User& u) -> std::int32_t { return u.Groups386[12].GroupWord; }),
      NumberColumn(791, 2, "GRPBYTE12", Byte(424),
                   [](const User& u) -> std::int32_t { return u.Groups386[12].GroupByte; }),
      NumberColumn(793, 5, "GRPWORD13", Bytes(425, 426),
                   [](const User& u) -> std::int32_t { return u.Groups386[13].GroupWord; }),
      NumberColumn(798, 2, "GRPBYTE13", Byte(427),
                   [](const User& u) -> std::int32_t { return u.Groups386[13].GroupByte; }),
      NumberColumn(800, 5, "GRPWORD14", Bytes(428, 429),
                   [](const User& u) -> std::int32_t { return u.Groups386[14].GroupWord; }),
      NumberColumn(805, 2, "GRPBYTE14", Byte(430),
                   [](const User& u) -> std::int32_t { return u.Groups386[14].GroupByte; }),
      NumberColumn(807, 5, "GRPWORD15", Bytes(431, 432),
                   [](const User& u) -> std::int32_t { return u.Groups386[15].GroupWord; }),
      NumberColumn(812, 2, "GRPBYTE15", Byte(433),
                   [](const User& u) -> std::int32_t { return u.Groups386[15].GroupByte; }),
      NumberColumn(814, 5, "GRPWORD16", Bytes(434, 435),
                   [](const User& u) -> std::int32_t { return u.Groups386[16].GroupWord; }),
      NumberColumn(819, 2, "GRPBYTE16", Byte(436),
                   [](const User& u) -> std::int32_t { return u.Groups386[16].GroupByte; }),
      NumberColumn(821, 5, "GRPWORD17", Bytes(437, 438),
                   [](const User& u) -> std::int32_t { return u.Groups386[17].GroupWord; }),
      NumberColumn(826, 2, "GRPBYTE17", Byte(439),
                   [](const User& u) -> std::int32_t { return u.Groups386[17].GroupByte; }),
      TextColumn(828, 8, 'D', "DATE440", Date(440),
                 [](const User& u) -> std::string_view { return u.Date440; }),
  }};
}();

// The columns lie one behind the other from offset 1 and fill the record.
constexpr bool ColumnsAreContiguous() {
  // The offset the next column must have. It starts at 1, behind the deletion mark; after
  // TEXT0COPY it is 31 and after TEXT0 it is 61, which are the offsets of the rows that follow
  // them.
  std::int32_t next = 1;
  for (const Column& column : kColumns) {
    // An offset above next would leave a gap, one below it would make two columns overlap. The
    // width is tested as well because a column of width 0 would leave next unchanged and so pass
    // unnoticed.
    if (column.offset != next || column.width == 0) return false;
    next += column.width;
  }
  // After the last column next is the length of the whole record, deletion mark included: DATE440
  // starts at 828 and is 8 wide, which gives 836.
  return next == kRecordLength;
}
// Widening one column means moving the offsets of all columns after it and changing kRecordLength,
// or the build stops here. Names, types and sources are not covered by this check.
static_assert(ColumnsAreContiguous());

}  // namespace varnhold

#endif  // VARNHOLD_TABLE_COLUMN_LAYOUT_H_

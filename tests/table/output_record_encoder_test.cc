// One decoded user, encoded into the 836 bytes of its output record.

#include "table/output_record_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "table/output_record.h"
#include "userlog/decoded_user.h"

namespace varnhold {
namespace {

// Tests the encoder through two globals: a test fills DecodedUser, calls FillOutputRecord and
// reads the bytes back from OutputRecord. KnownUser supplies the input and KnownUserRecord spells
// out the matching bytes by hand, so a change to a value in one needs the same change in the
// other. Since the globals outlive a test, those that use them set what they depend on first.
// PlaceText and FlagLetter are also called directly.
std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// A value of the wrong length must not be copied, as it could run past text.chars. ASSERT_EQ
// prevents that by returning at once, which works only in a function that returns void; KnownUser
// itself still carries on with the next field.
template <std::size_t N>
void SetFixed(FixedText<N>& text, std::string_view value) {
  ASSERT_EQ(value.size(), N);
  std::copy(value.begin(), value.end(), text.chars);
}

// A user with a distinct, known value in every field.
DecodedUserFields KnownUser() {
  DecodedUserFields u;
  u.Text0First = "FIRST USER";
  u.Text0FirstCopy = u.Text0First;
  u.Text0Second = "SOMEWHERE";
  for (int i = 0; i < 7; ++i) u.Text256[static_cast<std::size_t>(i)] = "TEXT" + std::to_string(i);
  u.Text50 = "PW";
  u.Text170 = "a comment";
  u.Byte58 = 58;
  SetFixed(u.Flags59, "X.X.X.X.");
  SetFixed(u.Flags60, ".X.X.X.X");
  SetFixed(u.Flags128, "XXXXXXXX");
  SetFixed(u.Flags129, "........");
  u.Byte61 = 200;
  u.Bit62_0 = 1, u.Bit62_1 = 0, u.Bit62_2 = 1, u.Bit62_7 = 0;
  u.Byte63 = 7;
  // The length 6 is given because the text holds NULs. Without it the view would end at the first
  // one, giving "ab", and SetFixed would fail on the size.
  SetFixed(u.Text64, std::string_view("ab\0de\0", 6));
  u.Word67 = 65535;
  u.Byte69 = 12;
  u.Word70 = 0;
  u.Bit72_0 = 1, u.Bit72_1 = 0, u.Bit72_2 = 1, u.Bit72_3 = 1, u.Bit72_4 = 0, u.Bit72_5 = 0,
  u.Bit72_6 = 1;
  u.Byte73 = 255;
  // Each stamp differs in its last digit, from 19910110 at 1230 to 19910119 at 1239, so stamps
  // written in the wrong order show up in the comparison.
  for (int i = 0; i < 10; ++i) {
    SetFixed(u.Stamps[static_cast<std::size_t>(i)].StampDate, "1991011" + std::to_string(i));
    SetFixed(u.Stamps[static_cast<std::size_t>(i)].StampTime, "123" + std::to_string(i));
  }
  SetFixed(u.Text124, "ABCDEFGH");
  u.Word67Again = 65535;
  u.Long135 = -1;
  u.Long139 = 2147483647;
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int,
  // and the minus sign would be applied only after the literal is read.
  u.Long143 = -2147483647 - 1;
  u.Byte147 = 0, u.Byte148 = 99;
  u.Word149 = 1, u.Word151 = 12345, u.Word153 = 999;
  // Byte61 holds 200 too, but its column is three characters wide and shows "200", while this one
  // has two and shows "20".
  u.Byte155 = 200;
  u.Word156 = 40000;
  u.Byte158 = 5;
  u.Word162 = 100;
  u.Byte164 = 123;
  u.Long165 = 1000000;
  u.Byte169 = 11;
  u.Word234 = 234, u.Word236 = 236;
  u.Bit238_7 = 1;
  u.Byte239 = 39, u.Byte240 = 240;
  u.Bits242_01 = 3, u.Bit242_4 = 1, u.Bits242_56 = 2, u.Bit242_7 = 0;
  SetFixed(u.Date243, "19931225");
  u.Bit246_0 = 0, u.Bit246_1 = 1;
  u.Word250 = 250;
  u.Long252 = 252;
  // The bytes run from 0 to 17, so the groups cover both one-digit and two-digit numbers in a
  // two-character column.
  for (int i = 0; i < 18; ++i) {
    u.Groups386[static_cast<std::size_t>(i)].GroupWord = static_cast<std::uint16_t>(1000 + i);
    u.Groups386[static_cast<std::size_t>(i)].GroupByte = static_cast<std::uint8_t>(i);
  }
  SetFixed(u.Date440, "19940409");
  return u;
}

// The record of KnownUser, column by column, as the column layout states it.
std::string KnownUserRecord() {
  // This blank is byte 0, ahead of the first column, so column 1 covers bytes 1 to 30. In a dBASE
  // table it is the deletion mark, and a blank means the record is not deleted.
  std::string r = " ";
  r += "FIRST USER" + Blanks(20);   // 1 TEXT0COPY
  r += "FIRST USER" + Blanks(20);   // 2
  r += "SOMEWHERE" + Blanks(21);    // 3
  r += "PW      ";                  // 4 Text50
  r += " 58";                       // 5
  r += "X.X.X.X.";                  // 6
  r += ".X.X.X.X";                  // 7
  r += "200";                       // 8
  r += "TFTF";                      // 9-12
  r += "  7";                       // 13
  r += std::string("ab\0de\0", 6);  // 14 NUL bytes copied
  r += "65535";                     // 15
  r += "1";                         // 16: 12 in one character
  r += "    0";                     // 17
  r += "TFTTFFT";                   // 18-24
  r += "255";                       // 25
  // Each pass adds eight characters of date and four of time, so the ten stamps take 120 bytes.
  for (int i = 0; i < 10; ++i)
    r += "1991011" + std::to_string(i) + "123" + std::to_string(i);  // 26-45
  r += "ABCDEFGH";                                                   // 46
  r += "XXXXXXXX";                                                   // 47
  r += "........";                                                   // 48
  r += "65535";                                                      // 49
  r += "        -1";                                                 // 50
  r += "2147483647";                                                 // 51
  r += "-214748364";                                                 // 52: the last digit is lost
  r += "  0";                                                        // 53
  r += " 99";                                                        // 54
  r += "    1";                                                      // 55
  r += "12345";                                                      // 56
  r += "  999";                                                      // 57
  r += "20";                                                         // 58: 200 in two characters
  r += "40000";                                                      // 59
  r += " 5";                                                         // 60
  r += "  100";                                                      // 61
  r += "12";                                                         // 62: 123 in two
  r += "   1000000";                                                 // 63
  r += " 11";                                                        // 64
  r += "a comment" + Blanks(55);                                     // 65
  r += "  234";                                                      // 66
  r += "  236";                                                      // 67
  r += "T";                                                          // 68
  r += "39";                                                         // 69
  r += "24";                                                         // 70: 240 in two
  r += "3";                                                          // 71
  r += "1";                                                          // 72: a flag shown as a number
  r += "2";                                                          // 73
  r += "F";                                                          // 74
  r += "19931225";                                                   // 75
  r += "FT";                                                         // 76-77
  r += "  250";                                                      // 78
  r += "       252";                                                 // 79
  for (int i = 0; i < 7; ++i) r += "TEXT" + std::to_string(i) + Blanks(25);  // 80-86
  // Each pass adds five characters for the word and two for the byte, 126 bytes in all. The words
  // have four digits, so one blank goes in front.
  for (int i = 0; i < 18; ++i) {                                             // 87-122
    r += " " + std::to_string(1000 + i);
    // A number below 10 needs its own leading blank: 9 gives " 9" and 10 gives "10".
    r += i < 10 ? " " + std::to_string(i) : std::to_string(i);
  }
  r += "19940409";  // 123
  return r;
}

TEST(OutputRecordEncoder, KnownUserGivesTheRecordWrittenByHand) {
  DecodedUser = KnownUser();
  // No expected byte is '#', so a byte the encoder fails to write keeps this mark and breaks the
  // comparison.
  OutputRecord.fill('#');
  FillOutputRecord();
  const std::string expected = KnownUserRecord();
  // The size is settled before the loop, which uses expected's length to index actual. A
  // miscounted width in the handwritten record stops here instead of showing up as a puzzling
  // difference later.
  ASSERT_EQ(expected.size(), 836u);
  const std::string actual(OutputRecord.begin(), OutputRecord.end());
  // Going byte by byte makes the failure name the offset where the records part. The message
  // starts ten bytes earlier, or at 0 near the start, to show the column before it.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "first difference at byte " << i
                                      << "\n  got:  " << actual.substr(i > 10 ? i - 10 : 0, 30);
  }
}

TEST(OutputRecordEncoder, EmptyTextsGiveBlanksAndAShorterRecordLeavesNothingBehind) {
  DecodedUser = KnownUser();
  // This first call leaves "FIRST USER" and "a comment" in the record. Nothing clears it before
  // the second call, which must overwrite the leftovers with blanks itself.
  FillOutputRecord();
  DecodedUser.Text0First = "";
  DecodedUser.Text0FirstCopy = "";
  DecodedUser.Text170 = "x";
  FillOutputRecord();
  const std::string actual(OutputRecord.begin(), OutputRecord.end());
  EXPECT_EQ(actual.substr(1, 30), Blanks(30));
  // Column 65 starts at byte 384, the sum of the leading blank and the widths of columns 1 to 64,
  // and is 64 wide.
  EXPECT_EQ(actual.substr(384, 64), "x" + Blanks(63));
}

TEST(OutputRecordEncoder, PlaceTextTouchesOnlyItsBytes) {
  OutputRecord.fill('#');
  PlaceText(10, 5, "ab");
  PlaceText(20, 3, "abcdef");
  // A width of 0 must write nothing, even though there is text to place.
  PlaceText(30, 0, "zzz");
  PlaceText(40, 64, std::string(100, 'q'));
  const std::string r(OutputRecord.begin(), OutputRecord.end());
  // Each check starts one byte before the column and ends one byte after it, so the '#' on both
  // sides proves the neighbours untouched. Here bytes 10 to 14 hold "ab" and three blanks.
  EXPECT_EQ(r.substr(9, 7), "#ab   #");
  EXPECT_EQ(r.substr(19, 5), "#abc#");
  EXPECT_EQ(r.substr(29, 2), "##");
  EXPECT_EQ(r.substr(39, 66), "#" + std::string(64, 'q') + "#");
}

// The value 2 has its lowest bit clear, so it tells a test for non-zero from a test of bit 0 or a
// comparison with 1.
TEST(OutputRecordEncoder, FlagLetterIsTForAnyNonZero) {
  EXPECT_EQ(FlagLetter(0), 'F');
  EXPECT_EQ(FlagLetter(1), 'T');
  EXPECT_EQ(FlagLetter(2), 'T');
  EXPECT_EQ(FlagLetter(255), 'T');
}

}  // namespace
}  // namespace varnhold

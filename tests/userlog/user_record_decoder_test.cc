// Decoding whole user records into DecodedUser.

#include "userlog/user_record_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "userlog/decoded_user.h"
#include "userlog/user_record.h"

namespace varnhold {
namespace {

// The tests write bytes into the shared UserLogRecord with Fill, Put and PutByte, call
// DecodeUserRecord, and compare what it leaves in the shared DecodedUser, seen through u. Both
// objects outlive a single test, so a test starts with Fill to drop the bytes of the one before.
// Bytes changed after DecodeUserRecord show in u only once it is called again. Numbers, Flags and
// Dates gather fields of one kind, so that a whole record of 0 or FF bytes can be checked in a few
// loops.
class UserRecordDecoder : public ::testing::Test {
 protected:
  static void Fill(std::uint8_t value) { UserLogRecord.fill(value); }
  // A plain literal given as bytes ends at its first NUL, so texts with a NUL inside come as
  // std::string with a length. The caller keeps offset plus length within the record.
  static void Put(int offset, std::string_view bytes) {
    for (char c : bytes)
      UserLogRecord[static_cast<std::size_t>(offset++)] = static_cast<std::uint8_t>(c);
  }
  static void PutByte(int offset, int value) {
    UserLogRecord[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
  }
  const DecodedUserFields& u = DecodedUser;
};

// Every number field, for checking them all at once.
std::vector<std::int64_t> Numbers(const DecodedUserFields& u) {
  // Byte169 is left out because it is not a plain copy of its byte: at FF it gives 0. It is
  // checked by name instead, as are the two-bit fields.
  std::vector<std::int64_t> n = {
      u.Byte58,      u.Byte61,  u.Byte63,  u.Word67,  u.Byte69,  u.Word70,  u.Byte73,
      u.Word67Again, u.Long135, u.Long139, u.Long143, u.Byte147, u.Byte148, u.Word149,
      u.Word151,     u.Word153, u.Byte155, u.Word156, u.Byte158, u.Word162, u.Byte164,
      u.Long165,     u.Word234, u.Word236, u.Byte239, u.Byte240, u.Word250, u.Long252};
  for (const Group& g : u.Groups386) {
    n.push_back(g.GroupWord);
    n.push_back(g.GroupByte);
  }
  return n;
}

// Holds one-bit fields only. Bits242_01 and Bits242_56 can reach 3, so they would fail the check
// against 1 in the all-FF test.
std::vector<int> Flags(const DecodedUserFields& u) {
  return {u.Bit62_0,  u.Bit62_1,  u.Bit62_2,  u.Bit62_7, u.Bit72_0, u.Bit72_1,
          u.Bit72_2,  u.Bit72_3,  u.Bit72_4,  u.Bit72_5, u.Bit72_6, u.Bit238_7,
          u.Bit242_4, u.Bit242_7, u.Bit246_0, u.Bit246_1};
}

std::vector<std::string> Dates(const DecodedUserFields& u) {
  std::vector<std::string> d = {std::string(u.Date243.view()), std::string(u.Date440.view())};
  for (const Stamp& s : u.Stamps) d.emplace_back(s.StampDate.view());
  return d;
}

TEST_F(UserRecordDecoder, ZeroRecordGivesEmptyTextsDotsZeroDatesAndZeros) {
  Fill(0);
  DecodeUserRecord();
  EXPECT_EQ(u.Text0First.view(), "");
  EXPECT_EQ(u.Text0FirstCopy.view(), "");
  EXPECT_EQ(u.Text0Second.view(), "");
  for (const auto& t : u.Text256) EXPECT_EQ(t.view(), "");
  EXPECT_EQ(u.Text50.view(), "");
  EXPECT_EQ(u.Text170.view(), "");
  // One character stands for each bit: a dot for a clear bit, an X for a set one.
  for (const FlagString* f : {&u.Flags59, &u.Flags60, &u.Flags128, &u.Flags129})
    EXPECT_EQ(f->view(), "........");
  for (const std::string& d : Dates(u)) EXPECT_EQ(d, "19000000");
  for (const Stamp& s : u.Stamps) EXPECT_EQ(s.StampTime.view(), "0000");
  // Unlike the texts above, these two keep their full length: a NUL is a character of theirs and
  // does not end them.
  EXPECT_EQ(u.Text64.view(), std::string(6, '\0'));
  EXPECT_EQ(u.Text124.view(), std::string(8, '\0'));
  for (std::int64_t n : Numbers(u)) EXPECT_EQ(n, 0);
  for (int f : Flags(u)) EXPECT_EQ(f, 0);
  EXPECT_EQ(u.Bits242_01, 0);
  EXPECT_EQ(u.Bits242_56, 0);
  EXPECT_EQ(u.Byte169, 0);
}

TEST_F(UserRecordDecoder, AllFFRecordFillsTextsToTheirLimitsAndNumbersToTheirTops) {
  Fill(0xFF);
  DecodeUserRecord();
  const std::string ff(64, '\xFF');
  EXPECT_EQ(u.Text0First.view(), ff.substr(0, 30));
  EXPECT_EQ(u.Text0FirstCopy.view(), ff.substr(0, 30));
  // With no NUL to end the first text, nothing is left over for a second one.
  EXPECT_EQ(u.Text0Second.view(), "");
  EXPECT_EQ(u.Text256[0].view(), ff.substr(0, 30));
  for (std::size_t i = 1; i < 7; ++i) EXPECT_EQ(u.Text256[i].view(), "") << i;
  EXPECT_EQ(u.Text50.view(), ff.substr(0, 8));
  // The whole 64 bytes, 170 to 233, right up to Word234.
  EXPECT_EQ(u.Text170.view(), ff);
  for (const FlagString* f : {&u.Flags59, &u.Flags60, &u.Flags128, &u.Flags129})
    EXPECT_EQ(f->view(), "XXXXXXXX");
  for (int f : Flags(u)) EXPECT_EQ(f, 1);
  EXPECT_EQ(u.Bits242_01, 3);
  EXPECT_EQ(u.Bits242_56, 3);
  for (std::uint16_t w : {u.Word67, u.Word70, u.Word67Again, u.Word149, u.Word151, u.Word153,
                          u.Word156, u.Word162, u.Word234, u.Word236, u.Word250}) {
    EXPECT_EQ(w, 65535);
  }
  // Longs are signed, so four FF bytes give -1, while the unsigned words above give 65535.
  for (std::int32_t l : {u.Long135, u.Long139, u.Long143, u.Long165, u.Long252}) EXPECT_EQ(l, -1);
  EXPECT_EQ(u.Byte169, 0);  // 255 + 1 in eight bits
  // Each part of the date shows as 25, the first two digits of 255, so the text stays eight
  // characters long.
  for (const std::string& d : Dates(u)) EXPECT_EQ(d, "19252525");
  for (const Stamp& s : u.Stamps) EXPECT_EQ(s.StampTime.view(), "2525");
}

TEST_F(UserRecordDecoder, TextsAreCutToTheirFieldsAndTakenInOrder) {
  Fill(0);
  // The first text is cut to 30 characters, yet the second starts after the NUL at byte 40, not at
  // byte 30 where the cut falls.
  Put(0, std::string(40, 'L') + std::string(1, '\0') + "short");
  std::string area;
  // Seven texts of 17 letters, each with its NUL, take 7 * 18 = 126 bytes, 256 to 381.
  for (int i = 0; i < 7; ++i)
    area += std::string(17, static_cast<char>('a' + i)) + std::string(1, '\0');
  area.resize(128, 'z');  // seven texts up to byte 383, the rest a run without NUL
  Put(256, area.substr(0, 126) + std::string(1, '\0') + "q");
  DecodeUserRecord();
  EXPECT_EQ(u.Text0First.view(), std::string(30, 'L'));
  EXPECT_EQ(u.Text0Second.view(), "short");
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(u.Text256[i].view(), std::string(17, static_cast<char>('a' + i))) << i;
}

TEST_F(UserRecordDecoder, SecondRecordLeavesNoTraceOfTheFirst) {
  Fill(0xFF);
  // The length of 32 counts 27 letters and blanks, the NUL and "CITY"; without it the string would
  // end at the NUL.
  Put(0, std::string("LONG NAME OF THE FIRST USER\0CITY", 32));
  DecodeUserRecord();
  // Only the record is cleared, not DecodedUser, so a field that decoding left alone, or a longer
  // old text behind "AB", would show up below.
  Fill(0);
  Put(0, std::string("AB\0C", 4));
  Put(170, "hi");
  DecodeUserRecord();
  EXPECT_EQ(u.Text0First.view(), "AB");
  EXPECT_EQ(u.Text0FirstCopy.view(), "AB");
  EXPECT_EQ(u.Text0Second.view(), "C");
  EXPECT_EQ(u.Text170.view(), "hi");
  EXPECT_EQ(u.Text256[0].view(), "");
  for (std::int64_t n : Numbers(u)) EXPECT_EQ(n, 0);
  for (int f : Flags(u)) EXPECT_EQ(f, 0);
}

TEST_F(UserRecordDecoder, Byte169IsRaisedByOneAboveNine) {
  // The values lie on both sides of the step: 9 stays 9, 10 becomes 11, and 255 wraps round to 0.
  const struct { int byte, value; } cases[] = {{0, 0}, {9, 9}, {10, 11}, {254, 255}, {255, 0}};
  for (const auto& c : cases) {
    Fill(0);
    PutByte(169, c.byte);
    DecodeUserRecord();
    EXPECT_EQ(u.Byte169, c.value) << c.byte;
  }
}

TEST_F(UserRecordDecoder, BitFieldsReadOnlyTheirOwnBits) {
  Fill(0);
  PutByte(242, 0xB5);  // bits 0, 2, 4, 5, 7
  PutByte(62, 0x78);   // bits 3 to 6, none of them read
  PutByte(72, 0x80);   // bit 7, not read
  PutByte(246, 0xFC);  // bits 2 to 7, not read
  PutByte(238, 0x7F);  // bits 0 to 6, not read
  DecodeUserRecord();
  // 0xB5 is 1011 0101 in binary: bits 1 and 0 are 01, giving 1, and bits 6 and 5 are also 01,
  // giving 1. Bit 2 is set too but must not reach any field checked here.
  EXPECT_EQ(u.Bits242_01, 1);
  EXPECT_EQ(u.Bit242_4, 1);
  EXPECT_EQ(u.Bits242_56, 1);
  EXPECT_EQ(u.Bit242_7, 1);
  // The fields are never negative, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(u.Bit62_0 + u.Bit62_1 + u.Bit62_2 + u.Bit62_7, 0);
  EXPECT_EQ(u.Bit72_0 + u.Bit72_1 + u.Bit72_2 + u.Bit72_3 + u.Bit72_4 + u.Bit72_5 + u.Bit72_6, 0);
  EXPECT_EQ(u.Bit246_0 + u.Bit246_1 + u.Bit238_7, 0);
}

TEST_F(UserRecordDecoder, GroupsStampsAndSplitTextsComeFromTheirOwnBytes) {
  Fill(0);
  // A group takes three bytes, a word with its low byte first and then a byte: group 5 starts at
  // 386 + 5 * 3 = 401, and 34 12 reads as 0x1234. Group 17 ends at byte 439, just before Date440.
  Put(401, "\x34\x12\x56");          // group 5
  Put(437, "\xCD\xAB\x63");          // group 17
  Put(243, "\x0C\x1F\x63");          // 12/31/99
  // Month, day and year, then the two parts of the time: 02 03 04 gives 19040203 and 05 06 gives
  // 0506.
  Put(119, "\x02\x03\x04\x05\x06");  // stamp 9
  // Text64 is joined from three bytes at 64 and three at 130; Text124 from four at 124, three at
  // 159 and one at 241.
  Put(64, "abc");
  Put(130, "def");
  Put(124, "1234");
  Put(159, "567");
  Put(241, "8");
  DecodeUserRecord();
  EXPECT_EQ(u.Groups386[5].GroupWord, 0x1234);
  EXPECT_EQ(u.Groups386[5].GroupByte, 0x56);
  EXPECT_EQ(u.Groups386[17].GroupWord, 0xABCD);
  EXPECT_EQ(u.Groups386[17].GroupByte, 0x63);
  // The neighbours of the filled group and stamp stay zero, which a wrong step between entries
  // would upset.
  EXPECT_EQ(u.Groups386[4].GroupWord, 0);
  EXPECT_EQ(u.Date243.view(), "19991231");
  EXPECT_EQ(u.Stamps[9].StampDate.view(), "19040203");
  EXPECT_EQ(u.Stamps[9].StampTime.view(), "0506");
  EXPECT_EQ(u.Stamps[8].StampDate.view(), "19000000");
  EXPECT_EQ(u.Text64.view(), "abcdef");
  EXPECT_EQ(u.Text124.view(), "12345678");
}

}  // namespace
}  // namespace varnhold

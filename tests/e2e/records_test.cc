// The records of USERLOG.DBF, byte for byte, from user logs made by hand.

#include <gtest/gtest.h>

#include "e2e/conversion_fixture.h"

namespace varnhold::testing {
namespace {

using RecordsTest = ConversionTest;

// Joins n copies of s; an n of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// The record of a user record of 512 zero bytes, column by column.
std::string ZeroUserRecord() {
  // Each record opens with one blank, the DBF mark of a record that is not deleted, so the first
  // column starts at offset 1.
  std::string r = " ";
  r += Blanks(90) + Blanks(8);                                  // 1-4 texts
  r += "  0" + Repeat("........", 2) + "  0" + "FFFF";          // 5-12
  // The zero bytes go in by count, since a literal would end at its first '\0'. These six bytes
  // are expected raw, not as digits.
  r += "  0" + std::string(6, '\0') + "    0" + "0" + "    0";  // 13-17
  r += "FFFFFFF" + std::string("  0");                          // 18-25
  // The two literals join into one stamp of 12 characters before Repeat sees them: "19", then
  // year, month, day, hour and minute in two digits each.
  r += Repeat(
      "19000000"
      "0000",
      10);                                                                          // 26-45
  r += std::string(8, '\0') + Repeat("........", 2) + "    0";                      // 46-49
  r += Repeat("         0", 3) + Repeat("  0", 2) + Repeat("    0", 3);             // 50-57
  r += " 0" + std::string("    0") + " 0" + "    0" + " 0" + "         0" + "  0";  // 58-64
  r += Blanks(64) + Repeat("    0", 2) + "F" + Repeat(" 0", 2) + "000" + "F";       // 65-74
  r += "19000000" + std::string("FF") + "    0" + "         0";                     // 75-79
  // Seven texts of 30, 18 pairs of 5 + 2 characters and a date of 8 make 210 + 126 + 8 = 344
  // characters.
  r += Blanks(30 * 7) +
       Repeat(
           "    0"
           " 0",
           18) +
       "19000000";  // 80-123
  return r;
}

// The record of a user record of 512 bytes FFh.
std::string FFUserRecord() {
  // 64 bytes is the longest run of raw FFh a column needs; shorter columns take a part of it.
  const std::string ff(64, '\xFF');
  std::string r = " ";
  // The input has no zero byte to end the first text, so no second text follows it and the third
  // column stays blank.
  r += ff.substr(0, 30) + ff.substr(0, 30) + Blanks(30) + ff.substr(0, 8);  // 1-4
  r += "255" + Repeat("XXXXXXXX", 2) + "255" + "TTTT";                      // 5-12
  r += "255" + ff.substr(0, 6) + "65535" + "2" + "65535";  // 13-17: 255 in one gives "2"
  r += "TTTTTTT" + std::string("255");                     // 18-25
  // 255 in a field of two characters keeps its first two digits, "25". The stamp is then no real
  // date, but its digits are expected unchecked.
  r += Repeat(
      "19252525"
      "2525",
      10);                                                               // 26-45
  r += ff.substr(0, 8) + Repeat("XXXXXXXX", 2) + "65535";                // 46-49
  // The 4-byte numbers are signed, so all bits set give -1, while the 2-byte ones are unsigned and
  // give 65535.
  r += Repeat("        -1", 3) + Repeat("255", 2) + Repeat("65535", 3);  // 50-57
  r += "25" + std::string("65535") + "25" + "65535" + "25" + "        -1" +
       "  0";                                                          // 58-64: byte 169 wraps to 0
  r += ff + Repeat("65535", 2) + "T" + Repeat("25", 2) + "313" + "T";  // 65-74
  r += "19252525" + std::string("TT") + "65535" + "        -1";        // 75-79
  r += ff.substr(0, 30) + Blanks(30 * 6) +
       Repeat(
           "65535"
           "25",
           18) +
       "19252525";  // 80-123
  return r;
}

// Cuts out record k, counted from 0, as text. Nothing here checks the range, so the table must
// hold at least k + 1 records.
std::string RecordAt(const Bytes& table, std::size_t k) {
  return AsText(
      Bytes(table.begin() + static_cast<std::ptrdiff_t>(kTableHeaderBytes + kTableRecordBytes * k),
            table.begin() +
                static_cast<std::ptrdiff_t>(kTableHeaderBytes + kTableRecordBytes * (k + 1))));
}

TEST_F(RecordsTest, ZeroAndFFRecordsGiveTheirColumnsByTheRules) {
  // Both expected records must add up to the full record width, 836 characters, or a slip in the
  // strings above would look like a fault of the conversion.
  ASSERT_EQ(ZeroUserRecord().size(), kTableRecordBytes);
  ASSERT_EQ(FFUserRecord().size(), kTableRecordBytes);
  WriteTemplateFile();
  Bytes log(512, 0x00);
  log.insert(log.end(), 512, 0xFF);
  log.insert(log.end(), 512, 0x00);  // and zeros again: nothing of the FF record survives
  WriteUserLog(log);
  ASSERT_EQ(RunHere().exit_code, 0);
  const Bytes table = Output();
  ASSERT_EQ(table.size(), kTableHeaderBytes + 3 * kTableRecordBytes);
  EXPECT_EQ(RecordAt(table, 0), ZeroUserRecord());
  EXPECT_EQ(RecordAt(table, 1), FFUserRecord());
  EXPECT_EQ(RecordAt(table, 2), ZeroUserRecord());
}

TEST_F(RecordsTest, NUsersGiveNRecordsEachStartingWithABlankAndNoEndMarker) {
  WriteTemplateFile();
  for (const std::string content : {"realistic", "random"}) {
    WriteSampleUserLog(dir_.path(), 250, content, 7);
    const RunResult run = RunHere();
    ASSERT_EQ(run.exit_code, 0) << content;
    EXPECT_EQ(run.out, CompleteRun(250)) << content;
    const Bytes table = Output();
    // The exact size leaves no room for an end marker after the last record.
    ASSERT_EQ(table.size(), kTableHeaderBytes + 250 * kTableRecordBytes) << content;
    // The DBF header keeps its record count in the four bytes at offset 4.
    EXPECT_EQ(U32At(table, 4), 250u);
    for (std::size_t k = 0; k < 250; ++k)
      ASSERT_EQ(table[kTableHeaderBytes + kTableRecordBytes * k], ' ') << content << k;
  }
}

TEST_F(RecordsTest, RealisticUserShowsItsNameAndFieldsInTheirColumns) {
  WriteTemplateFile();
  Bytes user(512, 0);
  // The length 24 is needed to keep both '\0' bytes: 12 + 1 + 10 + 1. Without it the string would
  // end after the first name.
  const std::string names = std::string("ADA HOLLOWAY\0NORTHFIELD\0", 24);
  std::copy(names.begin(), names.end(), user.begin());
  // Low byte first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
  user[67] = 0x39, user[68] = 0x30;                                        // Word67 = 12345
  user[74] = 4, user[75] = 9, user[76] = 94;                               // first stamp: 04/09/94
  user[77] = 21, user[78] = 7;                                             //   at 21:07
  user[135] = 0xFE, user[136] = 0xFF, user[137] = 0xFF, user[138] = 0xFF;  // Long135 = -2
  user[155] = 200;  // Byte155 = 200 in two characters
  WriteUserLog(user);
  ASSERT_EQ(RunHere().exit_code, 0);
  const std::string r = RecordAt(Output(), 0);
  EXPECT_EQ(r.substr(1, 30), "ADA HOLLOWAY" + Blanks(18));
  EXPECT_EQ(r.substr(31, 30), "ADA HOLLOWAY" + Blanks(18));
  EXPECT_EQ(r.substr(61, 30), "NORTHFIELD" + Blanks(20));
  // Word67 fills two columns, at offsets 134 and 299, and both must show it.
  EXPECT_EQ(r.substr(134, 5), "12345");
  EXPECT_EQ(r.substr(299, 5), "12345");
  EXPECT_EQ(r.substr(155, 12), "199404092107");
  EXPECT_EQ(r.substr(304, 10), "        -2");
  EXPECT_EQ(r.substr(355, 2), "20");
}

}  // namespace
}  // namespace varnhold::testing

// The header of USERLOG.DBF: the template's bytes with the record count.

#include <gtest/gtest.h>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"

namespace varnhold::testing {
namespace {

using HeaderTest = ConversionTest;

TEST_F(HeaderTest, RecordCountIsLittleEndianInBytes4To7) {
  const struct {
    int users;
    std::array<std::uint8_t, 4> count;
  } cases[] = {{0, {0, 0, 0, 0}}, {300, {0x2C, 0x01, 0, 0}}, {70000, {0x70, 0x11, 0x01, 0}}};
  WriteTemplateFile();
  for (const auto& c : cases) {
    // A count of three bytes takes a long run, which the slowest host skips.
    if (c.users > 0xFFFF && !HostHas(HostNeed::kLongRuns)) continue;
    WriteUserLog(Bytes(static_cast<std::size_t>(c.users) * 512, 0));
    ASSERT_EQ(RunHere().exit_code, 0) << c.users;
    const Bytes table = Output();
    EXPECT_EQ((std::array<std::uint8_t, 4>{table[4], table[5], table[6], table[7]}), c.count)
        << c.users;
    EXPECT_EQ(table.size(),
              kTableHeaderBytes + kTableRecordBytes * static_cast<std::size_t>(c.users))
        << c.users;
  }
}

TEST_F(HeaderTest, EveryOtherHeaderByteIsTheTemplatesAndItsLastByteIsNotCopied) {
  // A template whose bytes are all different from their neighbours.
  Bytes template_bytes(3970);
  // Steps of 7 modulo 256 repeat only after 256 bytes, so a header copied from an offset one byte
  // off would not match.
  for (std::size_t i = 0; i < template_bytes.size(); ++i)
    template_bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  WriteBytes(Path("UL_BLANK.DBF"), template_bytes);
  WriteUserLog({});
  ASSERT_EQ(RunHere().exit_code, 0);
  const Bytes table = Output();
  ASSERT_EQ(table.size(), kTableHeaderBytes);  // byte 3969 of the template is never copied
  for (std::size_t i = 0; i < kTableHeaderBytes; ++i) {
    // The count's own bytes. The template has 31, 38, 45 and 52 there, so the zero expected below
    // proves they were overwritten even for an empty user log.
    if (i >= 4 && i < 8) continue;
    ASSERT_EQ(table[i], template_bytes[i]) << "byte " << i;
  }
  EXPECT_EQ(U32At(table, 4), 0u);
}

TEST_F(HeaderTest, ExistingOutputOfAnySizeIsReplaced) {
  WriteTemplateFile();
  WriteUserLogOf(1);
  // Far longer than the new table, so any old bytes left behind it would show in the size.
  WriteBytes(Path("USERLOG.DBF"), Bytes(100000, 'z'));
  ASSERT_EQ(RunHere().exit_code, 0);
  const Bytes table = Output();
  EXPECT_EQ(table.size(), kTableHeaderBytes + kTableRecordBytes);
  Bytes expected_header = ReadBytes(Path("UL_BLANK.DBF"));
  expected_header.resize(kTableHeaderBytes);
  expected_header[4] = 1;
  EXPECT_EQ(Bytes(table.begin(), table.begin() + kTableHeaderBytes), expected_header);
  // In a DBF record the first byte is the deletion flag, and a space marks a live record.
  EXPECT_EQ(table[kTableHeaderBytes], ' ');
}

}  // namespace
}  // namespace varnhold::testing

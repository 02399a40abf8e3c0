// The bytes of the template the template tool writes.

#include "table/template_image.h"

#include <gtest/gtest.h>

#include <string>

namespace varnhold {
namespace {

// Checks the image that BuildTemplateImage returns: its header bytes, a sample of column
// descriptors, and what changes when dates are typed as text. The 32-byte header is followed by
// descriptors of 32 bytes each, so column n, counted from 0, starts at 32 + 32 * n. Name reads the
// 11 name bytes there and cuts them at the first NUL, or keeps all 11 if there is none.
std::string Name(const TemplateBytes& t, std::size_t column) {
  const std::size_t at = 32 + 32 * column;
  std::string name(reinterpret_cast<const char*>(&t[at]), 11);
  return name.substr(0, name.find('\0'));
}

TEST(TemplateImage, IsAnEmptyDbaseIIITableOf3970Bytes) {
  const TemplateBytes t = BuildTemplateImage({1994, 4, 9}, DateColumnType::kDate);
  EXPECT_EQ(t[0], 0x03);
  // The year is stored as its distance from 1900.
  EXPECT_EQ(t[1], 94);
  EXPECT_EQ(t[2], 4);
  EXPECT_EQ(t[3], 9);
  EXPECT_EQ(t[4] | t[5] | t[6] | t[7], 0);  // no records
  // The header, 123 descriptors of 32 bytes and the closing 0x0D make 32 + 3936 + 1 = 3969.
  EXPECT_EQ(t[8] | t[9] << 8, 3969);        // header length 0x0F81
  EXPECT_EQ(t[10] | t[11] << 8, 836);       // record length 0x0344
  EXPECT_EQ(t[29], 0x01);                   // code page 437
  EXPECT_EQ(t[3968], 0x0D);
  EXPECT_EQ(t[3969], 0x1A);
  for (std::size_t i = 12; i < 32; ++i) {
    if (i != 29) {
      EXPECT_EQ(t[i], 0) << i;
    }
  }
}

TEST(TemplateImage, DescriptorsGiveNameTypeAndWidthWithNoDecimals) {
  const TemplateBytes t = BuildTemplateImage({2026, 12, 22}, DateColumnType::kDate);
  const struct {
    std::size_t column;  // from 0
    const char* name;
    char type;
    int width;
  } cases[] = {{0, "TEXT0COPY", 'C', 30},  {4, "BYTE58", 'N', 3},    {8, "BIT62_0", 'L', 1},
               {25, "STAMPDATE0", 'D', 8}, {64, "TEXT170", 'C', 64}, {122, "DATE440", 'D', 8}};
  for (const auto& c : cases) {
    const std::size_t at = 32 + 32 * c.column;
    EXPECT_EQ(Name(t, c.column), c.name);
    EXPECT_EQ(t[at + 11], c.type) << c.name;
    EXPECT_EQ(t[at + 16], c.width) << c.name;
    EXPECT_EQ(t[at + 17], 0) << c.name;
  }
}

TEST(TemplateImage, DatesAsTextTypesOnlyTheDateColumnsC) {
  const TemplateBytes d = BuildTemplateImage({2026, 1, 1}, DateColumnType::kDate);
  const TemplateBytes c = BuildTemplateImage({2026, 1, 1}, DateColumnType::kText);
  int changed = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i] == c[i]) continue;
    ++changed;
    // Offset 11 in a descriptor is the type letter, so a change to a name, a width or the header
    // fails here.
    EXPECT_EQ((i - 32) % 32, 11u) << i;
    EXPECT_EQ(d[i], 'D');
    EXPECT_EQ(c[i], 'C');
  }
  // Ten stamp dates, DATE243 and DATE440 make twelve.
  EXPECT_EQ(changed, 12);
}

}  // namespace
}  // namespace varnhold

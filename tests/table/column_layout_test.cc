// The column table against the record layout it describes.

#include "table/column_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

namespace varnhold {
namespace {

TEST(ColumnLayout, TypesCountsAndRulesAgree) {
  int c = 0, d = 0, n = 0, l = 0;
  for (const Column& column : kColumns) {
    switch (column.type) {
      case 'C':
        ++c;
        EXPECT_TRUE(std::holds_alternative<TextRule>(column.rule)) << column.name;
        break;
      case 'D':
        ++d;
        EXPECT_EQ(column.width, 8) << column.name;
        EXPECT_TRUE(std::holds_alternative<TextRule>(column.rule));
        break;
      case 'N':
        ++n;
        EXPECT_TRUE(std::holds_alternative<NumberRule>(column.rule)) << column.name;
        break;
      case 'L':
        ++l;
        EXPECT_EQ(column.width, 1) << column.name;
        EXPECT_TRUE(std::holds_alternative<FlagRule>(column.rule));
        break;
      default:
        ADD_FAILURE() << "type " << column.type;
    }
  }
  EXPECT_EQ(c, 28);
  EXPECT_EQ(d, 12);
  EXPECT_EQ(n, 68);
  EXPECT_EQ(l, 15);
}

TEST(ColumnLayout, NamesAreUniqueUpperCaseAndFitADescriptor) {
  std::set<std::string_view> names;
  for (const Column& column : kColumns) {
    EXPECT_TRUE(names.insert(column.name).second) << column.name;
    EXPECT_LE(column.name.size(), 10u) << column.name;
    EXPECT_TRUE(column.name[0] >= 'A' && column.name[0] <= 'Z') << column.name;
    for (char ch : column.name) {
      EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_') << column.name;
    }
  }
}

TEST(ColumnLayout, LandmarkColumnsStandWhereTheRecordLayoutPutsThem) {
  const struct {
    std::size_t number;
    int offset, width;
    char type;
  } cases[] = {{1, 1, 30, 'C'},    {5, 99, 3, 'N'},   {14, 128, 6, 'C'},  {16, 139, 1, 'N'},
               {26, 155, 8, 'D'},  {45, 271, 4, 'C'}, {46, 275, 8, 'C'},  {50, 304, 10, 'N'},
               {65, 384, 64, 'C'}, {72, 464, 1, 'N'}, {74, 466, 1, 'L'},  {80, 492, 30, 'C'},
               {87, 702, 5, 'N'},  {88, 707, 2, 'N'}, {122, 826, 2, 'N'}, {123, 828, 8, 'D'}};
  for (const auto& c : cases) {
    const Column& column = kColumns[c.number - 1];
    EXPECT_EQ(column.offset, c.offset) << c.number;
    EXPECT_EQ(column.width, c.width) << c.number;
    EXPECT_EQ(column.type, c.type) << c.number;
  }
}

}  // namespace
}  // namespace varnhold

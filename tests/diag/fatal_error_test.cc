// The line FatalError writes for each kind.

#include "diag/fatal_error.h"

#include <gtest/gtest.h>

#include <string>

namespace varnhold {
namespace {

// Checks the line FatalErrorLine builds from a kind and a detail: kinds 1, 2, 98 and 99 put the
// detail in their own wording, 255 shows it without the error prefix, and the other kinds listed
// ignore it.
TEST(FatalError, EachKindComposesItsLine) {
  const struct {
    std::uint8_t kind;
    const char* detail;
    const char* line;
  } cases[] = {
      {1, "UL_BLANK.DBF", "<< ERROR >> Unable to find file \"UL_BLANK.DBF\""},
      {2, "4000", "<< ERROR >> UL_BLANK.DBF is incorrect length, should be 3970, but is 4000"},
      {98, "File not open", "<< ERROR >> Program Error: File not open"},
      {99, "plain", "<< ERROR >> plain"},
      {255, "Abort requested by user......", "Abort requested by user......"},
      {0, "unused", "<< ERROR >> ...don't know what though!!!"},
      {3, "unused", "<< ERROR >> ...don't know what though!!!"},
      {7, "unused", "<< ERROR >> ...don't know what though!!!"},
      {97, "unused", "<< ERROR >> ...don't know what though!!!"},
      {254, "unused", "<< ERROR >> ...don't know what though!!!"},
  };
  // The cast makes a failure show the kind as a number, not as a character.
  for (const auto& c : cases)
    EXPECT_EQ(FatalErrorLine(c.kind, c.detail).view(), c.line) << int{c.kind};
}

// Of the size expected last, 12 is the prefix with its blank, and 117 is 57 fixed characters plus
// 60 of detail.
TEST(FatalError, DetailIsCutTo60Characters) {
  const std::string seventy = std::string(60, 'a') + std::string(10, 'b');
  EXPECT_EQ(FatalErrorLine(99, seventy).view(), "<< ERROR >> " + std::string(60, 'a'));
  // The longest message: kind 2 with 60 characters of detail, 117 in all.
  EXPECT_EQ(FatalErrorLine(2, seventy).size(), 12u + 117u);
}

}  // namespace
}  // namespace varnhold

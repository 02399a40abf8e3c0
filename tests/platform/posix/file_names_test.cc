// Names matched without regard to ASCII case, as the program's files are.

#include "platform/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/files.h"
#include "support/in_fresh_directory.h"

namespace varnhold {
namespace {

using FileNames = testing::InFreshDirectory;

// The order of the writes matters: at first only the lower-case file exists, so a variant has to
// be found, and the exact name wins once it exists too. With no match ResolveName hands back the
// name it was given, so only NameExists tells a missing file from a found one.
TEST_F(FileNames, ExactNameWinsElseTheCaseVariantElseTheNameItself) {
  testing::WriteText("userlog.bbs", "x");
  EXPECT_EQ(ResolveName("USERLOG.BBS").view(), "userlog.bbs");
  EXPECT_TRUE(NameExists("USERLOG.BBS"));
  testing::WriteText("USERLOG.BBS", "y");
  EXPECT_EQ(ResolveName("USERLOG.BBS").view(), "USERLOG.BBS");
  EXPECT_EQ(ResolveName("USERLOG.DBF").view(), "USERLOG.DBF");
  EXPECT_FALSE(NameExists("USERLOG.DBF"));
}

// Both files differ from the name asked for, and 'U' (0x55) sorts before 'u' (0x75), so
// Ul_Blank.dbf is taken.
TEST_F(FileNames, SeveralVariantsGiveTheFirstInByteOrderAndDirectoriesCount) {
  testing::WriteText("Ul_Blank.dbf", "");
  testing::WriteText("ul_blank.DBF", "");
  EXPECT_EQ(ResolveName("UL_BLANK.DBF").view(), "Ul_Blank.dbf");
  std::filesystem::create_directory("userlog.dbf");
  EXPECT_TRUE(NameExists("USERLOG.DBF"));
}

TEST(FileNamesCase, OnlyAsciiLettersFoldAndLengthsMustMatch) {
  EXPECT_TRUE(EqualIgnoringAsciiCase("UserLog.Bbs", "USERLOG.BBS"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("USERLOG.BB", "USERLOG.BBS"));
  // The two bytes differ by 0x20, just as ASCII cases do, so folding that bit without a letter
  // check would match them.
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xC4", "\xE4"));  // not ASCII: compared as bytes
}

}  // namespace
}  // namespace varnhold

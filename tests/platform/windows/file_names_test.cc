// Names on Windows, whose file systems match them without regard to case.

#include "platform/file_names.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "support/files.h"
#include "support/in_fresh_directory.h"

namespace varnhold {
namespace {

using FileNamesWindows = testing::InFreshDirectory;

// The entry is stored in lower case and asked for in both cases: ResolveName gives back the
// spelling the directory holds, so "USERLOG.BBS" comes back as "userlog.bbs". A name with no entry
// comes back exactly as it was passed.
TEST_F(FileNamesWindows, TheEntryStandsForTheNameWhateverItsCase) {
  testing::WriteText("userlog.bbs", "x");
  EXPECT_EQ(ResolveName("USERLOG.BBS").view(), "userlog.bbs");
  EXPECT_EQ(ResolveName("userlog.bbs").view(), "userlog.bbs");
  EXPECT_TRUE(NameExists("USERLOG.BBS"));
  EXPECT_EQ(ResolveName("USERLOG.DBF").view(), "USERLOG.DBF");
  EXPECT_FALSE(NameExists("USERLOG.DBF"));
}

TEST_F(FileNamesWindows, EveryKindOfEntryExistsAndWildCardsMatchNothing) {
  std::filesystem::create_directory("userlog.dbf");
  testing::WriteText("UL_BLANK.DBF", "");
  ::SetFileAttributesA("UL_BLANK.DBF", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(NameExists("USERLOG.DBF"));
  EXPECT_TRUE(NameExists("ul_blank.dbf"));
  // The directory holds two entries this pattern would match, so false here shows the name is
  // taken literally and not expanded. ResolveName likewise hands the pattern back instead of the
  // first match.
  EXPECT_FALSE(NameExists("*.DBF"));
  EXPECT_FALSE(NameExists("USERLOG.DB?"));
  EXPECT_EQ(ResolveName("*.DBF").view(), "*.DBF");
  ::SetFileAttributesA("UL_BLANK.DBF", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileNamesWindows, AHardLinkReachesTheSameFileAndACopyDoesNot) {
  testing::WriteText("USERLOG.BBS", "records");
  testing::WriteText("COPY.BBS", "records");
  ASSERT_NE(::CreateHardLinkA("USERLOG.DBF", "USERLOG.BBS", nullptr), 0);
  EXPECT_TRUE(NamesSameFile("userlog.dbf", "USERLOG.BBS"));
  // COPY.BBS holds the same bytes under the same size, so a comparison by contents would wrongly
  // pass it.
  EXPECT_FALSE(NamesSameFile("COPY.BBS", "USERLOG.BBS"));
  EXPECT_FALSE(NamesSameFile("MISSING.DBF", "USERLOG.BBS"));
}

}  // namespace
}  // namespace varnhold

// Real file-system faults made with mounts, where the tests may mount (as
// root, in CI): a disk that fills while the records are appended, and a
// USERLOG.DBF on a read-only mount, which standard error names as such.
// Elsewhere they skip.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/mount.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

TEST(MountedFileSystem, DiskThatFillsLeavesTheRecordsWrittenSealed) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kMounts);
  constexpr int kUsers = 60;  // a user log of 30720 bytes
  TempDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  // 64 KiB: the user log and the template take 36 KiB of it; the table,
  // 3969 + 836 x 60 bytes when whole, outgrows the rest.
  const Mount mount = Mount::SmallFileSystem(disk, 64 * 1024);
  if (!mount.mounted()) GTEST_SKIP() << mount.error();
  PrepareRun(disk, kUsers);
  const RunResult run = RunVarnhold(disk);
  EXPECT_EQ(run.exit_code, 4);
  const std::vector<std::string> screen = ScreenLines(run.out);
  const std::int64_t shown = ShownProgress(screen);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, kUsers);
  std::vector<std::string> want = AppendingScreen(kUsers, shown);
  want.insert(want.end(), {"", "<< ERROR >> The disk seems to be full!!"});
  EXPECT_EQ(screen, want);
  // The records shown are in the table, and no part of the one that found
  // no room.
  EXPECT_TRUE(IsValidTable(ReadBytes(disk / "USERLOG.DBF"), static_cast<std::uint32_t>(shown)));
}

TEST(MountedFileSystem, OutputOnAReadOnlyMountIsRefusedAndKeepsItsBytes) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kMounts);
  TempDir dir;
  PrepareRun(dir.path(), 3);
  const Bytes earlier(100, 'E');  // a USERLOG.DBF of an earlier run
  WriteBytes(dir / "USERLOG.DBF", earlier);
  const Mount mount = Mount::ReadOnlyFile(dir / "USERLOG.DBF");
  if (!mount.mounted()) GTEST_SKIP() << mount.error();
  const RunResult run = RunVarnhold(dir.path());
  EXPECT_EQ(run.exit_code, 4);
  EXPECT_EQ(ScreenLines(run.out),
            (std::vector<std::string>{std::string(kBannerLine), "", "", "",
                                      "<< ERROR >> File access denied: USERLOG.DBF"}));
  EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), earlier);
  // Windows does not tell a read-only mount from other refusals.
  std::string err = "varnhold: << ERROR >> File access denied: USERLOG.DBF\n";
  if (!ProgramsAreWindows()) {
    err +=
        "varnhold: USERLOG.DBF is on a read-only file system or drive: copy USERLOG.BBS and "
        "UL_BLANK.DBF to a writable one and run varnhold there\n";
  }
  EXPECT_EQ(run.err, AsWritten(err));
}

}  // namespace
}  // namespace varnhold::testing

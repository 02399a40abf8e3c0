// Real faults, without the shim: full disks and file size limits, read-only
// files and directories in place of the data files (run as an unprivileged
// user, since permissions do not bite for root), failing and missing
// consoles, and a user log past what a 16-bit count holds.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// A directory with the template and a user log of users records.
void PrepareRun(const TempDir& dir, int users) {
  WriteTemplate(dir.path());
  WriteSampleUserLog(dir.path(), users);
}

std::vector<std::string> FailedBeforeCounting(const std::string& line) {
  return {std::string(kBannerLine), "", "", "", line};
}

std::vector<std::string> FailedAppending(int users, int shown, const std::string& line) {
  std::vector<std::string> screen = AppendingScreen(users, shown);
  screen.insert(screen.end(), {"", line});
  return screen;
}

TEST(RealFaults, OutputLinkedToAFullDeviceStopsInTheHeader) {
  TempDir dir;
  PrepareRun(dir, 3);
  fs::create_symlink("/dev/full", dir / "USERLOG.DBF");
  const RunResult result = RunVarnhold(dir.path());
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_EQ(ScreenLines(result.out),
            FailedBeforeCounting("<< ERROR >> The disk seems to be full!!"));
  EXPECT_TRUE(fs::is_symlink(dir / "USERLOG.DBF"));
  EXPECT_EQ(fs::read_symlink(dir / "USERLOG.DBF"), "/dev/full");
}

// RLIMIT_FSIZE (SIGXFSZ is ignored by the program): the write that crosses
// the limit moves what fits, the next fails with EFBIG.
TEST(RealFaults, FileSizeLimitReached) {
  const struct {
    rlim_t limit;
    int shown;            // -1: stopped in the header copy
    std::size_t records;  // whole records left in the table
  } cases[] = {
      {3969 + 836 * 2 + 400, 2, 2},  // in the middle of the third record
      {3969 + 836 * 2, 2, 2},        // exactly behind the second record
      {3969 + 1, 0, 0},              // one byte into the first record
      {3969, 0, 0},                  // the header fits, no record does
      {1000, -1, 0},                 // in the middle of the header
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    TempDir dir;
    PrepareRun(dir, 5);
    RunOptions options;
    options.dir = dir.path();
    options.in_child = [&] {
      const rlimit limit{c.limit, c.limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const RunResult result = testing::Run(options);
    EXPECT_EQ(result.exit_code, 4);
    const std::string line = "<< ERROR >> The disk seems to be full!!";
    const Bytes table = ReadBytes(dir / "USERLOG.DBF");
    if (c.shown < 0) {
      EXPECT_EQ(ScreenLines(result.out), FailedBeforeCounting(line));
      Bytes header = WithRecordCount(ReadBytes(dir / "UL_BLANK.DBF"), 5);
      header.resize(c.limit);
      EXPECT_EQ(table, header);  // the header as far as it went, never sealed
    } else {
      EXPECT_EQ(ScreenLines(result.out), FailedAppending(5, c.shown, line));
      EXPECT_TRUE(IsValidTable(table, static_cast<std::uint32_t>(c.records)));
    }
  }
}

bool DropPrivileges() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0;
}

// Whether the unprivileged user can reach path with mode (access(2) modes);
// as root, checked in a child that has become that user.
bool ReachableUnprivileged(const std::string& path, int mode) {
  if (::geteuid() != 0) return ::access(path.c_str(), mode) == 0;
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(DropPrivileges() && ::access(path.c_str(), mode) == 0 ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program for runs as the unprivileged user: the built varnhold, or a
// copy of it where the build directory is closed to that user.
struct UnprivilegedProgram {
  std::string path;
  std::string why_not;  // empty when runs are possible
};

const UnprivilegedProgram& ProgramForUnprivilegedRuns() {
  static TempDir copy_dir;
  static const UnprivilegedProgram program = [] {
    UnprivilegedProgram p{VarnholdBinary(), {}};
    if (ReachableUnprivileged(p.path, X_OK)) return p;
    fs::permissions(copy_dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    p.path = (copy_dir / "varnhold").string();
    fs::copy_file(VarnholdBinary(), p.path);
    if (!ReachableUnprivileged(p.path, X_OK)) {
      p.why_not = ::geteuid() == 0 ? "cannot run varnhold as an unprivileged user here"
                                   : "cannot run a copy of varnhold here";
    }
    return p;
  }();
  return program;
}

// Runs as nobody where the tests run as root (in CI), else as the user
// running the tests, for whom permissions bite anyway.
std::function<void()> AsUnprivilegedUser() {
  return [] {
    if (::geteuid() == 0 && !DropPrivileges()) ::_exit(120);
  };
}

// The directory and its entries opened to the unprivileged user; then the
// case's own permissions are set.
void OpenToEveryone(const TempDir& dir) {
  fs::permissions(dir.path(), fs::perms::all);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::group_write |
                                      fs::perms::others_read | fs::perms::others_write);
  }
}

TEST(RealFaults, ReadOnlyFilesAndDirectoriesAreRefused) {
  const UnprivilegedProgram& program = ProgramForUnprivilegedRuns();
  if (!program.why_not.empty()) GTEST_SKIP() << program.why_not;
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr auto kSearchable =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Bytes earlier(100, 'E');  // a USERLOG.DBF of an earlier run
  const struct {
    const char* what;
    const char* name;  // the entry made read-only, or replaced by a directory
    bool directory;
    std::string line;
  } cases[] = {
      {"read-only output", "USERLOG.DBF", false, "<< ERROR >> File access denied: USERLOG.DBF"},
      {"user log is a directory", "USERLOG.BBS", true,
       "<< ERROR >> File access denied: USERLOG.BBS"},
      {"template is a directory", "UL_BLANK.DBF", true,
       "<< ERROR >> File access denied: UL_BLANK.DBF"},
      {"output is a directory", "USERLOG.DBF", true, "<< ERROR >> File access denied: USERLOG.DBF"},
      {"directory is read-only", ".", false, "<< ERROR >> File access denied: USERLOG.DBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    PrepareRun(dir, 3);
    const std::string name = c.name;
    if (name == "USERLOG.DBF" && !c.directory) WriteBytes(dir / "USERLOG.DBF", earlier);
    if (c.directory) {
      fs::remove(dir / name);
      fs::create_directory(dir / name);
    }
    OpenToEveryone(dir);
    if (c.directory) {
      fs::permissions(dir / name, fs::perms::all);
    } else if (name == ".") {
      fs::permissions(dir.path(), kReadOnly | kSearchable);
    } else {
      fs::permissions(dir / name, kReadOnly);
    }
    RunOptions options;
    options.dir = dir.path();
    options.program = program.path;
    options.in_child = AsUnprivilegedUser();
    if (!ReachableUnprivileged(dir.path().string(), X_OK)) {
      GTEST_SKIP() << "the temporary directory " << dir.path()
                   << " is closed to an unprivileged user";
    }
    const RunResult result = testing::Run(options);
    EXPECT_EQ(result.exit_code, 4) << result.err;
    EXPECT_EQ(ScreenLines(result.out), FailedBeforeCounting(c.line));
    if (name == "USERLOG.DBF" && !c.directory) {
      EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), earlier);
    }
    if (name == ".") {
      EXPECT_FALSE(fs::exists(dir / "USERLOG.DBF"));
    }
    if (c.directory) {
      EXPECT_TRUE(fs::is_directory(dir / name));
    }
  }
}

// The inputs are only read: a user log and a template of mode 0444 (as
// archives unpack them) in a writable directory convert, byte for byte as
// writable ones do, and are left as they were.
TEST(RealFaults, ReadOnlyInputsConvert) {
  const UnprivilegedProgram& program = ProgramForUnprivilegedRuns();
  if (!program.why_not.empty()) GTEST_SKIP() << program.why_not;
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  TempDir writable;
  PrepareRun(writable, 5);
  ASSERT_EQ(RunVarnhold(writable.path()).exit_code, 0);
  const Bytes reference = ReadBytes(writable / "USERLOG.DBF");
  ASSERT_TRUE(IsValidTable(reference, 5));

  const struct {
    const char* what;
    bool user_log_read_only;
    bool template_read_only;
  } cases[] = {
      {"read-only user log", true, false},
      {"read-only template", false, true},
      {"both read-only", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::copy_file(writable / "UL_BLANK.DBF", dir / "UL_BLANK.DBF");
    fs::copy_file(writable / "USERLOG.BBS", dir / "USERLOG.BBS");
    OpenToEveryone(dir);
    if (c.user_log_read_only) fs::permissions(dir / "USERLOG.BBS", kReadOnly);
    if (c.template_read_only) fs::permissions(dir / "UL_BLANK.DBF", kReadOnly);
    if (!ReachableUnprivileged(dir.path().string(), X_OK)) {
      GTEST_SKIP() << "the temporary directory " << dir.path()
                   << " is closed to an unprivileged user";
    }
    RunOptions options;
    options.dir = dir.path();
    options.program = program.path;
    options.in_child = AsUnprivilegedUser();
    const RunResult result = testing::Run(options);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(ScreenLines(result.out).back(), "<<Finished conversion, 5 records output>>");
    EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), reference);
    EXPECT_EQ(ReadBytes(dir / "USERLOG.BBS"), ReadBytes(writable / "USERLOG.BBS"));
    EXPECT_EQ(fs::status(dir / "USERLOG.BBS").permissions(),
              c.user_log_read_only
                  ? kReadOnly
                  : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  }
}

// A console that cannot be written: the run-time error stop with its code,
// at once, on standard error; nothing has been opened yet.
TEST(RealFaults, ConsoleThatCannotBeWrittenStopsTheRun) {
  const struct {
    const char* what;
    StdoutKind kind;
    int code;
    const char* err;
  } cases[] = {
      {"full device", StdoutKind::kDevFull, 101, "Runtime error 101 at console output.\n"},
      {"closed pipe", StdoutKind::kClosedPipe, 160, "Runtime error 160 at console output.\n"},
      {"closed", StdoutKind::kClosed, 6, "Runtime error 006 at console output.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    PrepareRun(dir, 3);
    RunOptions options;
    options.dir = dir.path();
    options.stdout_kind = c.kind;
    options.timeout = std::chrono::seconds(20);
    const RunResult result = testing::Run(options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
    EXPECT_FALSE(fs::exists(dir / "USERLOG.DBF"));
  }
}

// The reader of standard output goes away while records are converted: the
// run-time error stop, and the table sealed at the records written.
TEST(RealFaults, OutputPipeClosedMidRunLeavesASoundTable) {
  TempDir dir;
  PrepareRun(dir, 20000);
  RunOptions options;
  options.dir = dir.path();
  options.close_stdout_after = "Currently converting record # 1";
  const RunResult result = testing::Run(options);
  EXPECT_EQ(result.exit_code, 160);
  const Bytes table = ReadBytes(dir / "USERLOG.DBF");
  ASSERT_GE(table.size(), 8u);
  const std::uint32_t records = U32At(table, 4);
  EXPECT_EQ(result.err, "Runtime error 160 at console output.\nvarnhold: USERLOG.DBF holds " +
                            std::to_string(records) + " of 20000 records\n");
  EXPECT_GE(records, 1u);
  EXPECT_LT(records, 20000u);
  EXPECT_TRUE(IsValidTable(table, records));
}

// Standard input gives no keys, closed, at its end or with other keys: the
// run completes. An Esc in it stops the run before the first record.
TEST(RealFaults, StandardInputClosedOrAtItsEnd) {
  const struct {
    const char* what;
    StdinKind kind;
    std::string bytes;
    int exit_code;
    std::uint32_t records;
  } cases[] = {
      {"closed", StdinKind::kClosed, "", 0, 3},
      {"at its end", StdinKind::kDevNull, "", 0, 3},
      {"other keys", StdinKind::kBytes, "abc q\r\n", 0, 3},
      {"Esc", StdinKind::kBytes, "x\x1b", 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    PrepareRun(dir, 3);
    RunOptions options;
    options.dir = dir.path();
    options.stdin_kind = c.kind;
    options.stdin_bytes = c.bytes;
    const RunResult result = testing::Run(options);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_TRUE(IsValidTable(ReadBytes(dir / "USERLOG.DBF"), c.records));
    const std::vector<std::string> screen = ScreenLines(result.out);
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.back(), c.exit_code == 0 ? "<<Finished conversion, 3 records output>>"
                                              : "Abort requested by user......");
  }
}

TEST(RealFaults, CountsPast32767AreTrue) {
  TempDir dir;
  PrepareRun(dir, 40000);
  const RunResult result = RunVarnhold(dir.path());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::vector<std::string> screen = ScreenLines(result.out);
  std::vector<std::string> want = AppendingScreen(40000, 40000);
  want.insert(want.end(), {"", "", "<<Finished conversion, 40000 records output>>"});
  EXPECT_EQ(screen, want);
  // The field has shown every count on its way: 32767, then 32768.
  EXPECT_NE(result.out.find("32767   \b\b\b\b\b\b\b\b32768   \b"), std::string::npos);
  const Bytes table = ReadBytes(dir / "USERLOG.DBF");
  EXPECT_TRUE(IsValidTable(table, 40000));
  EXPECT_EQ(Bytes(table.begin() + 4, table.begin() + 8), (Bytes{0x40, 0x9C, 0x00, 0x00}));
}

}  // namespace
}  // namespace varnhold::testing

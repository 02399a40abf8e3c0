// Real faults, without the shim: file size limits, read-only and unreadable
// files and directories in place of the data files (run as an unprivileged
// user, since permissions do not bite for root), failing and missing
// consoles, and a user log past what a 16-bit count holds.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

std::vector<std::string> FailedBeforeCounting(const std::string& line) {
  return {std::string(kBannerLine), "", "", "", line};
}

std::vector<std::string> FailedAppending(int users, int shown, const std::string& line) {
  std::vector<std::string> screen = AppendingScreen(users, shown);
  screen.insert(screen.end(), {"", line});
  return screen;
}

// RLIMIT_FSIZE (SIGXFSZ is ignored by the program): the write that crosses
// the limit moves what fits, the next fails with EFBIG.
TEST(RealFaults, FileSizeLimitReached) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFileSizeLimit);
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
    PrepareRun(dir.path(), 5);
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

// Each refusal says on standard error why the file was refused.
TEST(RealFaults, ReadOnlyUnreadableFilesAndDirectoriesAreRefusedAndSayWhy) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kOtherUsers);
  const UnprivilegedProgram& program = ProgramForUnprivilegedRuns();
  if (!program.why_not.empty()) GTEST_SKIP() << program.why_not;
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr auto kWriteOnly =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  constexpr auto kSearchable =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Bytes earlier(100, 'E');  // a USERLOG.DBF of an earlier run
  enum class Made { kOnlyReadable, kOnlyWritable, kDirectory };
  const struct {
    const char* what;
    const char* name;  // the entry made so, "." for the directory itself
    Made made;
    std::string why;  // the line after the error line, behind "varnhold: "
  } cases[] = {
      {"read-only output", "USERLOG.DBF", Made::kOnlyReadable,
       "USERLOG.DBF is read-only: make it writable, or remove it"},
      {"unreadable user log", "USERLOG.BBS", Made::kOnlyWritable,
       "USERLOG.BBS may not be read by this user: give read permission on it"},
      {"unreadable template", "UL_BLANK.DBF", Made::kOnlyWritable,
       "UL_BLANK.DBF may not be read by this user: give read permission on it"},
      {"user log is a directory", "USERLOG.BBS", Made::kDirectory,
       "USERLOG.BBS is a directory, not a regular file: rename it or move it away"},
      {"template is a directory", "UL_BLANK.DBF", Made::kDirectory,
       "UL_BLANK.DBF is a directory, not a regular file: rename it or move it away"},
      {"output is a directory", "USERLOG.DBF", Made::kDirectory,
       "USERLOG.DBF is a directory, not a regular file: rename it or move it away"},
      {"directory is read-only", ".", Made::kOnlyReadable,
       "USERLOG.DBF cannot be made: this directory is not writable to this user; make it "
       "writable, or run varnhold in a directory that is, with copies of USERLOG.BBS and "
       "UL_BLANK.DBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    PrepareRun(dir.path(), 3);
    const std::string name = c.name;
    const bool output_kept = name == "USERLOG.DBF" && c.made != Made::kDirectory;
    if (output_kept) WriteBytes(dir / "USERLOG.DBF", earlier);
    if (c.made == Made::kDirectory) {
      fs::remove(dir / name);
      fs::create_directory(dir / name);
    }
    OpenToEveryone(dir);
    if (c.made == Made::kDirectory) {
      fs::permissions(dir / name, fs::perms::all);
    } else if (name == ".") {
      fs::permissions(dir.path(), kReadOnly | kSearchable);
    } else {
      fs::permissions(dir / name, c.made == Made::kOnlyReadable ? kReadOnly : kWriteOnly);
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
    const std::string refused = name == "." ? "USERLOG.DBF" : name;
    const std::string line = "<< ERROR >> File access denied: " + refused;
    EXPECT_EQ(result.exit_code, 4) << result.err;
    EXPECT_EQ(ScreenLines(result.out), FailedBeforeCounting(line));
    EXPECT_EQ(result.err, "varnhold: " + line + "\nvarnhold: " + c.why + "\n");
    if (output_kept) {
      EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), earlier);
    }
    if (name == ".") {
      EXPECT_FALSE(fs::exists(dir / "USERLOG.DBF"));
    }
    if (c.made == Made::kDirectory) {
      EXPECT_TRUE(fs::is_directory(dir / name));
    }
  }
}

// A table that another program holds a lease on (as a file server does for
// the clients that have it open) is refused at once, before anything of it
// is cut, rather than waited for.
TEST(RealFaults, OutputUnderAnotherProgramsLeaseIsRefusedAtOnce) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kSpecialFiles);
  TempDir dir;
  PrepareRun(dir.path(), 3);
  const Bytes earlier(100, 'E');
  WriteBytes(dir / "USERLOG.DBF", earlier);
  // The break of the lease is signalled to its holder, this test.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGIO, &ignore, &old);
  const int holder = ::open((dir / "USERLOG.DBF").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  if (::fcntl(holder, F_SETLEASE, F_RDLCK) != 0) {
    ::close(holder);
    ::sigaction(SIGIO, &old, nullptr);
    GTEST_SKIP() << "no lease can be taken here: " << std::strerror(errno);
  }
  RunOptions options;
  options.dir = dir.path();
  options.timeout = std::chrono::seconds(20);
  const auto start = std::chrono::steady_clock::now();
  const RunResult result = testing::Run(options);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ::fcntl(holder, F_SETLEASE, F_UNLCK);
  ::close(holder);
  ::sigaction(SIGIO, &old, nullptr);
  const std::string line = "<< ERROR >> File access denied: USERLOG.DBF";
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_EQ(ScreenLines(result.out), FailedBeforeCounting(line));
  EXPECT_EQ(result.err,
            "varnhold: " + line +
                "\nvarnhold: USERLOG.DBF is held open by another program: close it there, then "
                "run again\n");
  EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), earlier);
}

// The inputs are only read: a user log and a template of mode 0444 (as
// archives unpack them) in a writable directory convert, byte for byte as
// writable ones do, and are left as they were.
TEST(RealFaults, ReadOnlyInputsConvert) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kOtherUsers);
  const UnprivilegedProgram& program = ProgramForUnprivilegedRuns();
  if (!program.why_not.empty()) GTEST_SKIP() << program.why_not;
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  TempDir writable;
  PrepareRun(writable.path(), 5);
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
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFailingOutput);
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
    PrepareRun(dir.path(), 3);
    RunOptions options;
    options.dir = dir.path();
    options.stdout_kind = c.kind;
    options.timeout = std::chrono::seconds(20);
    const RunResult result = testing::Run(options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, AsWritten(c.err));
    EXPECT_FALSE(fs::exists(dir / "USERLOG.DBF"));
  }
}

// The reader of standard output goes away while records are converted: the
// run-time error stop, and the table sealed at the records written.
TEST(RealFaults, OutputPipeClosedMidRunLeavesASoundTable) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kPipesWhileRunning);
  TempDir dir;
  PrepareRun(dir.path(), 20000);
  RunOptions options;
  options.dir = dir.path();
  options.close_stdout_after = "Currently converting record # 1";
  const RunResult result = testing::Run(options);
  EXPECT_EQ(result.exit_code, 160);
  const Bytes table = ReadBytes(dir / "USERLOG.DBF");
  ASSERT_GE(table.size(), 8u);
  const std::uint32_t records = U32At(table, 4);
  EXPECT_EQ(result.err,
            AsWritten("Runtime error 160 at console output.\nvarnhold: USERLOG.DBF holds " +
                      std::to_string(records) + " of 20000 records\n"));
  EXPECT_GE(records, 1u);
  EXPECT_LT(records, 20000u);
  EXPECT_TRUE(IsValidTable(table, records));
}

// Standard input gives no keys, closed, at its end or with other keys: the
// run completes. An Esc in it stops the run before the first record.
TEST(RealFaults, StandardInputClosedOrAtItsEnd) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kClosedHandles);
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
    PrepareRun(dir.path(), 3);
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
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kLongRuns);
  TempDir dir;
  PrepareRun(dir.path(), 40000);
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

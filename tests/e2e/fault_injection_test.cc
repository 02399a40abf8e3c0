// Fault injection on every file action of a small conversion: the fault shim
// makes the k-th call of one operation on a data file fail, and each run must
// end with its designed screen, exit code and USERLOG.DBF.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/run_binary.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

constexpr int kUsers = 3;
constexpr std::size_t kChunks = 40;  // the header copy: 69 bytes, then 39 x 100

// What a file action is to the run; it decides how the run ends when it fails.
enum class Role {
  kOpenUserLog,  // the open and its check that the name is a regular file
  kSizeOfOpen,   // FileSizeOf's own open of USERLOG.BBS: a failure is dropped
  kSizeOfQuery,  // FileSizeOf's size and close: no result test of their own
  kSizeOfClose,
  kOpenTemplate,
  kTemplateSize,
  kCreateOutput,  // the open (which cuts nothing), its check and then the cut
  kHeaderRead,
  kHeaderWrite,
  kCloseTemplate,
  kCloseOutput,
  kAppendOpen,  // the open and its check
  kAppendSize,
  kAppendSeek,
  kAtEnd,  // the end-of-file test's size query, made only for its cache
  kRecordRead,
  kRecordWrite,
  kSealSize,  // the size query that finds the finished table sound
  kCloseOutputAtEnd,
  kCloseUserLogAtEnd,
};

struct Action {
  std::string op;
  std::string file;
  Role role;
  int index = 0;  // the chunk of the header copy, or the record (from 0)
  int call = 0;   // which call of op this is, from 1
  std::string Line() const { return op + " " + file; }
};

// The file actions of a clean run of kUsers records, in their order: what
// the run must do. The end-of-file test's size queries are not among them.
std::vector<Action> DesignedActions() {
  std::vector<Action> actions = {
      {"open", "USERLOG.BBS", Role::kOpenUserLog},
      {"fstat", "USERLOG.BBS", Role::kOpenUserLog},
      {"open", "USERLOG.BBS", Role::kSizeOfOpen},
      {"fstat", "USERLOG.BBS", Role::kSizeOfOpen},
      {"fstat", "USERLOG.BBS", Role::kSizeOfQuery},
      {"close", "USERLOG.BBS", Role::kSizeOfClose},
      {"open", "UL_BLANK.DBF", Role::kOpenTemplate},
      {"fstat", "UL_BLANK.DBF", Role::kOpenTemplate},
      {"fstat", "UL_BLANK.DBF", Role::kTemplateSize},
      {"open", "USERLOG.DBF", Role::kCreateOutput},
      {"fstat", "USERLOG.DBF", Role::kCreateOutput},
      {"ftruncate", "USERLOG.DBF", Role::kCreateOutput},
  };
  for (int chunk = 0; chunk < static_cast<int>(kChunks); ++chunk) {
    actions.push_back({"read", "UL_BLANK.DBF", Role::kHeaderRead, chunk});
    actions.push_back({"write", "USERLOG.DBF", Role::kHeaderWrite, chunk});
  }
  actions.push_back({"close", "UL_BLANK.DBF", Role::kCloseTemplate});
  actions.push_back({"close", "USERLOG.DBF", Role::kCloseOutput});
  actions.push_back({"open", "USERLOG.DBF", Role::kAppendOpen});
  actions.push_back({"fstat", "USERLOG.DBF", Role::kAppendOpen});
  actions.push_back({"fstat", "USERLOG.DBF", Role::kAppendSize});
  actions.push_back({"lseek", "USERLOG.DBF", Role::kAppendSeek});
  for (int record = 0; record < kUsers; ++record) {
    actions.push_back({"read", "USERLOG.BBS", Role::kRecordRead, record});
    actions.push_back({"write", "USERLOG.DBF", Role::kRecordWrite, record});
  }
  actions.push_back({"fstat", "USERLOG.DBF", Role::kSealSize});
  actions.push_back({"close", "USERLOG.DBF", Role::kCloseOutputAtEnd});
  actions.push_back({"close", "USERLOG.BBS", Role::kCloseUserLogAtEnd});
  return actions;
}

// The end-of-file test asks the host for the user log's size only when the
// position has reached the size it was given last: a cache, whose queries
// no user sees. They come only once the table is positioned for appending.
constexpr const char* kCacheQuery = "fstat USERLOG.BBS";

std::vector<std::string> TraceLines(const std::string& trace) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = trace.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(trace.substr(at, end - at));
  }
  return lines;
}

// The actions of a traced run matched to the designed ones, with the cache's
// size queries among them where the run made them, each numbered by its op.
// mismatch tells the first line that is neither, or a designed action missing.
struct MatchedRun {
  std::vector<Action> actions;
  std::string mismatch;
};

MatchedRun MatchToDesign(const std::vector<std::string>& trace) {
  const std::vector<Action> designed = DesignedActions();
  MatchedRun run;
  std::size_t next = 0;
  bool appending = false;
  int records_written = 0;
  for (const std::string& line : trace) {
    if (next < designed.size() && line == designed[next].Line()) {
      const Action& action = designed[next++];
      if (action.role == Role::kAppendSeek) appending = true;
      if (action.role == Role::kRecordWrite) ++records_written;
      run.actions.push_back(action);
    } else if (appending && line == kCacheQuery) {
      run.actions.push_back({"fstat", "USERLOG.BBS", Role::kAtEnd, records_written});
    } else {
      run.mismatch = "made \"" + line + "\" where the design has \"" +
                     (next < designed.size() ? designed[next].Line() : "nothing") + "\"";
      return run;
    }
  }
  if (next < designed.size()) run.mismatch = "never made \"" + designed[next].Line() + "\"";
  std::map<std::string, int> calls;
  for (Action& action : run.actions) action.call = ++calls[action.op];
  return run;
}

// Which operations an effect is tried on.
enum class Applies { kEvery, kTransfers, kRetried };

// A fault and the I/O result code the program makes of it.
struct Effect {
  const char* name;
  int code;  // 0: none (the call is made again, or the rest moved later), -1: the file ends
  Applies applies = Applies::kEvery;
};

constexpr Effect kEffects[] = {
    {"ENOENT", 2},
    {"EACCES", 5},
    {"EMFILE", 4},
    {"ENOSPC", 101},
    {"EIO", 162},
    {"short", 0, Applies::kTransfers},
    {"end", -1, Applies::kTransfers},
    // An interrupted open, read, write or close: the call is made again (a
    // close is done, as on Linux), and the run completes.
    {"EINTR", 0, Applies::kRetried},
};

void PrintTo(const Effect& effect, std::ostream* os) { *os << effect.name; }

bool Tried(const Effect& effect, const std::string& op) {
  switch (effect.applies) {
    case Applies::kEvery:
      return true;
    case Applies::kTransfers:
      return op == "read" || op == "write";
    case Applies::kRetried:
      return op == "open" || op == "read" || op == "write" || op == "close";
  }
  return false;
}

std::string ErrorLine(int code, const std::string& file) {
  switch (code) {
    case 2:
      return "<< ERROR >> File: " + file + " not found";
    case 4:
      return "<< ERROR >> Too many files open";
    case 5:
      return "<< ERROR >> File access denied: " + file;
    case 100:
      return "<< ERROR >> Program Error: Tried to read beyond eof";
    case 101:
      return "<< ERROR >> The disk seems to be full!!";
    case 103:
      return "<< ERROR >> Program Error: File not open";
    case 162:
      return "<< ERROR >> unknown I/O error (162) filename: " + file;
  }
  ADD_FAILURE() << "no line written down for code " << code;
  return {};
}

std::string RuntimeErrorLine(int code, const char* location) {
  char line[80];
  std::snprintf(line, sizeof(line), "Runtime error %03d at %s.\n", code, location);
  return line;
}

// The inputs of every case, made once.
struct Inputs {
  Bytes template_bytes;
  Bytes user_log;
  Bytes clean_table;                    // the table of a clean run: the reference for the records
  Bytes stale_table = Bytes(100, 'S');  // an earlier run's USERLOG.DBF
};

const Inputs& TheInputs() {
  static const Inputs inputs = [] {
    Inputs made;
    TempDir dir;
    made.template_bytes = ReadBytes(WriteTemplate(dir.path()));
    WriteSampleUserLog(dir.path(), kUsers, "realistic", 7);
    made.user_log = ReadBytes(dir / "USERLOG.BBS");
    if (RunVarnhold(dir.path()).exit_code != 0) throw std::runtime_error("clean run failed");
    made.clean_table = ReadBytes(dir / "USERLOG.DBF");
    return made;
  }();
  return inputs;
}

// The first size bytes of the header as the copy writes them.
Bytes HeaderPrefix(std::size_t size) {
  Bytes header = WithRecordCount(TheInputs().template_bytes, kUsers);
  header.resize(size);
  return header;
}

// The sound table of the first records records of the clean run.
Bytes TableOf(std::uint32_t records) {
  Bytes table = WithRecordCount(TheInputs().clean_table, records);
  table.resize(kTableHeaderBytes + kTableRecordBytes * records);
  return table;
}

std::size_t ChunkStart(int chunk) {
  return chunk == 0 ? 0 : 69 + 100 * static_cast<std::size_t>(chunk - 1);
}
std::size_t ChunkSize(int chunk) { return chunk == 0 ? 69 : 100; }

struct Outcome {
  int exit_code = 0;
  std::vector<std::string> screen;
  std::string err;
  Bytes table;
};

std::vector<std::string> Followed(std::vector<std::string> lines,
                                  std::initializer_list<std::string> more) {
  lines.insert(lines.end(), more);
  return lines;
}

Outcome Completed(int shown_users) {
  return {
      0,
      Followed(AppendingScreen(shown_users, kUsers),
               {"", "", "<<Finished conversion, " + std::to_string(kUsers) + " records output>>"}),
      "", TableOf(kUsers)};
}

// The error line's copy on standard error: the console is a pipe here.
std::string ErrorCopy(const std::string& error_line) { return "varnhold: " + error_line + "\n"; }

// How the run ends when action meets effect, by the design of the run, on
// the console and in the table.
Outcome ExpectedOnConsole(const Action& action, const Effect& effect) {
  const std::vector<std::string> banner = {std::string(kBannerLine), ""};
  const std::vector<std::string> banner_only = {
      std::string(kBannerLine)};  // its empty line is last
  const Bytes stale = TheInputs().stale_table;
  auto failed_early = [&](int code, const Bytes& table) {
    return Outcome{4, Followed(banner, {"", "", ErrorLine(code, action.file)}),
                   ErrorCopy(ErrorLine(code, action.file)), table};
  };
  auto failed_appending = [&](int code, int records) {
    Outcome outcome{
        4, Followed(AppendingScreen(kUsers, records), {"", ErrorLine(code, action.file)}),
        ErrorCopy(ErrorLine(code, action.file)), TableOf(static_cast<std::uint32_t>(records))};
    if (code == 100) {
      // The user log ended half way into the record: the shim's "end".
      const int size = 512 * records + 256;
      outcome.err += "varnhold: USERLOG.BBS is " + std::to_string(size) +
                     " bytes long, not a whole number of 512-byte records: its last 256 bytes "
                     "were not converted\n";
    }
    return outcome;
  };
  auto runtime_stop = [&](int code, const char* location, std::vector<std::string> screen,
                          Bytes table) {
    return Outcome{code, std::move(screen), RuntimeErrorLine(code, location), std::move(table)};
  };
  const int code = effect.code;
  if (effect.applies == Applies::kRetried) return Completed(kUsers);
  switch (action.role) {
    case Role::kOpenUserLog:
    case Role::kOpenTemplate:
    case Role::kCreateOutput:
      return failed_early(code, stale);
    case Role::kSizeOfOpen:
      return Completed(0);  // no size: 0 users counted, all converted
    case Role::kSizeOfQuery:
      return runtime_stop(code, "FileSizeOf", banner_only, stale);
    case Role::kSizeOfClose:
      return runtime_stop(103, "FileSizeOf", banner_only, stale);
    case Role::kTemplateSize:
      return runtime_stop(code, "BuildOutputHeader", banner_only, stale);
    case Role::kHeaderRead:
      if (code == 0) return Completed(kUsers);
      return failed_early(code < 0 ? 100 : code, HeaderPrefix(ChunkStart(action.index)));
    case Role::kHeaderWrite:
      if (code == 0) return Completed(kUsers);
      if (code < 0) {
        return failed_early(101,
                            HeaderPrefix(ChunkStart(action.index) + ChunkSize(action.index) / 2));
      }
      return failed_early(code, HeaderPrefix(ChunkStart(action.index)));
    case Role::kCloseTemplate:
    case Role::kCloseOutput:
      return failed_early(103, TableOf(0));
    case Role::kAppendOpen:
    case Role::kAppendSize:
    case Role::kAppendSeek:
      return failed_early(code, TableOf(0));
    case Role::kAtEnd:
      return runtime_stop(code, "UserLogAtEnd", AppendingScreen(kUsers, action.index),
                          TableOf(static_cast<std::uint32_t>(action.index)));
    case Role::kRecordRead:
      if (code == 0) return Completed(kUsers);
      return failed_appending(code < 0 ? 100 : code, action.index);
    case Role::kRecordWrite:
      if (code == 0) return Completed(kUsers);
      return failed_appending(code < 0 ? 101 : code, action.index);
    case Role::kSealSize:
      return Completed(kUsers);
    case Role::kCloseOutputAtEnd:
    case Role::kCloseUserLogAtEnd: {
      Outcome outcome = Completed(kUsers);
      outcome.exit_code = 4;
      outcome.screen = Followed(outcome.screen, {"", "", ErrorLine(103, action.file)});
      outcome.err = ErrorCopy(ErrorLine(103, action.file));
      return outcome;
    }
  }
  return {};
}

// The whole outcome: a run that ends early once the header is whole ends
// its standard error with what the table holds.
Outcome Expected(const Action& action, const Effect& effect) {
  Outcome outcome = ExpectedOnConsole(action, effect);
  const bool complete = outcome.screen.back().starts_with("<<Finished conversion");
  if (!complete && outcome.table.size() >= kTableHeaderBytes) {
    outcome.err += "varnhold: USERLOG.DBF holds " + std::to_string(U32At(outcome.table, 4)) +
                   " of " + std::to_string(kUsers) + " records\n";
  }
  return outcome;
}

// Runs the conversion in a fresh directory with the shim and plan; with
// stop_signal, that signal is sent once the run has had time to reach the
// fault (a "wait" waits for it).
struct FaultRun {
  RunResult result;
  Bytes table;
  bool table_exists = false;
  Bytes user_log;  // USERLOG.BBS after the run
  std::string trace;
};

FaultRun RunWithFaults(const std::string& plan, bool trace = false, const std::string& keys = "",
                       int stop_signal = 0) {
  TempDir dir;
  WriteBytes(dir / "UL_BLANK.DBF", TheInputs().template_bytes);
  WriteBytes(dir / "USERLOG.BBS", TheInputs().user_log);
  WriteBytes(dir / "USERLOG.DBF", TheInputs().stale_table);
  const std::string trace_path = (dir / ".fault-trace").string();
  RunOptions options;
  options.dir = dir.path();
  options.timeout = std::chrono::seconds(30);
  if (stop_signal != 0) {
    options.read_delay = std::chrono::milliseconds(300);
    options.signal_after_delay = stop_signal;
  }
  if (!keys.empty()) {
    options.stdin_kind = StdinKind::kBytes;
    options.stdin_bytes = keys;
  }
  options.in_child = [&] {
    ::setenv("LD_PRELOAD", FaultShimLibrary().c_str(), 1);
    ::setenv("VARNHOLD_FAULT", plan.c_str(), 1);
    if (trace) ::setenv("VARNHOLD_FAULT_TRACE", trace_path.c_str(), 1);
    // A sanitizer runtime would insist on coming first; the shim must.
    std::string asan = "verify_asan_link_order=0";
    if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
    ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
  };
  FaultRun run;
  run.result = Run(options);
  if (std::filesystem::exists(dir / "USERLOG.DBF")) {
    run.table_exists = true;
    run.table = ReadBytes(dir / "USERLOG.DBF");
  }
  run.user_log = ReadBytes(dir / "USERLOG.BBS");
  if (trace) run.trace = AsText(ReadBytes(trace_path));
  return run;
}

// The plan is the shim's alone: varnhold itself reads no environment.
TEST(FaultInjection, WithoutTheShimAPlanChangesNothing) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  TempDir dir;
  WriteBytes(dir / "UL_BLANK.DBF", TheInputs().template_bytes);
  WriteBytes(dir / "USERLOG.BBS", TheInputs().user_log);
  RunOptions options;
  options.dir = dir.path();
  options.in_child = [] { ::setenv("VARNHOLD_FAULT", "write:1:EIO,open:1:ENOENT", 1); };
  const RunResult result = varnhold::testing::Run(options);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), TableOf(kUsers));
}

// The file actions of a clean run, as it makes them, matched to the design.
const std::vector<Action>& ActionsOfACleanRun() {
  static const std::vector<Action> actions = [] {
    const FaultRun run = RunWithFaults("", true);
    const MatchedRun matched = MatchToDesign(TraceLines(run.trace));
    if (run.result.exit_code != 0 || !matched.mismatch.empty()) {
      throw std::runtime_error("the clean run does not match its design: " + matched.mismatch);
    }
    return matched.actions;
  }();
  return actions;
}

TEST(FaultInjection, CleanRunMakesTheDesignedFileActions) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  const FaultRun run = RunWithFaults("", true);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const MatchedRun matched = MatchToDesign(TraceLines(run.trace));
  EXPECT_EQ(matched.mismatch, "") << run.trace;
  EXPECT_TRUE(IsValidTable(run.table, kUsers));
  EXPECT_EQ(run.table, TableOf(kUsers));
  EXPECT_EQ(ScreenLines(run.result.out), Completed(kUsers).screen);
}

// The matching itself: a designed action left out, one made twice, or a
// size query of the user log before the table is positioned is a mismatch;
// the cache's queries anywhere while appending are not.
TEST(FaultInjection, MatchingToTheDesignTellsTheCacheApart) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  std::vector<std::string> designed;
  for (const Action& action : DesignedActions()) designed.push_back(action.Line());
  const auto with = [&](std::size_t at, const std::string& line) {
    std::vector<std::string> trace = designed;
    trace.insert(trace.begin() + static_cast<long>(at), line);
    return trace;
  };
  // The opens with their checks and the cut, the copy, the closes, and the
  // append's open, check and size.
  const std::size_t append_seek = 12 + 2 * kChunks + 5;
  ASSERT_EQ(designed[append_seek], "lseek USERLOG.DBF");
  std::vector<std::string> missing = designed;
  missing.erase(missing.begin() + static_cast<long>(append_seek + 2));

  EXPECT_EQ(MatchToDesign(designed).mismatch, "");
  EXPECT_EQ(MatchToDesign(with(append_seek + 1, kCacheQuery)).mismatch, "");
  EXPECT_EQ(MatchToDesign(with(designed.size() - 3, kCacheQuery)).mismatch, "");
  EXPECT_NE(MatchToDesign(with(append_seek, kCacheQuery)).mismatch, "");
  EXPECT_NE(MatchToDesign(with(append_seek + 1, "read USERLOG.BBS")).mismatch, "");
  EXPECT_NE(MatchToDesign(missing).mismatch, "");
  const MatchedRun cached = MatchToDesign(with(designed.size() - 3, kCacheQuery));
  EXPECT_EQ(cached.actions[designed.size() - 3].role, Role::kAtEnd);
  EXPECT_EQ(cached.actions[designed.size() - 3].index, kUsers);
}

class EveryFileAction : public ::testing::TestWithParam<Effect> {};

TEST_P(EveryFileAction, EndsAsDesigned) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  const Effect& effect = GetParam();
  int cases = 0;
  for (const Action& action : ActionsOfACleanRun()) {
    if (!Tried(effect, action.op)) continue;
    const std::string plan = action.op + ":" + std::to_string(action.call) + ":" + effect.name;
    SCOPED_TRACE(plan + " (" + action.op + " " + action.file + ")");
    const Outcome want = Expected(action, effect);
    const FaultRun run = RunWithFaults(plan);
    ++cases;
    EXPECT_EQ(run.result.exit_code, want.exit_code) << run.result.err;
    EXPECT_EQ(run.result.signal, 0);
    EXPECT_EQ(ScreenLines(run.result.out), want.screen);
    EXPECT_EQ(run.result.err, want.err);
    ASSERT_TRUE(run.table_exists);
    EXPECT_EQ(run.table, want.table);
    if (want.table.size() >= kTableHeaderBytes) {
      EXPECT_TRUE(IsValidTable(run.table, U32At(want.table, 4)));
    }
  }
  std::printf("[ FAULTS   ] %d fault cases tried with %s\n", cases, effect.name);
  EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryFileAction, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<Effect>& effect) {
                           return std::string(effect.param.name);
                         });

// The way out seals the table and closes UL_BLANK.DBF, then USERLOG.DBF,
// then USERLOG.BBS, each only when it is open: the last file actions of a
// stopped run, from the failing one on.
TEST(FaultInjection, WayOutSealsAndClosesInOrder) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  // The seal's size query, the count written and read back.
  const std::vector<std::string> seal = {"fstat USERLOG.DBF", "lseek USERLOG.DBF",
                                         "write USERLOG.DBF", "lseek USERLOG.DBF",
                                         "read USERLOG.DBF"};
  const struct {
    const char* what;
    const char* plan;
    const char* keys;
    std::vector<std::string> tail;
  } cases[] = {
      {"in the header copy",
       "read:6:EIO",
       "",
       {"read UL_BLANK.DBF", "close UL_BLANK.DBF", "close USERLOG.DBF", "close USERLOG.BBS"}},
      {"closing the template",
       "close:2:EIO",
       "",
       {"close UL_BLANK.DBF", seal[0], seal[1], seal[2], seal[3], seal[4], "close USERLOG.DBF",
        "close USERLOG.BBS"}},
      // The header's handle is gone: the seal opens the table anew.
      {"closing the header",
       "close:3:EIO",
       "",
       {"close USERLOG.DBF", "open USERLOG.DBF", "fstat USERLOG.DBF", seal[0], seal[1], seal[2],
        seal[3], seal[4], "close USERLOG.DBF", "close USERLOG.BBS"}},
      {"writing a record",
       "write:42:EIO",
       "",
       {"write USERLOG.DBF", seal[0], seal[1], seal[2], seal[3], seal[4], "close USERLOG.DBF",
        "close USERLOG.BBS"}},
      // A full disk: the seal takes the size, then writes through a new handle.
      {"a full disk",
       "write:42:end",
       "",
       {"write USERLOG.DBF", "write USERLOG.DBF", "fstat USERLOG.DBF", "close USERLOG.DBF",
        "open USERLOG.DBF", "fstat USERLOG.DBF", "lseek USERLOG.DBF", "ftruncate USERLOG.DBF",
        seal[1], seal[2], seal[3], seal[4], "close USERLOG.DBF", "close USERLOG.BBS"}},
      {"Esc before the first record",
       "",
       "\x1b",
       {"lseek USERLOG.DBF", "read USERLOG.BBS", seal[0], seal[1], seal[2], seal[3], seal[4],
        "close USERLOG.DBF", "close USERLOG.BBS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FaultRun run = RunWithFaults(c.plan, true, c.keys);
    EXPECT_EQ(run.result.exit_code, *c.keys != 0 ? 9 : 4);
    // The cache's size queries are no part of the way out.
    std::vector<std::string> lines;
    bool appending = false;
    for (const std::string& line : TraceLines(run.trace)) {
      if (appending && line == kCacheQuery) continue;
      appending = appending || line == "lseek USERLOG.DBF";
      lines.push_back(line);
    }
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()),
              c.tail);
    EXPECT_TRUE(IsValidTable(run.table, U32At(run.table, 4)) ||
                run.table.size() < kTableHeaderBytes);
  }
}

// A second fault while the table is being sealed is dropped: the first
// failure's line and code stand alone, and the table stays as it was.
TEST(FaultInjection, FailureWhileSealingIsNotReportedAgain) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  // The second record's write is write 42 (40 for the header); the seal then
  // makes the next fstat, lseek 2 (after the append's), write 43 and, for a
  // partial record, ftruncate 2 (after the create's).
  int fstats_before = 0;
  for (const Action& action : ActionsOfACleanRun()) {
    if (action.op == "write" && action.call == 42) break;
    if (action.op == "fstat") ++fstats_before;
  }
  const std::string seal_size = "fstat:" + std::to_string(fstats_before + 1) + ":EIO";
  const Bytes header_and_one = [] {
    Bytes table = TableOf(1);
    return WithRecordCount(table, kUsers);
  }();
  const struct {
    std::string plan;
    std::string line;
    std::size_t size;
  } cases[] = {
      {"write:42:EIO," + seal_size, "<< ERROR >> unknown I/O error (162) filename: USERLOG.DBF",
       header_and_one.size()},
      {"write:42:EIO,lseek:2:EIO", "<< ERROR >> unknown I/O error (162) filename: USERLOG.DBF",
       header_and_one.size()},
      {"write:42:EIO,write:43:ENOSPC", "<< ERROR >> unknown I/O error (162) filename: USERLOG.DBF",
       header_and_one.size()},
      {"write:42:end,ftruncate:2:EIO", "<< ERROR >> The disk seems to be full!!",
       header_and_one.size() + kTableRecordBytes / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    const FaultRun run = RunWithFaults(c.plan);
    EXPECT_EQ(run.result.exit_code, 4);
    EXPECT_EQ(ScreenLines(run.result.out), Followed(AppendingScreen(kUsers, 1), {"", c.line}));
    // Nor does standard error say what a table that was not sealed holds.
    EXPECT_EQ(run.result.err, ErrorCopy(c.line));
    ASSERT_EQ(run.table.size(), c.size);
    EXPECT_EQ(U32At(run.table, 4), static_cast<std::uint32_t>(kUsers));
    EXPECT_EQ(
        Bytes(run.table.begin(), run.table.begin() + static_cast<long>(header_and_one.size())),
        header_and_one);
  }
}

// A stop signal while a file action waits (a slow file system): the wait
// ends, and so does the run, as Esc would end it; an open that waited has
// cut nothing, a read that waited leaves the records before it sealed.
TEST(FaultInjection, StopSignalEndsAWaitingFileAction) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  const std::string line = "Abort requested by user......";
  const std::vector<std::string> banner = {std::string(kBannerLine), ""};
  const struct {
    const char* plan;
    int signal;
    std::vector<std::string> screen;
    Bytes table;
    std::string err;
  } cases[] = {
      {"open:1:wait", SIGTERM, Followed(banner, {"", "", line}), TheInputs().stale_table,
       ErrorCopy(line)},
      // The create of the table: an earlier run's table is not cut.
      {"open:4:wait", SIGINT, Followed(banner, {"", "", line}), TheInputs().stale_table,
       ErrorCopy(line)},
      // The second record's read (the header copy's reads come first).
      {"read:42:wait", SIGHUP, Followed(AppendingScreen(kUsers, 1), {"", line}), TableOf(1),
       ErrorCopy(line) + "varnhold: USERLOG.DBF holds 1 of 3 records\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    const auto start = std::chrono::steady_clock::now();
    const FaultRun run = RunWithFaults(c.plan, false, "", c.signal);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(run.result.exit_code, 9);
    EXPECT_EQ(ScreenLines(run.result.out), c.screen);
    EXPECT_EQ(run.result.err, c.err);
    EXPECT_EQ(run.table, c.table);
  }
}

// A user log that another program cuts while it is converted: the short
// read, and the size it has now, below what was read.
TEST(FaultInjection, UserLogCutDuringTheRunIsToldAsItIsNow) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  const struct {
    const char* plan;  // "cut" halves the file at the read's offset
    int converted;
    int size_now;
  } cases[] = {
      {"read:42:cut", 1, 256},
      {"read:43:cut", 2, 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    const FaultRun run = RunWithFaults(c.plan);
    const std::string line = "<< ERROR >> Program Error: Tried to read beyond eof";
    EXPECT_EQ(run.result.exit_code, 4);
    EXPECT_EQ(ScreenLines(run.result.out),
              Followed(AppendingScreen(kUsers, c.converted), {"", line}));
    EXPECT_EQ(run.result.err, ErrorCopy(line) +
                                  "varnhold: USERLOG.BBS shrank during the run: it is now " +
                                  std::to_string(c.size_now) + " bytes long, and " +
                                  std::to_string(512 * c.converted) +
                                  " bytes of it had been read\n"
                                  "varnhold: USERLOG.DBF holds " +
                                  std::to_string(c.converted) + " of 3 records\n");
    EXPECT_EQ(run.user_log.size(), static_cast<std::size_t>(c.size_now));
    EXPECT_EQ(run.table, TableOf(static_cast<std::uint32_t>(c.converted)));
  }
}

// Standard output failing once the header is whole: the run-time error stop,
// and still a sound table of the records written.
TEST(FaultInjection, ConsoleFailureAfterTheHeaderLeavesASoundTable) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kFaultShim);
  // Console writes: banner 1, empty line 2, the count line 3, ..., the
  // converting line 5, "Currently converting record # " 6, the progress 7.
  const struct {
    const char* plan;
    int code;
    std::uint32_t records;
  } cases[] = {
      {"console:3:ENOSPC", 101, 0},
      {"console:3:EPIPE", 160, 0},
      {"console:7:EIO", 162, 1},  // the first record is written before its count is drawn
      {"console:8:ENOSPC", 101, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    const FaultRun run = RunWithFaults(c.plan);
    EXPECT_EQ(run.result.exit_code, c.code);
    EXPECT_EQ(run.result.err, RuntimeErrorLine(c.code, "console output") +
                                  "varnhold: USERLOG.DBF holds " + std::to_string(c.records) +
                                  " of 3 records\n");
    EXPECT_TRUE(IsValidTable(run.table, c.records));
    EXPECT_EQ(run.table, TableOf(c.records));
  }
}

}  // namespace
}  // namespace varnhold::testing

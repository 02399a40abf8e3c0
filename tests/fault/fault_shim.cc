// A fault shim for the tests, loaded into varnhold with LD_PRELOAD: it makes
// the k-th call of one file operation on the data files fail with a chosen
// errno or move fewer bytes than asked. It is built for the tests only; the
// shipped program neither links it nor reads its environment.
//
// Only calls on the three data files count: opens of a name USERLOG.BBS,
// UL_BLANK.DBF or USERLOG.DBF (ignoring case) and calls on the descriptors
// those opens returned. The console descriptors, the shim's own trace and
// anything else the process opens pass through untouched, except for the
// explicit "console" operation below.
//
// Environment, read only here:
//   VARNHOLD_FAULT        a plan of up to 4 faults "op:k:effect,op:k:effect"
//       op      open (open, open64, openat), read, write, lseek, fstat,
//               ftruncate, close, or console (writes to standard output)
//       k       which call of op fails, counting from 1
//       effect  an errno name (ENOENT, EACCES, EMFILE, ENOSPC, EIO, ...);
//               a failing close still releases the descriptor, as Linux does.
//               For read and write also: "short", half the bytes are moved
//               and later calls go on normally; "end", half the bytes are
//               moved and the file ends there for this descriptor (later
//               reads past it give 0 bytes, later writes past it ENOSPC,
//               fstat gives it as the size). For read also: "cut", the file
//               itself is cut to half the descriptor's offset just before
//               the read, as another program would cut it. For open, read
//               and write also: "wait", the call waits for a signal (at most
//               10 seconds), then fails with EINTR, as a call that waits for
//               a slow file does when a signal arrives.
//   VARNHOLD_FAULT_TRACE  a file to which every counted call is appended as
//                         one line "op NAME", NAME the data file's name.

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

enum Op { kOpen, kRead, kWrite, kLseek, kFstat, kFtruncate, kClose, kConsole, kOpCount };
constexpr std::array<std::string_view, kOpCount> kOpNames = {
    "open", "read", "write", "lseek", "fstat", "ftruncate", "close", "console"};

constexpr std::array<std::string_view, 3> kDataFileNames = {"USERLOG.BBS", "UL_BLANK.DBF",
                                                            "USERLOG.DBF"};

constexpr int kEffectShort = -1;
constexpr int kEffectEnd = -2;
constexpr int kEffectCut = -3;
constexpr int kEffectWait = -4;
constexpr int kWaitLimitMs = 10000;

struct ErrnoName {
  std::string_view name;
  int value;
};
constexpr ErrnoName kErrnoNames[] = {
    {"ENOENT", ENOENT}, {"ENOTDIR", ENOTDIR}, {"EACCES", EACCES}, {"EPERM", EPERM},
    {"EMFILE", EMFILE}, {"ENFILE", ENFILE},   {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT},
    {"EFBIG", EFBIG},   {"EIO", EIO},         {"EBADF", EBADF},   {"EINVAL", EINVAL},
    {"EISDIR", EISDIR}, {"EROFS", EROFS},     {"EPIPE", EPIPE},   {"ENXIO", ENXIO},
    {"EINTR", EINTR},
};

struct Fault {
  Op op;
  long call;
  int effect;  // an errno value, or one of the kEffect... values
};

constexpr int kMaxFd = 1024;
constexpr off_t kNoLimit = -1;

struct State {
  bool ready = false;
  std::array<Fault, 4> faults{};
  int fault_count = 0;
  std::array<long, kOpCount> calls{};
  std::array<signed char, kMaxFd> data_file{};  // index into kDataFileNames + 1; 0: not a data file
  std::array<off_t, kMaxFd> end_at{};           // where "end" made the file end
  int trace_fd = -1;
};
State state;

template <typename F>
F Next(const char* symbol) {
  void* p = ::dlsym(RTLD_NEXT, symbol);
  if (p == nullptr) {
    static constexpr char kMessage[] = "fault shim: missing symbol\n";
    (void)::syscall(SYS_write, STDERR_FILENO, kMessage, sizeof(kMessage) - 1);
    ::_exit(125);
  }
  F f;
  std::memcpy(&f, &p, sizeof(f));
  return f;
}

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using LseekFn = off_t (*)(int, off_t, int);
using FstatFn = int (*)(int, struct stat*);
using FtruncateFn = int (*)(int, off_t);
using CloseFn = int (*)(int);

[[noreturn]] void BadPlan(const char* plan) {
  std::fprintf(stderr, "fault shim: cannot read VARNHOLD_FAULT=%s\n", plan);
  ::_exit(125);
}

bool ParseOp(std::string_view text, Op& op) {
  for (int i = 0; i < kOpCount; ++i) {
    if (kOpNames[static_cast<std::size_t>(i)] == text) {
      op = static_cast<Op>(i);
      return true;
    }
  }
  return false;
}

bool ParseEffect(std::string_view text, int& effect) {
  if (text == "short") {
    effect = kEffectShort;
    return true;
  }
  if (text == "end") {
    effect = kEffectEnd;
    return true;
  }
  if (text == "cut") {
    effect = kEffectCut;
    return true;
  }
  if (text == "wait") {
    effect = kEffectWait;
    return true;
  }
  for (const ErrnoName& e : kErrnoNames) {
    if (e.name == text) {
      effect = e.value;
      return true;
    }
  }
  return false;
}

void Start() {
  if (state.ready) return;
  state.ready = true;
  state.end_at.fill(kNoLimit);
  const char* plan = std::getenv("VARNHOLD_FAULT");
  std::string_view rest = plan != nullptr ? plan : "";
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const std::size_t c1 = item.find(':');
    const std::size_t c2 = item.find(':', c1 == std::string_view::npos ? c1 : c1 + 1);
    if (c1 == std::string_view::npos || c2 == std::string_view::npos ||
        state.fault_count == static_cast<int>(state.faults.size())) {
      BadPlan(plan);
    }
    Fault& fault = state.faults[static_cast<std::size_t>(state.fault_count++)];
    const std::string_view number = item.substr(c1 + 1, c2 - c1 - 1);
    fault.call = 0;
    for (char c : number) {
      if (c < '0' || c > '9') BadPlan(plan);
      fault.call = fault.call * 10 + (c - '0');
    }
    if (!ParseOp(item.substr(0, c1), fault.op) || !ParseEffect(item.substr(c2 + 1), fault.effect) ||
        number.empty()) {
      BadPlan(plan);
    }
    const bool moves_bytes = fault.op == kRead || fault.op == kWrite || fault.op == kConsole;
    const bool may_wait = fault.op == kOpen || fault.op == kRead || fault.op == kWrite;
    const bool allowed =
        fault.effect > 0 ||
        ((fault.effect == kEffectShort || fault.effect == kEffectEnd) && moves_bytes) ||
        (fault.effect == kEffectCut && fault.op == kRead) ||
        (fault.effect == kEffectWait && may_wait);
    if (!allowed) BadPlan(plan);
  }
  if (const char* trace = std::getenv("VARNHOLD_FAULT_TRACE")) {
    static const OpenFn real_open = Next<OpenFn>("open");
    state.trace_fd = real_open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
}

int DataFileIndex(const char* path) {
  if (path == nullptr) return 0;
  std::string_view name(path);
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  for (std::size_t i = 0; i < kDataFileNames.size(); ++i) {
    const std::string_view want = kDataFileNames[i];
    if (name.size() == want.size() && ::strncasecmp(name.data(), want.data(), want.size()) == 0) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool IsDataFile(int fd) {
  return fd >= 0 && fd < kMaxFd && state.data_file[static_cast<std::size_t>(fd)] != 0;
}

void Trace(Op op, int file_index) {
  if (state.trace_fd < 0) return;
  static const WriteFn real_write = Next<WriteFn>("write");
  char line[64];
  const int n =
      std::snprintf(line, sizeof(line), "%s %s\n", kOpNames[static_cast<std::size_t>(op)].data(),
                    kDataFileNames[static_cast<std::size_t>(file_index - 1)].data());
  if (n > 0) (void)real_write(state.trace_fd, line, static_cast<std::size_t>(n));
}

// Counts one call of op on data file file_index and returns the fault it
// meets, or nullptr.
const Fault* Count(Op op, int file_index) {
  Start();
  const long call = ++state.calls[op];
  if (op != kConsole) Trace(op, file_index);
  for (int i = 0; i < state.fault_count; ++i) {
    const Fault& fault = state.faults[static_cast<std::size_t>(i)];
    if (fault.op == op && fault.call == call) return &fault;
  }
  return nullptr;
}

off_t CurrentOffset(int fd) {
  static const LseekFn real_lseek = Next<LseekFn>("lseek");
  return real_lseek(fd, 0, SEEK_CUR);
}

int OpenTracked(const char* path, int result_of_real_open) {
  if (result_of_real_open >= 0 && result_of_real_open < kMaxFd) {
    const auto fd = static_cast<std::size_t>(result_of_real_open);
    state.data_file[fd] = static_cast<signed char>(DataFileIndex(path));
    state.end_at[fd] = kNoLimit;
  }
  return result_of_real_open;
}

// "wait": until a signal's handler has run, or the limit has passed.
int WaitForASignal() {
  (void)::poll(nullptr, 0, kWaitLimitMs);
  errno = EINTR;
  return -1;
}

// Moves bytes through transfer, honouring the fault met and an earlier "end".
template <typename Transfer>
ssize_t MoveBytes(int fd, std::size_t size, const Fault* fault, bool is_write, Transfer transfer) {
  if (fault != nullptr && fault->effect > 0) {
    errno = fault->effect;
    return -1;
  }
  if (fault != nullptr && fault->effect == kEffectWait) return WaitForASignal();
  if (fault != nullptr && fault->effect == kEffectCut) {
    // Through the file's name: the descriptor is open for reading only.
    char path[32];
    std::snprintf(path, sizeof(path), "/proc/self/fd/%d", fd);
    (void)::truncate(path, CurrentOffset(fd) / 2);
    fault = nullptr;  // the read itself is made as it stands
  }
  off_t& end_at = state.end_at[static_cast<std::size_t>(fd)];
  if (end_at != kNoLimit) {
    const off_t at = CurrentOffset(fd);
    const off_t room = at < end_at ? end_at - at : 0;
    if (static_cast<off_t>(size) > room) size = static_cast<std::size_t>(room);
    if (size == 0 && is_write) {
      errno = ENOSPC;
      return -1;
    }
  }
  if (fault != nullptr) size /= 2;
  const ssize_t n = transfer(size);
  if (fault != nullptr && fault->effect == kEffectEnd && n >= 0) end_at = CurrentOffset(fd);
  return n;
}

int FailedOpen(const Fault& fault) {
  if (fault.effect == kEffectWait) return WaitForASignal();
  errno = fault.effect;
  return -1;
}

int OpenCommon(const char* path, int flags, mode_t mode, OpenFn real_open) {
  const int index = DataFileIndex(path);
  if (index == 0) return real_open(path, flags, mode);
  if (const Fault* fault = Count(kOpen, index)) return FailedOpen(*fault);
  return OpenTracked(path, real_open(path, flags, mode));
}

int OpenatCommon(int dir_fd, const char* path, int flags, mode_t mode, OpenatFn real_openat) {
  const int index = DataFileIndex(path);
  if (index == 0) return real_openat(dir_fd, path, flags, mode);
  if (const Fault* fault = Count(kOpen, index)) return FailedOpen(*fault);
  return OpenTracked(path, real_openat(dir_fd, path, flags, mode));
}

mode_t ModeArgument(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(args, unsigned))
             : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static const OpenFn real = Next<OpenFn>("open");
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenCommon(path, flags, mode, real);
}

int open64(const char* path, int flags, ...) {
  static const OpenFn real = Next<OpenFn>("open64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenCommon(path, flags, mode, real);
}

int openat(int dir_fd, const char* path, int flags, ...) {
  static const OpenatFn real = Next<OpenatFn>("openat");
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenatCommon(dir_fd, path, flags, mode, real);
}

int openat64(int dir_fd, const char* path, int flags, ...) {
  static const OpenatFn real = Next<OpenatFn>("openat64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenatCommon(dir_fd, path, flags, mode, real);
}

ssize_t read(int fd, void* buffer, size_t size) {
  static const ReadFn real = Next<ReadFn>("read");
  if (!IsDataFile(fd)) return real(fd, buffer, size);
  const Fault* fault = Count(kRead, state.data_file[static_cast<std::size_t>(fd)]);
  return MoveBytes(fd, size, fault, false, [&](std::size_t n) { return real(fd, buffer, n); });
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static const WriteFn real = Next<WriteFn>("write");
  if (fd == STDOUT_FILENO) {
    const Fault* fault = Count(kConsole, 0);
    if (fault == nullptr) return real(fd, buffer, size);
    if (fault->effect > 0) {
      errno = fault->effect;
      return -1;
    }
    return real(fd, buffer, size / 2);
  }
  if (!IsDataFile(fd)) return real(fd, buffer, size);
  const Fault* fault = Count(kWrite, state.data_file[static_cast<std::size_t>(fd)]);
  return MoveBytes(fd, size, fault, true, [&](std::size_t n) { return real(fd, buffer, n); });
}

off_t lseek(int fd, off_t offset, int whence) noexcept {
  static const LseekFn real = Next<LseekFn>("lseek");
  if (!IsDataFile(fd)) return real(fd, offset, whence);
  if (const Fault* fault = Count(kLseek, state.data_file[static_cast<std::size_t>(fd)])) {
    errno = fault->effect;
    return -1;
  }
  return real(fd, offset, whence);
}

off64_t lseek64(int fd, off64_t offset, int whence) noexcept {
  return lseek(fd, static_cast<off_t>(offset), whence);
}

int fstat(int fd, struct stat* st) noexcept {
  static const FstatFn real = Next<FstatFn>("fstat");
  if (!IsDataFile(fd)) return real(fd, st);
  if (const Fault* fault = Count(kFstat, state.data_file[static_cast<std::size_t>(fd)])) {
    errno = fault->effect;
    return -1;
  }
  const int rc = real(fd, st);
  const off_t end_at = state.end_at[static_cast<std::size_t>(fd)];
  if (rc == 0 && end_at != kNoLimit && st->st_size > end_at) st->st_size = end_at;
  return rc;
}

// On 64-bit Linux struct stat64 and struct stat are the same layout.
int fstat64(int fd, struct stat64* st) noexcept {
  static_assert(sizeof(struct stat64) == sizeof(struct stat));
  struct stat plain;
  const int rc = fstat(fd, &plain);
  if (rc == 0) std::memcpy(st, &plain, sizeof(plain));
  return rc;
}

int ftruncate(int fd, off_t length) noexcept {
  static const FtruncateFn real = Next<FtruncateFn>("ftruncate");
  if (!IsDataFile(fd)) return real(fd, length);
  if (const Fault* fault = Count(kFtruncate, state.data_file[static_cast<std::size_t>(fd)])) {
    errno = fault->effect;
    return -1;
  }
  return real(fd, length);
}

int ftruncate64(int fd, off64_t length) noexcept {
  return ftruncate(fd, static_cast<off_t>(length));
}

int close(int fd) {
  static const CloseFn real = Next<CloseFn>("close");
  if (!IsDataFile(fd)) return real(fd);
  const Fault* fault = Count(kClose, state.data_file[static_cast<std::size_t>(fd)]);
  state.data_file[static_cast<std::size_t>(fd)] = 0;
  const int rc = real(fd);
  if (fault == nullptr) return rc;
  errno = fault->effect;
  return -1;
}

}  // extern "C"

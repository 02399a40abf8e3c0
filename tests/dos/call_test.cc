// CALLTEST.COM: the DOS foundation's calls under DOSBox, one group of them
// per first argument, each printing what it found for the test to compare:
//   FILES     create, write, seek, read, cut and close a file; the failures
//             of a missing file and path, a read-only file and a directory
//   READONLY  opens, creates and attributes on a read-only drive
//   FIND      the directory search for a file, a directory, a missing name
//   DEVICES   the device bits and job file table entries of handles 0 to 2
//   ENV NAME  the value of an environment variable, and the program's path
//   TAIL ...  the command tail and the arguments split from it
//   ECHO      standard input, up to 200 bytes, between brackets
//   EXIT N T  T on standard error and exit code N
//   MATH      the 64-bit divisions against values worked out by hand
//   MEMORY    the memory and string routines, overlapping moves included
//   NAMES     files created under names that the host holds in lower case
//             or as a long name, and under a new name in mixed case
//   FULL      a file written in blocks of 4 KB until the disk is full
//   CRITICAL  with the critical error handler installed: a file created on
//             the current drive (a read-only one), then INT 24h raised by
//             hand as DOS raises it, once with "fail" allowed and once not
//   BLOCK     the size of the program's memory block, in paragraphs
// The exit code is 0, or 1 for an unknown group.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/interrupt_handlers.h"
#include "platform/dos/program_segment.h"
#include "test_output.h"

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

void PrintError(std::string_view label, std::uint16_t error) {
  PrintValue(label, static_cast<std::int32_t>(error));
}

template <typename T>
void PrintOutcome(std::string_view label, const DosResult<T>& result) {
  Print(label);
  if (result.ok()) {
    Print(": ");
    PrintNumber(static_cast<std::int32_t>(result.value));
    PrintLine();
  } else {
    Print(": error ");
    PrintNumber(result.error);
    PrintLine();
  }
}

void Files() {
  const auto created = DosCreate("T.DAT", 0);
  PrintError("create", created.error);
  const std::uint16_t h = created.value;
  PrintOutcome("write 10", DosWrite(h, "0123456789", 10));
  PrintOutcome("seek start 4", DosSeek(h, 4, SeekOrigin::kStart));
  char buffer[16] = {};
  const auto read = DosRead(h, buffer, 3);
  PrintOutcome("read 3", read);
  PrintText("bytes", {buffer, read.value});
  PrintOutcome("seek current -2", DosSeek(h, -2, SeekOrigin::kCurrent));
  PrintOutcome("seek end 0", DosSeek(h, 0, SeekOrigin::kEnd));
  PrintOutcome("seek start 6", DosSeek(h, 6, SeekOrigin::kStart));
  PrintError("truncate", DosTruncateAtPosition(h));
  PrintOutcome("size after truncate", DosSeek(h, 0, SeekOrigin::kEnd));
  PrintOutcome("seek past end 70000", DosSeek(h, 70000, SeekOrigin::kStart));
  PrintOutcome("write 1 there", DosWrite(h, "Z", 1));
  PrintOutcome("size after extending", DosSeek(h, 0, SeekOrigin::kEnd));
  PrintOutcome("seek start 6 again", DosSeek(h, 6, SeekOrigin::kStart));
  PrintError("truncate again", DosTruncateAtPosition(h));
  PrintError("close", DosClose(h));
  PrintError("close again", DosClose(h));

  const auto reading = DosOpen("t.dat", kOpenRead | kShareDenyNone);
  PrintError("open read-only, lower-case name", reading.error);
  const auto whole = DosRead(reading.value, buffer, sizeof(buffer));
  PrintOutcome("read 16", whole);
  PrintText("bytes", {buffer, whole.value});
  PrintOutcome("read at end", DosRead(reading.value, buffer, sizeof(buffer)));
  PrintOutcome("write to read-only handle", DosWrite(reading.value, "x", 1));
  PrintError("close", DosClose(reading.value));

  PrintOutcome("open missing file", DosOpen("NONE.DAT", kOpenReadWrite));
  PrintOutcome("open in missing directory", DosOpen("NODIR\\T.DAT", kOpenReadWrite));
  PrintOutcome("open directory", DosOpen("SUBDIR", kOpenReadWrite));
  PrintOutcome("open directory read-only", DosOpen("SUBDIR", kOpenRead));
  PrintOutcome("create over directory", DosCreate("SUBDIR", 0));
  PrintOutcome("create in missing directory", DosCreate("NODIR\\T.DAT", 0));

  PrintOutcome("attributes of T.DAT", DosGetAttributes("T.DAT"));
  PrintOutcome("attributes of SUBDIR", DosGetAttributes("SUBDIR"));
  PrintOutcome("attributes of missing", DosGetAttributes("NONE.DAT"));
}

void ReadOnly() {
  PrintOutcome("open for reading and writing", DosOpen("FILE.TXT", kOpenReadWrite));
  const auto reading = DosOpen("FILE.TXT", kOpenRead);
  PrintError("open for reading", reading.error);
  PrintOutcome("write", DosWrite(reading.value, "x", 1));
  DosClose(reading.value);
  PrintOutcome("create over it", DosCreate("FILE.TXT", 0));
  PrintOutcome("create a new file", DosCreate("NEW.DAT", 0));
  PrintError("set read-only", DosSetAttributes("FILE.TXT", kAttributeReadOnly));
  PrintOutcome("attributes", DosGetAttributes("FILE.TXT"));
}

void Find(std::string_view label, const char* pattern, std::uint16_t attributes) {
  DosFindData found;
  const std::uint16_t error = DosFindFirst(found, pattern, attributes);
  Print(label);
  if (error != 0) {
    Print(": error ");
    PrintNumber(error);
    PrintLine();
    return;
  }
  Print(": ");
  Print(found.name());
  Print(" attributes ");
  PrintHexWord(found.attributes());
  // A directory's size is the host's, which differs between file systems.
  if ((found.attributes() & kAttributeDirectory) == 0) {
    Print(" size ");
    PrintNumber(static_cast<std::int32_t>(found.size()));
  }
  PrintLine();
}

void FindEntries() {
  Find("file", "FILE.TXT", kAttributeAnyEntry);
  Find("file, lower-case pattern", "file.txt", kAttributeAnyEntry);
  Find("file, no attributes asked", "FILE.TXT", 0);
  Find("directory", "SUBDIR", kAttributeAnyEntry);
  Find("directory, not asked for", "SUBDIR", 0);
  Find("missing", "NONE.DAT", kAttributeAnyEntry);
  Find("in missing directory", "NODIR\\NONE.DAT", kAttributeAnyEntry);
  Find("wildcard", "*.TXT", kAttributeAnyEntry);
  Find("host name in lower case", "LOWER.TXT", kAttributeAnyEntry);
  Find("host long name", "LONGNA~1.TXT", kAttributeAnyEntry);
}

void Devices() {
  for (std::uint16_t handle = 0; handle < 3; ++handle) {
    const auto info = DosDeviceInformation(handle);
    Print("handle ");
    PrintNumber(handle);
    if (!info.ok()) {
      Print(": error ");
      PrintNumber(info.error);
      PrintLine();
      continue;
    }
    const bool device = (info.value & kDeviceIsCharacterDevice) != 0;
    Print(device ? ": device" : ": file");
    if (device && (info.value & kDeviceIsConsoleInput) != 0) Print(", console input");
    if (device && (info.value & kDeviceIsConsoleOutput) != 0) Print(", console output");
    PrintLine();
  }
  PrintValue("handles 1 and 2 one open file", JobFileTableEntry(1) == JobFileTableEntry(2));
  PrintValue("handle 19 open", JobFileTableEntry(19) != 0xFF);
  PrintValue("handle 300 open", JobFileTableEntry(300) != 0xFF);
  const auto ready = DosInputReady(kStandardInput);
  PrintValue("standard input ready", ready.ok() && ready.value);
  // Handle 2 made a copy of handle 1: one open file. The copy of the
  // original handle 2 is kept to give it back.
  const auto saved = DosDuplicateHandle(kStandardError);
  PrintError("force handle 2 onto 1", DosForceDuplicateHandle(kStandardOutput, kStandardError));
  PrintValue("handles 1 and 2 one open file", JobFileTableEntry(1) == JobFileTableEntry(2));
  DosForceDuplicateHandle(saved.value, kStandardError);
  DosClose(saved.value);
  PrintValue("given back", JobFileTableEntry(1) == JobFileTableEntry(2));
}

void Echo() {
  char buffer[200];
  const auto read = DosRead(kStandardInput, buffer, sizeof(buffer));
  PrintOutcome("read", read);
  PrintText("input", {buffer, read.value});
}

int Exit(const char* code, const char* text) {
  DosWrite(kStandardError, text, static_cast<std::uint16_t>(std::strlen(text)));
  DosWrite(kStandardError, "\r\n", 2);
  PrintLine("exiting");
  int n = 0;
  while (*code >= '0' && *code <= '9') n = n * 10 + (*code++ - '0');
  return n;
}

void Environment(const char* name) {
  char value[128];
  const int length = FindEnvironmentVariable(name, value, sizeof(value));
  PrintValue("length", length);
  PrintText("value", value);
  char small[4];
  PrintValue("length cut", FindEnvironmentVariable(name, small, sizeof(small)));
  PrintText("value cut", small);
  char path[128];
  FindProgramPath(path, sizeof(path));
  PrintText("program", path);
}

void Tail(int argc, char** argv) {
  PrintText("tail", CommandTail());
  PrintValue("argc", argc);
  for (int i = 1; i < argc; ++i) PrintText("arg", argv[i]);
}

// The operands are read through volatile variables, so that the compiler
// calls the division routines instead of working the results out itself.
template <typename T>
T Opaque(T value) {
  volatile T v = value;
  return v;
}

void Math() {
  using U = std::uint64_t;
  using S = std::int64_t;
  // 10^12 = 7 * 142857142857 + 1.
  Expect("u 10^12 / 7", Opaque<U>(1000000000000) / Opaque<U>(7), 142857142857);
  Expect("u 10^12 % 7", Opaque<U>(1000000000000) % Opaque<U>(7), 1);
  // 2^64 - 1 = (2^32 + 1)(2^32 - 1): a divisor of 33 bits.
  Expect("u max / 2^32", Opaque<U>(~U{0}) / Opaque<U>(U{1} << 32), 0xFFFFFFFF);
  Expect("u max % 2^32", Opaque<U>(~U{0}) % Opaque<U>(U{1} << 32), 0xFFFFFFFF);
  Expect("u max / (2^32 + 1)", Opaque<U>(~U{0}) / Opaque<U>(0x100000001), 0xFFFFFFFF);
  Expect("u max % (2^32 + 1)", Opaque<U>(~U{0}) % Opaque<U>(0x100000001), 0);
  Expect("u max / max", Opaque<U>(~U{0}) / Opaque<U>(~U{0}), 1);
  // 0x1234567812345678 = 0x12345678 * 0x100000001, and the rest is left.
  Expect("u 0x123456789ABCDEF0 / (2^32 + 1)",
         Opaque<U>(0x123456789ABCDEF0) / Opaque<U>(0x100000001), 0x12345678);
  Expect("u 0x123456789ABCDEF0 % (2^32 + 1)",
         Opaque<U>(0x123456789ABCDEF0) % Opaque<U>(0x100000001), 0x88888878);
  Expect("u 5 / 2^32", Opaque<U>(5) / Opaque<U>(U{1} << 32), 0);
  Expect("u 5 % 2^32", Opaque<U>(5) % Opaque<U>(U{1} << 32), 5);
  // 2^63 / 3 = 3074457345618258602, 2^63 = 3 * that + 2.
  Expect("u 2^63 / 3", Opaque<U>(U{1} << 63) / Opaque<U>(3), 3074457345618258602);
  Expect("u 2^63 % 3", Opaque<U>(U{1} << 63) % Opaque<U>(3), 2);
  Expect("s -10^12 / 7", static_cast<U>(Opaque<S>(-1000000000000) / Opaque<S>(7)),
         static_cast<U>(S{-142857142857}));
  Expect("s -10^12 % 7", static_cast<U>(Opaque<S>(-1000000000000) % Opaque<S>(7)),
         static_cast<U>(S{-1}));
  Expect("s 10^12 / -7", static_cast<U>(Opaque<S>(1000000000000) / Opaque<S>(-7)),
         static_cast<U>(S{-142857142857}));
  Expect("s 10^12 % -7", static_cast<U>(Opaque<S>(1000000000000) % Opaque<S>(-7)), 1);
  Expect("s -9 / -4", static_cast<U>(Opaque<S>(-9) / Opaque<S>(-4)), 2);
  Expect("s -9 % -4", static_cast<U>(Opaque<S>(-9) % Opaque<S>(-4)), static_cast<U>(S{-1}));
  Expect("s min / 2", static_cast<U>(Opaque<S>(INT64_MIN) / Opaque<S>(2)),
         static_cast<U>(S{-4611686018427387904}));
  Expect("s 7 / -3 * 10^12", static_cast<U>(Opaque<S>(7) / Opaque<S>(-3000000000000)), 0);
  Expect("s 7 % -3 * 10^12", static_cast<U>(Opaque<S>(7) % Opaque<S>(-3000000000000)), 7);
  // A quotient and its remainder from one call.
  const U n = Opaque<U>(123456789012345), d = Opaque<U>(1000);
  const U q = n / d, r = n % d;
  Expect("u 123456789012345 / 1000", q, 123456789012);
  Expect("u 123456789012345 % 1000", r, 345);
  const S sn = Opaque<S>(-123456789012345), sd = Opaque<S>(1000);
  const S sq = sn / sd, sr = sn % sd;
  Expect("s -123456789012345 / 1000", static_cast<U>(sq), static_cast<U>(S{-123456789012}));
  Expect("s -123456789012345 % 1000", static_cast<U>(sr), static_cast<U>(S{-345}));
}

void Memory() {
  const std::size_t five = Opaque<std::size_t>(5);
  char up[] = "0123456789";
  std::memmove(up + 2, up, five);
  PrintText("move up by 2, overlapping", up);
  char down[] = "0123456789";
  std::memmove(down, down + 3, five);
  PrintText("move down by 3, overlapping", down);
  char apart[] = "0123456789";
  std::memmove(apart + 6, apart, Opaque<std::size_t>(4));
  PrintText("move up, apart", apart);
  char copy[] = "..........";
  std::memcpy(copy + 1, "abcdefgh", Opaque<std::size_t>(8));
  PrintText("copy", copy);
  std::memset(copy + 2, Opaque('#'), Opaque<std::size_t>(3));
  PrintText("fill", copy);
  PrintValue("compare equal", std::memcmp("abcd", "abcd", Opaque<std::size_t>(4)));
  PrintValue("compare less", std::memcmp("abcd", "abd", Opaque<std::size_t>(3)));
  PrintValue("compare more, high byte", std::memcmp("\xFF", "a", Opaque<std::size_t>(1)));
  PrintValue("compare none", std::memcmp("a", "b", Opaque<std::size_t>(0)));
  const char* text = Opaque<const char*>("hello, world");
  PrintValue("length", static_cast<std::int32_t>(std::strlen(text)));
  PrintValue("length of empty", static_cast<std::int32_t>(std::strlen(Opaque<const char*>(""))));
  const void* comma = std::memchr(text, Opaque(','), Opaque<std::size_t>(12));
  PrintValue("find comma", static_cast<std::int32_t>(static_cast<const char*>(comma) - text));
  PrintValue("find beyond the length",
             std::memchr(text, Opaque('w'), Opaque<std::size_t>(7)) == nullptr);
}

void Names() {
  const char* const kNames[] = {"LOWER.TXT", "LONGNA~1.TXT", "MixCase.Dat"};
  for (const char* name : kNames) {
    const auto file = DosCreate(name, 0);
    Print(name);
    PrintError(" create", file.error);
    if (!file.ok()) continue;
    DosWrite(file.value, "new", 3);
    DosClose(file.value);
  }
  Find("new file", "MIXCASE.DAT", kAttributeAnyEntry);
}

void Full() {
  const auto file = DosCreate("FULL.DAT", 0);
  PrintError("create", file.error);
  static char block[4096];
  std::int32_t total = 0;
  for (;;) {
    const auto written = DosWrite(file.value, block, sizeof(block));
    if (!written.ok()) {
      PrintError("write error", written.error);
      break;
    }
    total += written.value;
    if (written.value < sizeof(block)) {
      PrintValue("last write", written.value);
      break;
    }
  }
  PrintValue("whole blocks of 4 KB", total / 4096);
  PrintValue("size", static_cast<std::int32_t>(DosSeek(file.value, 0, SeekOrigin::kEnd).value));
  PrintError("close", DosClose(file.value));
}

// INT 24h as DOS raises it: AH the kind of error and the answers allowed,
// DI's low byte the device's error number; the answer comes back in AL.
std::uint8_t RaiseCriticalError(std::uint8_t ah, std::uint16_t di) {
  std::uint16_t ax = static_cast<std::uint16_t>(ah << 8);
  asm volatile("int $0x24" : "+a"(ax) : "D"(di) : "memory");
  return static_cast<std::uint8_t>(ax);
}

void Critical() {
  InstallInterruptHandlers();
  const auto created = DosCreate("NEW.DAT", 0);
  PrintOutcome("create", created);
  if (created.ok()) {
    PrintOutcome("write", DosWrite(created.value, "x", 1));
    PrintError("close", DosClose(created.value));
  }
  const CriticalError critical = LastCriticalError();
  PrintValue("critical error", critical.happened);
  PrintValue("device error", critical.device_error);
  // A write of a write-protected disk (0), fail allowed (bit 3), retry and
  // ignore too (bits 4 and 5).
  PrintValue("answer, fail allowed", RaiseCriticalError(0x39, 0x0000));
  PrintValue("critical error", LastCriticalError().happened);
  PrintValue("device error", LastCriticalError().device_error);
  ClearCriticalError();
  PrintValue("cleared", LastCriticalError().happened);
  // A drive not ready (2), on reading (bit 0 clear), ignore allowed only.
  PrintValue("answer, fail not allowed", RaiseCriticalError(0x20, 0xAB02));
  PrintValue("device error", LastCriticalError().device_error);
  // The fail bit alone decides: fail and ignore allowed, retry not, on a
  // write fault (0Ah); then retry and ignore allowed, fail not.
  PrintValue("answer, fail allowed, retry not", RaiseCriticalError(0x29, 0x000A));
  PrintValue("answer, retry allowed, fail not", RaiseCriticalError(0x31, 0x000A));
  RestoreInterruptVectors();
  const FarPointer restored = DosGetVector(0x24);
  PrintValue("vector given back", restored.segment != OwnSegment());
}

// From the prefix's segment to the first segment beyond the block (the
// prefix's word at offset 2).
void Block() { PrintValue("memory block in paragraphs", MemoryEndSegment() - OwnSegment()); }

bool Is(const char* arg, std::string_view name) { return name == arg; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const char* group = argv[1];
  if (Is(group, "FILES")) {
    Files();
  } else if (Is(group, "READONLY")) {
    ReadOnly();
  } else if (Is(group, "FIND")) {
    FindEntries();
  } else if (Is(group, "DEVICES")) {
    Devices();
  } else if (Is(group, "ENV") && argc > 2) {
    Environment(argv[2]);
  } else if (Is(group, "TAIL")) {
    Tail(argc, argv);
  } else if (Is(group, "ECHO")) {
    Echo();
  } else if (Is(group, "EXIT") && argc > 3) {
    return Exit(argv[2], argv[3]);
  } else if (Is(group, "MATH")) {
    Math();
  } else if (Is(group, "MEMORY")) {
    Memory();
  } else if (Is(group, "NAMES")) {
    Names();
  } else if (Is(group, "FULL")) {
    Full();
  } else if (Is(group, "CRITICAL")) {
    Critical();
  } else if (Is(group, "BLOCK")) {
    Block();
  } else {
    return 1;
  }
  return 0;
}

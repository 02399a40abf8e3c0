// FLOOR.COM: the least work a conversion can do on DOS, timed under DOSBox
// beside VARNHOLD.COM by make bench-dos (bench/dos/dosbox_bench.py).
//
//   FLOOR INPUT OUTPUT
//
// It creates OUTPUT (or cuts it to 0 bytes) and writes the 3969 bytes of a
// header with one write; then, for each whole 512-byte record of INPUT, it
// reads the record, writes 836 bytes, and writes the progress field to
// standard output: the count in 8 columns and 8 backspaces, 16 bytes, as
// the conversion draws it. One DOS call each, as the conversion's file
// actions and screen must have. No keys, no decoding, no encoding: the
// count is kept as its digits. Exit code 0, or 1 with a line on standard
// error when a call fails.

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_calls.h"

namespace {

using namespace varnhold::dos;

constexpr std::uint16_t kHeaderLength = 3969;
constexpr std::uint16_t kInRecord = 512;
constexpr std::uint16_t kOutRecord = 836;
constexpr std::uint16_t kProgressWidth = 8;

char buffer[kHeaderLength];

// The count's digits, blanks after them, then the backspaces.
char progress[2 * kProgressWidth] = {'0',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                                     '\b', '\b', '\b', '\b', '\b', '\b', '\b', '\b'};
std::uint16_t digits = 1;

// Adds 1 to the count's digits.
void CountOne() {
  for (std::uint16_t i = digits; i-- > 0;) {
    if (progress[i] != '9') {
      ++progress[i];
      return;
    }
    progress[i] = '0';
  }
  for (std::uint16_t i = digits; i > 0; --i) progress[i] = progress[i - 1];
  progress[0] = '1';
  ++digits;
}

[[noreturn]] void Fail(std::string_view what) {
  DosWrite(kStandardError, "FLOOR: ", 7);
  DosWrite(kStandardError, what.data(), static_cast<std::uint16_t>(what.size()));
  DosWrite(kStandardError, " failed\r\n", 9);
  DosExit(1);
}

void WriteExactly(std::uint16_t handle, const void* bytes, std::uint16_t count) {
  const auto written = DosWrite(handle, bytes, count);
  if (!written.ok() || written.value != count) Fail("write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    DosWrite(kStandardError, "usage: FLOOR INPUT OUTPUT\r\n", 27);
    return 2;
  }
  const auto in = DosOpen(argv[1], kOpenRead);
  if (!in.ok()) Fail("open");
  const auto size = DosSeek(in.value, 0, SeekOrigin::kEnd);
  if (!size.ok() || !DosSeek(in.value, 0, SeekOrigin::kStart).ok()) Fail("seek");
  const std::uint32_t records = size.value / kInRecord;
  const auto out = DosCreate(argv[2], 0);
  if (!out.ok()) Fail("create");

  WriteExactly(out.value, buffer, kHeaderLength);
  for (std::uint32_t i = 0; i < records; ++i) {
    const auto read = DosRead(in.value, buffer, kInRecord);
    if (!read.ok() || read.value != kInRecord) Fail("read");
    WriteExactly(out.value, buffer, kOutRecord);
    CountOne();
    WriteExactly(kStandardOutput, progress, sizeof(progress));
  }
  if (DosClose(out.value) != 0 || DosClose(in.value) != 0) Fail("close");
  return 0;
}

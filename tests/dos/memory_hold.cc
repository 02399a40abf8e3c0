// HOLDMEM.COM: runs one DOS program with a memory block of an exact size,
// as on a PC whose resident programs and drivers hold the rest:
//   HOLDMEM PARAGRAPHS PROGRAM[ ARGUMENTS]
// PARAGRAPHS (decimal, 16 bytes each) is the size of the block that DOS
// gives the program, its prefix included: 4096 is the whole 64 KB segment
// of a .COM. The helper holds all other free memory but a small hole below
// the block, which takes the copy of the environment that DOS makes for the
// program (the first free block that fits); DOS loads a .COM into the
// largest free block, which is then the one left. It gives the memory back
// after the program has ended; its exit code is the program's, 254 when the
// memory cannot be arranged so, or 255 when DOS could not run the program.

#include <cstdint>
#include <string_view>

#include "child_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/program_segment.h"

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

// The hole for the environment's copy: 1 KB, more than the runners' own
// environment and the program's path take.
constexpr std::uint16_t kEnvironmentHole = 64;

struct Allocation {
  std::uint16_t error;
  std::uint16_t segment;  // the block, or the largest free size on error 8
};

// 48h: a block of paragraphs.
Allocation Allocate(std::uint16_t paragraphs) {
  std::uint16_t ax = 0x4800;
  std::uint16_t bx = paragraphs;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "+b"(bx), "=@ccc"(failed) : : "memory");
  return failed ? Allocation{ax, bx} : Allocation{0, ax};
}

// 49h: the block at segment given back.
void Free(std::uint16_t segment) {
  std::uint16_t ax = 0x4900;
  asm volatile("pushl %%es\n\tmovw %w1, %%es\n\tint $0x21\n\tpopl %%es"
               : "+a"(ax)
               : "r"(segment)
               : "memory");
}

bool ParseNumber(const char* text, std::uint16_t& value) {
  std::uint32_t n = 0;
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
    n = n * 10 + static_cast<std::uint32_t>(*text - '0');
    if (n > 0xFFFF) return false;
  }
  value = static_cast<std::uint16_t>(n);
  return true;
}

char size_text[8];
char program[80];

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  std::uint16_t wanted = 0;
  if (!words.Next(size_text, sizeof(size_text)) || !ParseNumber(size_text, wanted) ||
      !words.Next(program, sizeof(program))) {
    DosWrite(kStandardError, "usage: HOLDMEM PARAGRAPHS PROGRAM [ARGS]\r\n", 42);
    return 255;
  }
  KeepOwnSegmentOnly();
  // The largest free block L becomes the hole, a block held and the
  // program's block, each behind a control block of one paragraph:
  // L = hole + 1 + held + 1 + wanted.
  const std::uint16_t largest = Allocate(0xFFFF).segment;
  if (largest < kEnvironmentHole + 2 + wanted + 1) return 254;
  const Allocation hole = Allocate(kEnvironmentHole);
  const Allocation held =
      Allocate(static_cast<std::uint16_t>(largest - kEnvironmentHole - 2 - wanted));
  if (hole.error != 0 || held.error != 0) return 254;
  Free(hole.segment);
  const std::uint16_t error = RunChild(program, words.rest());
  Free(held.segment);
  return error != 0 ? 255 : LastChildEnd().code;
}

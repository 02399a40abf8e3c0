// The harness's helpers that run another program.

#include "child_program.h"

#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"

extern "C" {
// The stack pointer across EXEC, which leaves no register but CS:IP safe.
std::uint32_t varnhold_exec_saved_esp;
}

namespace varnhold::dos::testing {
namespace {

// DOS's EXEC parameter block: the environment (0: a copy of this one), the
// command tail and the two file control blocks, as far pointers.
struct ExecBlock {
  std::uint16_t environment;
  std::uint16_t tail_offset, tail_segment;
  std::uint16_t fcb1_offset, fcb1_segment;
  std::uint16_t fcb2_offset, fcb2_segment;
};

// The child's command tail: its length, the text and a CR.
char child_tail[128];
ExecBlock block;

// Every register but CS:IP may come back changed: the stack pointer is kept
// through CS, the segment registers are CS again, and EBP is saved on the
// stack. The block is in the program's segment, as ES is.
std::uint16_t Execute(const char* program, const void* exec_block) {
  std::uint16_t ax = 0x4B00;
  bool failed;
  asm volatile(
      "pushl %%ebp\n\t"
      "movl %%esp, %%cs:varnhold_exec_saved_esp\n\t"
      "int $0x21\n\t"
      "movw %%cs, %%bx\n\t"
      "movw %%bx, %%ss\n\t"
      "movl %%cs:varnhold_exec_saved_esp, %%esp\n\t"
      "movw %%bx, %%ds\n\t"
      "movw %%bx, %%es\n\t"
      "popl %%ebp"
      : "+a"(ax), "=@ccc"(failed), "+d"(program), "+b"(exec_block)
      :
      : "ecx", "esi", "edi", "memory");
  return failed ? ax : 0;
}

}  // namespace

bool TailReader::Next(char* word, std::size_t capacity) {
  while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
  if (rest_.empty()) return false;
  std::size_t n = 0;
  while (!rest_.empty() && rest_.front() != ' ' && rest_.front() != '\t') {
    if (n + 1 < capacity) word[n++] = rest_.front();
    rest_.remove_prefix(1);
  }
  word[n] = '\0';
  return true;
}

std::uint16_t ResizeOwnMemory(std::uint16_t paragraphs) {
  std::uint16_t ax = 0x4A00;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(paragraphs) : "memory");
  return failed ? ax : 0;
}

void KeepOwnSegmentOnly() { ResizeOwnMemory(0x1000); }

std::uint16_t RunChild(const char* program, std::string_view tail) {
  const std::size_t length = tail.size() < 126 ? tail.size() : 126;
  child_tail[0] = static_cast<char>(length);
  for (std::size_t i = 0; i < length; ++i) child_tail[1 + i] = tail[i];
  child_tail[1 + length] = '\r';
  const std::uint16_t segment = OwnSegment();
  block = {0,       static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(child_tail)),
           segment, 0x5C,
           segment, 0x6C,
           segment};
  return Execute(program, &block);
}

ChildEnd LastChildEnd() {
  std::uint16_t ax = 0x4D00;
  asm volatile("int $0x21" : "+a"(ax));
  return {static_cast<std::uint8_t>(ax), static_cast<std::uint8_t>(ax >> 8)};
}

bool WriteWholeFile(const char* name, std::string_view text) {
  const auto file = DosCreate(name, 0);
  if (!file.ok()) return false;
  const auto written = DosWrite(file.value, text.data(), static_cast<std::uint16_t>(text.size()));
  const bool closed = DosClose(file.value) == 0;
  return written.ok() && written.value == text.size() && closed;
}

}  // namespace varnhold::dos::testing

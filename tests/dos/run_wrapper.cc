// RUNWRAP.COM: runs one DOS program for the DOSBox runner with its standard
// error in a file and its exit code written down, which DOS's shell cannot
// do by itself (it redirects handles 0 and 1 only):
//   RUNWRAP [/V:M.N] ERRFILE CODEFILE PROGRAM[ ARGUMENTS]
// With /V:M.N, DOS's version call (INT 21h function 30h) answers M.N while
// the program runs, as SETVER makes DOS answer: an INT 21h handler of the
// wrapper's own answers it and hands every other call on to DOS's.
// ERRFILE is created and put on handle 2 ("-" leaves handle 2 as it is);
// the wrapper gives back the memory it does not use, so that the program
// can be loaded, runs PROGRAM (a full path with .COM or .EXE) with the rest
// of the command tail as its own, exactly as typed, and writes into
// CODEFILE the program's exit code and how it ended (0 normally, 1 Ctrl-C,
// 2 critical error, 3 resident), as "CODE HOW" and CR LF, or "exec ERROR"
// when DOS could not run it. The wrapper's own exit code is the program's,
// or 255 after a failed run.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"

extern "C" {
// The stack pointer across EXEC, which leaves no register but CS:IP safe.
std::uint32_t varnhold_exec_saved_esp;
void varnhold_wrapper_ignore_ctrl_c();
// The version that function 30h answers (AL the major number, AH the
// minor), and DOS's own INT 21h handler (offset, segment), for the handler
// below.
std::uint16_t varnhold_wrapper_version;
std::uint16_t varnhold_wrapper_dos[2];
void varnhold_wrapper_version_call();
}

// The wrapper's own Ctrl-C (INT 23h): ignored, so that a break that the
// program under test left pending (the BIOS's break flag after Ctrl-Break)
// cannot end the wrapper before it has written the exit code down. DOS
// gives the program this vector at EXEC and puts it back after.
asm(R"(
        .text
        .globl varnhold_wrapper_ignore_ctrl_c
varnhold_wrapper_ignore_ctrl_c:
        iretw

        .globl varnhold_wrapper_version_call
varnhold_wrapper_version_call:
        cmpb $0x30, %ah
        je 1f
        ljmpw *%cs:varnhold_wrapper_dos
1:      movw %cs:varnhold_wrapper_version, %ax
        xorw %bx, %bx
        xorw %cx, %cx
        iretw
)");

namespace {

using namespace varnhold::dos;

// The words of a command tail, one at a time, with what is left after each.
class TailReader {
 public:
  explicit TailReader(std::string_view tail) : rest_(tail) {}

  // The next word copied into word with a NUL after it (cut to capacity - 1).
  bool Next(char* word, std::size_t capacity) {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
      rest_.remove_prefix(1);
    if (rest_.empty()) return false;
    std::size_t n = 0;
    while (!rest_.empty() && rest_.front() != ' ' && rest_.front() != '\t') {
      if (n + 1 < capacity) word[n++] = rest_.front();
      rest_.remove_prefix(1);
    }
    word[n] = '\0';
    return true;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// 4Ah: the program's memory block becomes paragraphs long.
std::uint16_t ResizeOwnMemory(std::uint16_t paragraphs) {
  std::uint16_t ax = 0x4A00;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(paragraphs) : "memory");
  return failed ? ax : 0;
}

// 4B00h: loads and runs program with block, DOS's parameter block (in the
// program's segment, as ES is). Every register but CS:IP may come back
// changed: the stack pointer is kept through CS, the segment registers are
// CS again, and EBP is saved on the stack.
std::uint16_t Execute(const char* program, const void* block) {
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
      : "+a"(ax), "=@ccc"(failed), "+d"(program), "+b"(block)
      :
      : "ecx", "esi", "edi", "memory");
  return failed ? ax : 0;
}

// 4Dh: the exit code of the program that ended last (AL) and how (AH).
std::uint16_t ChildReturnCode() {
  std::uint16_t ax = 0x4D00;
  asm volatile("int $0x21" : "+a"(ax));
  return ax;
}

void Append(char* text, std::size_t& n, std::string_view part) {
  for (const char c : part) text[n++] = c;
}

void AppendNumber(char* text, std::size_t& n, unsigned value) {
  char digits[6];
  std::size_t k = 0;
  do {
    digits[k++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (k > 0) text[n++] = digits[--k];
}

void WriteCodeFile(const char* name, std::string_view what, unsigned a, int b) {
  char text[32];
  std::size_t n = 0;
  Append(text, n, what);
  AppendNumber(text, n, a);
  if (b >= 0) {
    Append(text, n, " ");
    AppendNumber(text, n, static_cast<unsigned>(b));
  }
  Append(text, n, "\r\n");
  const auto file = DosCreate(name, 0);
  if (!file.ok()) return;
  DosWrite(file.value, text, static_cast<std::uint16_t>(n));
  DosClose(file.value);
}

// DOS's EXEC parameter block: the environment (0: a copy of this one), the
// command tail and the two file control blocks, as far pointers.
struct ExecBlock {
  std::uint16_t environment;
  std::uint16_t tail_offset, tail_segment;
  std::uint16_t fcb1_offset, fcb1_segment;
  std::uint16_t fcb2_offset, fcb2_segment;
};

char error_file[80];
char code_file[80];
char program[80];
// The child's command tail: its length, the text and a CR.
char child_tail[128];
ExecBlock block;

// The version of "/V:M.N" as function 30h gives it, or 0 for another word.
std::uint16_t VersionOption(std::string_view word) {
  if (word.size() < 6 || word.substr(0, 3) != "/V:" || word[4] != '.') return 0;
  unsigned minor = 0;
  for (const char c : word.substr(5)) minor = minor * 10 + static_cast<unsigned>(c - '0');
  return static_cast<std::uint16_t>(minor << 8 | static_cast<unsigned>(word[3] - '0'));
}

constexpr std::string_view kUsage = "usage: RUNWRAP [/V:M.N] ERRFILE CODEFILE PROGRAM [ARGS]\r\n";

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  if (!words.Next(error_file, sizeof(error_file))) {
    DosWrite(kStandardError, kUsage.data(), kUsage.size());
    return 255;
  }
  varnhold_wrapper_version = VersionOption(error_file);
  if ((varnhold_wrapper_version != 0 && !words.Next(error_file, sizeof(error_file))) ||
      !words.Next(code_file, sizeof(code_file)) || !words.Next(program, sizeof(program))) {
    DosWrite(kStandardError, kUsage.data(), kUsage.size());
    return 255;
  }
  const std::string_view rest = words.rest();
  const std::size_t length = rest.size() < 126 ? rest.size() : 126;
  child_tail[0] = static_cast<char>(length);
  for (std::size_t i = 0; i < length; ++i) child_tail[1 + i] = rest[i];
  child_tail[1 + length] = '\r';

  if (std::string_view(error_file) != "-") {
    const auto err = DosCreate(error_file, 0);
    if (err.ok()) {
      DosForceDuplicateHandle(err.value, kStandardError);
      DosClose(err.value);
    }
  }

  const std::uint16_t segment = OwnSegment();
  DosSetVector(
      0x23,
      {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(varnhold_wrapper_ignore_ctrl_c)),
       segment});
  // The whole 64 KB segment stays ours: the stack is at its top.
  ResizeOwnMemory(0x1000);
  block = {0,       static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(child_tail)),
           segment, 0x5C,
           segment, 0x6C,
           segment};
  const FarPointer dos_handler = DosGetVector(0x21);
  if (varnhold_wrapper_version != 0) {
    varnhold_wrapper_dos[0] = dos_handler.offset;
    varnhold_wrapper_dos[1] = dos_handler.segment;
    DosSetVector(0x21, {static_cast<std::uint16_t>(
                            reinterpret_cast<std::uintptr_t>(varnhold_wrapper_version_call)),
                        segment});
  }
  const std::uint16_t error = Execute(program, &block);
  DosSetVector(0x21, dos_handler);
  if (error != 0) {
    WriteCodeFile(code_file, "exec ", error, -1);
    return 255;
  }
  const std::uint16_t code = ChildReturnCode();
  WriteCodeFile(code_file, "", code & 0xFF, code >> 8);
  return code & 0xFF;
}

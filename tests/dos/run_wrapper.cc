// RUNWRAP.COM: runs one DOS program for the DOSBox and QEMU runners with its
// standard error in a file and its exit code written down, which DOS's shell
// cannot do by itself (it redirects handles 0 and 1 only):
//   RUNWRAP ERRFILE CODEFILE PROGRAM[ ARGUMENTS]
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

#include "child_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"

extern "C" {
void varnhold_wrapper_ignore_ctrl_c();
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
)");

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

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
  WriteWholeFile(name, std::string_view(text, n));
}

char error_file[80];
char code_file[80];
char program[80];

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  if (!words.Next(error_file, sizeof(error_file)) || !words.Next(code_file, sizeof(code_file)) ||
      !words.Next(program, sizeof(program))) {
    DosWrite(kStandardError, "usage: RUNWRAP ERRFILE CODEFILE PROGRAM [ARGS]\r\n", 48);
    return 255;
  }

  if (std::string_view(error_file) != "-") {
    const auto err = DosCreate(error_file, 0);
    if (err.ok()) {
      DosForceDuplicateHandle(err.value, kStandardError);
      DosClose(err.value);
    }
  }

  DosSetVector(
      0x23,
      {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(varnhold_wrapper_ignore_ctrl_c)),
       OwnSegment()});
  KeepOwnSegmentOnly();
  const std::uint16_t error = RunChild(program, words.rest());
  if (error != 0) {
    WriteCodeFile(code_file, "exec ", error, -1);
    return 255;
  }
  const ChildEnd end = LastChildEnd();
  WriteCodeFile(code_file, "", end.code, end.how);
  return end.code;
}

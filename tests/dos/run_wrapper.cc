// RUNWRAP.COM: runs one DOS program for the DOSBox and QEMU runners with its
// standard error in a file and its exit code written down, which DOS's shell
// cannot do by itself (it redirects handles 0 and 1 only):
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

#include "child_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"

extern "C" {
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
  const FarPointer dos_handler = DosGetVector(0x21);
  if (varnhold_wrapper_version != 0) {
    varnhold_wrapper_dos[0] = dos_handler.offset;
    varnhold_wrapper_dos[1] = dos_handler.segment;
    DosSetVector(0x21, {static_cast<std::uint16_t>(
                            reinterpret_cast<std::uintptr_t>(varnhold_wrapper_version_call)),
                        OwnSegment()});
  }
  const std::uint16_t error = RunChild(program, words.rest());
  DosSetVector(0x21, dos_handler);
  if (error != 0) {
    WriteCodeFile(code_file, "exec ", error, -1);
    return 255;
  }
  const ChildEnd end = LastChildEnd();
  WriteCodeFile(code_file, "", end.code, end.how);
  return end.code;
}

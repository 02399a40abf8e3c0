// VECPROBE.COM: runs one DOS program and writes down what it is to leave
// as it found it: the vectors through which DOS and the BIOS stop a program
// or ask its user (1Bh Ctrl-Break, 23h Ctrl-C, 24h critical error), DOS's
// break checking (BREAK=ON or OFF) and the mode of the console device on
// handle 1, before it runs, at the moment it asks DOS to end it, and after
// it has ended:
//   VECPROBE FILE PROGRAM[ ARGUMENTS]
// FILE gets three lines with CR LF, each
//   WHEN 1B=SSSS:OOOO 23=SSSS:OOOO 24=SSSS:OOOO BREAK=B CON=XXXX
// WHEN being "before", "exit" and "after", B 1 or 0, and XXXX the device
// information word of handle 1 when it is a character device, else "-".
// The exit line is taken by a hook of INT 21h at the first call that ends
// a program (4Ch, 31h or 00h), the program's own (a helper that runs it,
// HOLDMEM or OPENSHIM, ends after it): DOS itself puts 23h and 24h back
// from the program's prefix after that, so only there does a vector that
// the program failed to give back show; 1Bh, the break checking and the
// console's mode DOS never puts back. "exit none" when the program ended
// without such a call (DOS ended it). The probe ignores Ctrl-C itself, as
// RUNWRAP does, and its exit code is the program's, or 255 when DOS could
// not run it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "child_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"

extern "C" {
// DOS's INT 21h, which the hook hands every call on to.
varnhold::dos::FarPointer varnhold_probe_dos_vector;
// The vectors at the program's call that ends it: 1Bh, then 23h and 24h,
// each offset and segment as the vector table holds them; and whether the
// call came.
std::uint16_t varnhold_probe_at_exit[6];
// DOS's break checking (DL of 3300h) and handle 1's device information
// (DX of 4400h, 0 on failure) at that call.
std::uint16_t varnhold_probe_break_at_exit;
std::uint16_t varnhold_probe_output_at_exit;
volatile std::uint8_t varnhold_probe_exit_seen;
void varnhold_probe_dos_hook();
void varnhold_probe_ignore_ctrl_c();
}

// At the first call that ends a program, the hook copies the vector
// table's entries of 1Bh (at 6Ch) and of 23h and 24h (at 8Ch, one after
// the other), asks DOS (called as INT 21h calls it) for the break checking
// and handle 1's device information, and goes on to DOS with every
// register as it came.
asm(R"(
        .text
        .globl varnhold_probe_dos_hook
varnhold_probe_dos_hook:
        cmpb $0x4c, %ah
        je 1f
        cmpb $0x31, %ah
        je 1f
        testb %ah, %ah
        jnz 2f
1:      cmpb $0, %cs:varnhold_probe_exit_seen
        jne 2f
        pushw %ds
        pushw %es
        pushw %si
        pushw %di
        pushw %cx
        pushw %cs
        popw %es
        xorw %si, %si
        movw %si, %ds
        cld
        movw $0x6c, %si
        movw $varnhold_probe_at_exit, %di
        movw $2, %cx
        rep movsw %ds:(%si), %es:(%di)
        movw $0x8c, %si
        movw $4, %cx
        rep movsw %ds:(%si), %es:(%di)
        pushw %ax
        pushw %bx
        pushw %dx
        movw $0x3300, %ax
        pushfw
        lcallw *%cs:varnhold_probe_dos_vector
        movb %dl, %cs:varnhold_probe_break_at_exit
        movw $0x4400, %ax
        movw $1, %bx
        pushfw
        lcallw *%cs:varnhold_probe_dos_vector
        jnc 3f
        xorw %dx, %dx
3:      movw %dx, %cs:varnhold_probe_output_at_exit
        popw %dx
        popw %bx
        popw %ax
        movb $1, %cs:varnhold_probe_exit_seen
        popw %cx
        popw %di
        popw %si
        popw %es
        popw %ds
2:      ljmpw *%cs:varnhold_probe_dos_vector

        .globl varnhold_probe_ignore_ctrl_c
varnhold_probe_ignore_ctrl_c:
        iretw
)");

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

constexpr std::uint8_t kProbed[] = {0x1B, 0x23, 0x24};

std::uint16_t OffsetOf(void (*handler)()) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler));
}

char text[256];
std::size_t length = 0;

void Append(std::string_view part) {
  for (const char c : part) text[length++] = c;
}

void AppendHex(std::uint16_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) {
    const unsigned digit = (value >> shift) & 0xF;
    text[length++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
  }
}

// What the program is to give back.
struct Found {
  FarPointer vectors[3];
  bool break_checking;
  std::uint16_t output_device;  // 0: no character device
};

void AppendLine(std::string_view when, const Found& found) {
  Append(when);
  for (int i = 0; i < 3; ++i) {
    Append(i == 0 ? " 1B=" : i == 1 ? " 23=" : " 24=");
    AppendHex(found.vectors[i].segment);
    Append(":");
    AppendHex(found.vectors[i].offset);
  }
  Append(found.break_checking ? " BREAK=1" : " BREAK=0");
  Append(" CON=");
  if ((found.output_device & kDeviceIsCharacterDevice) != 0) {
    AppendHex(found.output_device);
  } else {
    Append("-");
  }
  Append("\r\n");
}

std::uint16_t OutputDevice() {
  const auto device = DosDeviceInformation(kStandardOutput);
  return device.ok() ? device.value : 0;
}

Found FindNow() {
  Found found{};
  for (int i = 0; i < 3; ++i) found.vectors[i] = DosGetVector(kProbed[i]);
  found.break_checking = DosGetBreakChecking();
  found.output_device = OutputDevice();
  return found;
}

char file[80];
char program[80];

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  if (!words.Next(file, sizeof(file)) || !words.Next(program, sizeof(program))) {
    DosWrite(kStandardError, "usage: VECPROBE FILE PROGRAM [ARGS]\r\n", 37);
    return 255;
  }
  DosSetVector(0x23, {OffsetOf(varnhold_probe_ignore_ctrl_c), OwnSegment()});
  KeepOwnSegmentOnly();
  const Found before = FindNow();
  varnhold_probe_dos_vector = DosGetVector(0x21);
  DosSetVector(0x21, {OffsetOf(varnhold_probe_dos_hook), OwnSegment()});
  const std::uint16_t error = RunChild(program, words.rest());
  DosSetVector(0x21, varnhold_probe_dos_vector);
  const Found after = FindNow();
  AppendLine("before", before);
  if (varnhold_probe_exit_seen != 0) {
    const Found at_exit = {{{varnhold_probe_at_exit[0], varnhold_probe_at_exit[1]},
                            {varnhold_probe_at_exit[2], varnhold_probe_at_exit[3]},
                            {varnhold_probe_at_exit[4], varnhold_probe_at_exit[5]}},
                           (varnhold_probe_break_at_exit & 0xFF) != 0,
                           varnhold_probe_output_at_exit};
    AppendLine("exit", at_exit);
  } else {
    Append("exit none\r\n");
  }
  AppendLine("after", after);
  WriteWholeFile(file, std::string_view(text, length));
  return error != 0 ? 255 : LastChildEnd().code;
}

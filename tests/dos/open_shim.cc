// OPENSHIM.COM: runs one DOS program, writes down every file it opens or
// creates (INT 21h 3Dh and 3Ch), and may answer the calls for one name as
// SHARE or a device driver would, where the machine has neither:
//   OPENSHIM LOG RULE PROGRAM[ ARGUMENTS]
// LOG gets one line for each call, in the order made, with CR LF:
// "open MM NAME" (MM the open mode, AL, in hexadecimal) or "create AAAA
// NAME" (AAAA the attributes, CX), NAME as the program gave it (its first
// 15 characters; 32 calls at most). RULE is "-" for none, or NAME=ACTION,
// NAME the last part of a path (matched without regard to case):
//   NAME=N     every open and create of NAME fails with DOS's error N
//              (decimal), as a sharing violation (32) comes from SHARE;
//   NAME=DEV   every open of NAME opens the device DEV (NUL, CON, ...)
//              instead, as DOS opens a device for a name that a device
//              driver claims; a create is left alone.
// Every other call goes on to DOS as it came. The shim's exit code is the
// program's, or 255 when DOS could not run it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "child_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"

extern "C" {
// DOS's INT 21h, which the hook hands calls on to.
varnhold::dos::FarPointer varnhold_shim_dos;
// The rule: the name (upper case, NUL-terminated; empty for no rule), the
// error (0 for a device rule) and the device's name.
char varnhold_shim_name[16];
std::uint16_t varnhold_shim_error;
char varnhold_shim_device[16];
// The calls written down: the function, a pad byte, the mode or the
// attributes, and the name; and how many.
struct ShimEntry {
  std::uint8_t function;
  std::uint8_t pad;
  std::uint16_t value;
  char name[16];
};
static_assert(sizeof(ShimEntry) == 20);
ShimEntry varnhold_shim_log[32];
std::uint16_t varnhold_shim_count;
void varnhold_shim_hook();
}

// The hook, for 3Dh and 3Ch: writes the call down, finds the last part of
// the name at DS:DX (behind its last \, / or :) and compares it, in upper
// case, with the rule's. For an error rule it returns that error with the
// carry flag set; for a device rule and an open it calls DOS with DS:DX on
// the device's name and gives back DS:DX and DOS's flags (with interrupts
// on, as DOS's own return has them). Everything else goes on to DOS with
// every register as it came.
asm(R"(
        .text
        .globl varnhold_shim_hook
varnhold_shim_hook:
        cmpb $0x3d, %ah
        je 1f
        cmpb $0x3c, %ah
        je 1f
        ljmpw *%cs:varnhold_shim_dos
1:      pushw %bx
        pushw %si
        pushw %di
        pushw %es
        pushw %cx
        pushw %ax
        pushw %cs
        popw %es
        movw %cs:varnhold_shim_count, %bx
        cmpw $32, %bx
        jae 5f
        incw %cs:varnhold_shim_count
        imulw $20, %bx, %di
        addw $varnhold_shim_log, %di
        movb %ah, %es:(%di)
        cmpb $0x3d, %ah
        jne 2f
        movb $0, %ah
        movw %ax, %es:2(%di)
        jmp 3f
2:      movw %cx, %es:2(%di)
3:      addw $4, %di
        movw %dx, %si
        movw $15, %cx
4:      movb (%si), %al
        movb %al, %es:(%di)
        testb %al, %al
        jz 5f
        incw %si
        incw %di
        decw %cx
        jnz 4b
        movb $0, %es:(%di)
5:      cmpb $0, %cs:varnhold_shim_name
        je 12f
        movw %dx, %si
        movw %dx, %bx
6:      movb (%si), %al
        incw %si
        testb %al, %al
        jz 8f
        cmpb $0x5c, %al
        je 7f
        cmpb $0x3a, %al
        je 7f
        cmpb $0x2f, %al
        jne 6b
7:      movw %si, %bx
        jmp 6b
8:      movw %bx, %si
        movw $varnhold_shim_name, %di
9:      movb (%si), %al
        cmpb $0x61, %al
        jb 10f
        cmpb $0x7a, %al
        ja 10f
        subb $0x20, %al
10:     cmpb %es:(%di), %al
        jne 12f
        testb %al, %al
        jz 11f
        incw %si
        incw %di
        jmp 9b
11:     popw %ax
        popw %cx
        popw %es
        popw %di
        popw %si
        popw %bx
        cmpw $0, %cs:varnhold_shim_error
        je 13f
        movw %cs:varnhold_shim_error, %ax
        pushw %bp
        movw %sp, %bp
        orw $1, 6(%bp)
        popw %bp
        iretw
13:     cmpb $0x3d, %ah
        jne 14f
        pushw %ds
        pushw %dx
        pushw %cs
        popw %ds
        movw $varnhold_shim_device, %dx
        sti
        pushfw
        lcallw *%cs:varnhold_shim_dos
        popw %dx
        popw %ds
        lretw $2
12:     popw %ax
        popw %cx
        popw %es
        popw %di
        popw %si
        popw %bx
14:     ljmpw *%cs:varnhold_shim_dos
)");

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

char text[32 * 40];
std::size_t length = 0;

void Append(std::string_view part) {
  for (const char c : part) {
    if (length < sizeof(text)) text[length++] = c;
  }
}

void AppendHex(std::uint16_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    const unsigned digit = (value >> shift) & 0xF;
    Append(std::string_view(&"0123456789ABCDEF"[digit], 1));
  }
}

// NAME=ACTION into the rule; false when it is neither "-" nor of that form.
bool TakeRule(std::string_view rule) {
  if (rule == "-") return true;
  const std::size_t equals = rule.find('=');
  if (equals == 0 || equals == std::string_view::npos || equals >= sizeof(varnhold_shim_name) ||
      rule.size() - equals - 1 >= sizeof(varnhold_shim_device) || equals + 1 == rule.size())
    return false;
  for (std::size_t i = 0; i < equals; ++i) {
    const char c = rule[i];
    varnhold_shim_name[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view action = rule.substr(equals + 1);
  bool number = true;
  std::uint16_t error = 0;
  for (const char c : action) {
    number = number && c >= '0' && c <= '9';
    error = static_cast<std::uint16_t>(error * 10 + (c - '0'));
  }
  if (number) {
    varnhold_shim_error = error;
  } else {
    for (std::size_t i = 0; i < action.size(); ++i) varnhold_shim_device[i] = action[i];
  }
  return !number || error != 0;
}

char log_file[80];
char rule[40];
char program[80];

constexpr std::string_view kUsage = "usage: OPENSHIM LOG RULE PROGRAM [ARGS]\r\n";

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  if (!words.Next(log_file, sizeof(log_file)) || !words.Next(rule, sizeof(rule)) ||
      !TakeRule(rule) || !words.Next(program, sizeof(program))) {
    DosWrite(kStandardError, kUsage.data(), static_cast<std::uint16_t>(kUsage.size()));
    return 255;
  }
  KeepOwnSegmentOnly();
  varnhold_shim_dos = DosGetVector(0x21);
  DosSetVector(0x21,
               {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(varnhold_shim_hook)),
                OwnSegment()});
  const std::uint16_t error = RunChild(program, words.rest());
  DosSetVector(0x21, varnhold_shim_dos);
  for (std::uint16_t i = 0; i < varnhold_shim_count; ++i) {
    const ShimEntry& entry = varnhold_shim_log[i];
    if (entry.function == 0x3D) {
      Append("open ");
      AppendHex(entry.value, 2);
    } else {
      Append("create ");
      AppendHex(entry.value, 4);
    }
    Append(" ");
    Append(entry.name);
    Append("\r\n");
  }
  WriteWholeFile(log_file, std::string_view(text, length));
  return error != 0 ? 255 : LastChildEnd().code;
}

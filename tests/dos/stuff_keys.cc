// STUFFKEY.COM: puts key words into the BIOS's keyboard buffer as if they
// had been typed, but without the keyboard's interrupt, so that Ctrl-Break's
// word 0000h reaches the buffer alone (no INT 1Bh, no break flag), as a
// keyboard driver may hand it to a program:
//   STUFFKEY WORD...      stores them now, for the next program to read
//   STUFFKEY /R WORD...   stays resident and stores them each time F12 is
//                         pressed (the key itself is swallowed)
// Each WORD is four hexadecimal digits, the scan code and the character
// (011B Esc, 1E61 a, 0000 Ctrl-Break's word), at most eight of them. Exit
// code 0, or 1 for a word it cannot read or a full buffer.

#include <cstdint>
#include <string_view>

#include "child_program.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"
#include "resident.h"

extern "C" {
// The words and how many, for the resident hook; and the BIOS's keyboard
// handler, which every other key goes on to.
std::uint16_t varnhold_stuff_words[8];
std::uint16_t varnhold_stuff_count;
varnhold::dos::FarPointer varnhold_stuff_bios_keyboard;
void varnhold_stuff_keyboard_hook();
}

// The BIOS data area (segment 40h): the keyboard buffer's head and tail at
// 1Ah and 1Ch, its start and end at 80h and 82h. F12's make code is 58h;
// its key is swallowed (the interrupt controller told the end of the
// interrupt), and each word goes in at the tail unless the buffer is full.
asm(R"(
        .text
        .globl varnhold_stuff_keyboard_hook
varnhold_stuff_keyboard_hook:
        pushw %ax
        inb $0x60, %al
        cmpb $0x58, %al
        jne 4f
        pushw %ds
        pushw %bx
        pushw %cx
        pushw %si
        movw $0x40, %ax
        movw %ax, %ds
        movw $varnhold_stuff_words, %si
        movw %cs:varnhold_stuff_count, %cx
1:      testw %cx, %cx
        jz 3f
        movw 0x1c, %bx
        movw %cs:(%si), %ax
        movw %ax, (%bx)
        addw $2, %bx
        cmpw 0x82, %bx
        jb 2f
        movw 0x80, %bx
2:      cmpw 0x1a, %bx
        je 3f
        movw %bx, 0x1c
        addw $2, %si
        decw %cx
        jmp 1b
3:      movb $0x20, %al
        outb %al, $0x20
        popw %si
        popw %cx
        popw %bx
        popw %ds
        popw %ax
        iretw
4:      popw %ax
        ljmpw *%cs:varnhold_stuff_bios_keyboard
)");

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

bool ParseWord(const char* text, std::uint16_t& word) {
  word = 0;
  int digits = 0;
  for (; *text != '\0'; ++text, ++digits) {
    const char c = *text;
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (value < 0) return false;
    word = static_cast<std::uint16_t>(word << 4 | value);
  }
  return digits == 4;
}

// INT 16h 05h: AL 0 when the word was stored, 1 when the buffer is full.
bool StoreKey(std::uint16_t word) {
  std::uint16_t ax = 0x0500;
  asm volatile("int $0x16" : "+a"(ax) : "c"(word));
  return (ax & 0xFF) == 0;
}

char word_text[8];

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  bool resident = false;
  while (words.Next(word_text, sizeof(word_text))) {
    if (std::string_view(word_text) == "/R" || std::string_view(word_text) == "/r") {
      resident = true;
      continue;
    }
    std::uint16_t word;
    if (!ParseWord(word_text, word)) return 1;
    if (resident) {
      if (varnhold_stuff_count == 8) return 1;
      varnhold_stuff_words[varnhold_stuff_count++] = word;
    } else if (!StoreKey(word)) {
      return 1;
    }
  }
  if (!resident) return 0;
  HookAndStayResident(0x09, varnhold_stuff_keyboard_hook, varnhold_stuff_bios_keyboard);
}

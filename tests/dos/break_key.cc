// BREAKKEY.COM: a resident helper for the console runner, which makes
// Ctrl+Scroll Lock the break key, as it was on the first PC keyboards. The
// emulated keyboard of DOSBox 0.74 never sends the code of Ctrl-Break
// (E0h 46h): its Pause key sends the pause sequence, held Ctrl or not, and
// xdotool's Break reaches it as no key at all. So the helper hooks the
// keyboard interrupt (INT 9) and, for Scroll Lock pressed with Ctrl held,
// does what the BIOS does for Ctrl-Break: it empties the keyboard buffer,
// puts the word 0000h in it, sets the break flag of the BIOS data area
// (40:71h bit 7), ends the interrupt at the interrupt controller and raises
// INT 1Bh. Every other key goes on to the BIOS's own handler. It stays
// resident until DOSBox ends.

#include <cstdint>

#include "platform/dos/far_memory.h"
#include "resident.h"

extern "C" {
// The BIOS's keyboard handler, which the hook hands every other key to.
varnhold::dos::FarPointer varnhold_bios_keyboard_handler;
void varnhold_break_key_handler();
}

// The BIOS data area (segment 40h): the shift flags at 17h (bit 2: Ctrl
// held), the keyboard buffer's head and tail at 1Ah and 1Ch and its start
// and end at 80h and 82h, the break flag at 71h.
asm(R"(
        .text
        .globl varnhold_break_key_handler
varnhold_break_key_handler:
        pushw %ax
        inb $0x60, %al
        cmpb $0x46, %al
        jne 3f
        pushw %ds
        movw $0x40, %ax
        movw %ax, %ds
        testb $0x04, 0x17
        jz 2f
        pushw %bx
        movw 0x1c, %bx
        movw %bx, 0x1a
        movw $0, (%bx)
        addw $2, %bx
        cmpw 0x82, %bx
        jb 1f
        movw 0x80, %bx
1:      movw %bx, 0x1c
        orb $0x80, 0x71
        movb $0x20, %al
        outb %al, $0x20
        popw %bx
        popw %ds
        popw %ax
        int $0x1b
        iretw
2:      popw %ds
3:      popw %ax
        ljmpw *%cs:varnhold_bios_keyboard_handler
)");

int main(int, char**) {
  varnhold::dos::testing::HookAndStayResident(0x09, varnhold_break_key_handler,
                                              varnhold_bios_keyboard_handler);
}

/* The layout of a DOS .COM program: one flat image that DOS loads at offset
 * 100h of a segment, behind the program segment prefix, with CS, DS, ES and
 * SS all set to that segment. The start-up code (section .text.start) comes
 * first, since DOS jumps to 100h; then the rest of the code, the constants
 * and the initialised data. The zeroed data (.bss) is not in the file: the
 * start-up code clears __bss_start to __bss_end. The stack grows down from
 * the top of the 64 KB segment, and at least __stack_minimum bytes must be
 * left for it between __bss_end and there.
 *
 * Nothing runs constructors, so the program's objects must all be
 * initialised as constants: a dynamic initialiser would land in .init_array
 * (or .ctors) and is refused here. */

OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)
EXTERN(_start)

__stack_minimum = 0x2000;
/* The program segment prefix, at the start of the program's segment. */
__program_segment_prefix = 0;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
    *(.data.rel.ro .data.rel.ro.*)
  }
  .data : {
    *(.data .data.*)
  }
  .constructors : {
    *(.preinit_array .preinit_array.*)
    *(.init_array .init_array.*)
    *(.ctors .ctors.*)
  }
  ASSERT(SIZEOF(.constructors) == 0,
         "A global needs a constructor to run at start, and nothing runs them in a .COM program")
  .bss (NOLOAD) : ALIGN(4) {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(4);
    __bss_end = .;
  }
  /DISCARD/ : {
    *(.comment)
    *(.note .note.*)
    *(.eh_frame .eh_frame_hdr)
    *(.fini_array .fini_array.* .dtors .dtors.*)
  }
}

ASSERT(__bss_end <= 0x10000 - __stack_minimum,
       "The program, its data and the smallest stack do not fit in the 64 KB segment")

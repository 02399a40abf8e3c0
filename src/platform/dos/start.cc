// The program's entry, at offset 100h where DOS starts a .COM program, with
// CS = DS = ES = SS on the program's segment, behind its program segment
// prefix. Before any C++ runs, the entry:
// 1. checks, in code that any 8086 runs (assembled as plain 16-bit code,
//    with no 386 instruction before the check has passed), that DOS is 3.3
//    or later and the processor a 386 or later; else it writes one line to
//    standard error (to standard output through the DOS 1 call, on DOS 1)
//    that names what is needed, and ends with exit code 11, DOS's own code
//    for a program it cannot run (none on DOS 1, which has no exit code). An
//    8086 or 80186 keeps bits 12 to 15 of its flags set, an 80286 in real
//    mode keeps them clear; a 386 keeps what it is given;
// 2. checks that the whole 64 KB segment is the program's (the prefix's
//    word at offset 2, the first segment beyond its memory, lies at least
//    1000h paragraphs on); else it writes "Not enough memory" to standard
//    error and ends with exit code 8, DOS's own code for that;
// 3. puts the stack at the top of the segment, with the high half of ESP
//    zero: GCC's 16-bit code addresses through ESP and EBP as 32-bit
//    registers, which must hold offsets below 64 KB;
// 4. clears the direction flag, which the string instructions rely on;
// 5. zeroes the program's .bss (__bss_start to __bss_end of the linker
//    script), which is not in the file.
// Then the C++ side splits the command tail into argc and argv, and main
// runs; its return value is the exit code. No constructors run: every
// object of the program is initialised as a constant, as the linker script
// makes sure.

#include <cstddef>

#include "platform/dos/command_tail.h"
#include "platform/dos/program_segment.h"

int main(int argc, char** argv);

extern "C" {
// Set by varnhold_dos_prepare_arguments, read by the entry to call main.
int varnhold_dos_argc;
char** varnhold_dos_argv;
void varnhold_dos_prepare_arguments();
}

// main is called with argc and argv both on the stack and in EAX and EDX,
// so that it finds them with register arguments (-mregparm) and without.
// The checks of step 1 end at varnhold_dos_386_code, where the code that
// needs a 386 begins (a test disassembles what comes before it as 8086
// code); their jumps are short, as an 8086 has them.
asm(R"(
        .section .text.start,"ax",@progbits
        .globl _start
        .code16
_start:
        movb $0x30, %ah
        int $0x21
        movb %al, %bl
        cmpb $3, %al
        ja 1f
        jb 5f
        cmpb $30, %ah
        jb 5f
1:      pushf
        popw %ax
        movw %ax, %cx
        andw $0x0fff, %ax
        pushw %ax
        popf
        pushf
        popw %ax
        andw $0xf000, %ax
        cmpw $0xf000, %ax
        je 4f
        movw %cx, %ax
        orw $0xf000, %ax
        pushw %ax
        popf
        pushf
        popw %ax
        pushw %cx
        popf
        testw $0xf000, %ax
        jnz varnhold_dos_386_code
4:      movw $varnhold_dos_no_386, %dx
        movw $varnhold_dos_no_386_end - varnhold_dos_no_386, %cx
        jmp 6f
5:      movw $varnhold_dos_old_dos, %dx
        movw $varnhold_dos_old_dos_end - varnhold_dos_old_dos, %cx
6:      cmpb $2, %bl
        jb 7f
        movb $0x40, %ah
        movw $2, %bx
        int $0x21
        movw $0x4c0b, %ax
        int $0x21
7:      movb $0x09, %ah
        int $0x21
        int $0x20

        .globl varnhold_dos_386_code
varnhold_dos_386_code:
        .code16gcc
        movw 2, %ax
        movw %cs, %bx
        subw %bx, %ax
        cmpw $0x1000, %ax
        jb 3f
        movw %cs, %ax
        movw %ax, %ss
        movl $0xfffc, %esp
        cld
        movl $__bss_start, %edi
        movl $__bss_end, %ecx
        subl %edi, %ecx
        xorl %eax, %eax
        rep stosb
        calll varnhold_dos_prepare_arguments
        movl varnhold_dos_argv, %edx
        movl varnhold_dos_argc, %eax
        pushl %edx
        pushl %eax
        calll main
        movb $0x4c, %ah
        int $0x21
3:      movb $0x40, %ah
        movw $2, %bx
        movw $varnhold_dos_no_memory, %dx
        movw $varnhold_dos_no_memory_end - varnhold_dos_no_memory, %cx
        int $0x21
        movw $0x4c08, %ax
        int $0x21
varnhold_dos_no_memory:
        .ascii "Not enough memory\r\n"
varnhold_dos_no_memory_end:
varnhold_dos_no_386:
        .ascii "varnhold: needs a 386 or later processor\r\n"
varnhold_dos_no_386_end:
        .ascii "$"
varnhold_dos_old_dos:
        .ascii "varnhold: needs DOS 3.3 or later\r\n"
varnhold_dos_old_dos_end:
        .ascii "$"
)");

namespace {

// argv[0] (the program's own path, or "VARNHOLD" where DOS does not give
// it), the arguments after it, and the texts they point into.
constexpr std::size_t kMaxPath = 128;
char program_path[kMaxPath];
char tail_text[128];
char* arguments[varnhold::dos::kMaxTailArguments + 2];

}  // namespace

extern "C" void varnhold_dos_prepare_arguments() {
  using namespace varnhold::dos;
  if (FindProgramPath(program_path, kMaxPath) == 0) {
    constexpr char kName[] = "VARNHOLD";
    for (std::size_t i = 0; i < sizeof(kName); ++i) program_path[i] = kName[i];
  }
  arguments[0] = program_path;
  const std::size_t count =
      SplitCommandTail(CommandTail(), tail_text, arguments + 1, kMaxTailArguments);
  varnhold_dos_argc = static_cast<int>(count + 1);
  varnhold_dos_argv = arguments;
}

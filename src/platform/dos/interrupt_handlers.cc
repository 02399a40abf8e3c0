// The handlers are a few instructions of top-level assembly each: they may
// run inside DOS or the BIOS, on a foreign stack and with foreign DS and ES,
// so they touch only their flags (through CS, which is the program's
// segment), the registers of their answer and, for INT 1Bh, the BIOS's
// break flag (through DS, saved and given back).
// INT 24h: AH bit 3 says whether DOS allows "fail" (AL = 3); else the
// answer is "ignore" (AL = 0). The device's error number is in DI's low
// byte. Every other register is left as it came.

#include "platform/dos/interrupt_handlers.h"

#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"

// Written only by the handlers below (set) and the functions of this file
// (cleared); the handlers reach them by name through CS.
extern "C" {
volatile std::uint8_t varnhold_dos_stop_requested = 0;
volatile std::uint8_t varnhold_dos_break_noted = 0;
volatile std::uint8_t varnhold_dos_critical_error = 0;
volatile std::uint8_t varnhold_dos_critical_device_error = 0;
void varnhold_dos_ctrl_c_handler();
void varnhold_dos_ctrl_break_handler();
void varnhold_dos_critical_error_handler();
}

asm(R"(
        .text
        .globl varnhold_dos_ctrl_c_handler
varnhold_dos_ctrl_c_handler:
        movb $1, %cs:varnhold_dos_stop_requested
        iretw

        .globl varnhold_dos_ctrl_break_handler
varnhold_dos_ctrl_break_handler:
        movb $1, %cs:varnhold_dos_break_noted
        pushw %ds
        pushw %ax
        movw $0x40, %ax
        movw %ax, %ds
        andb $0x7f, 0x71
        popw %ax
        popw %ds
        iretw

        .globl varnhold_dos_critical_error_handler
varnhold_dos_critical_error_handler:
        movb $1, %cs:varnhold_dos_critical_error
        xchgw %ax, %di
        movb %al, %cs:varnhold_dos_critical_device_error
        xchgw %ax, %di
        testb $0x08, %ah
        movb $3, %al
        jnz 1f
        movb $0, %al
1:      iretw
)");

namespace varnhold::dos {
namespace {

struct HookedVector {
  std::uint8_t number;
  void (*handler)();
};

inline constexpr HookedVector kHooked[] = {
    {0x23, varnhold_dos_ctrl_c_handler},
    {0x1B, varnhold_dos_ctrl_break_handler},
    {0x24, varnhold_dos_critical_error_handler},
};
inline constexpr int kHookedCount = sizeof(kHooked) / sizeof(kHooked[0]);

// The vectors found at installation, and whether they are still replaced.
FarPointer saved_vectors[kHookedCount];
bool installed = false;

std::uint16_t OffsetOf(void (*handler)()) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler));
}

}  // namespace

void InstallInterruptHandlers() {
  if (installed) return;
  for (int i = 0; i < kHookedCount; ++i) {
    saved_vectors[i] = DosGetVector(kHooked[i].number);
    DosSetVector(kHooked[i].number, {OffsetOf(kHooked[i].handler), OwnSegment()});
  }
  installed = true;
}

void RestoreInterruptVectors() {
  if (!installed) return;
  for (int i = 0; i < kHookedCount; ++i) DosSetVector(kHooked[i].number, saved_vectors[i]);
  installed = false;
}

bool StopRequested() { return varnhold_dos_stop_requested != 0; }
void ClearStopRequest() { varnhold_dos_stop_requested = 0; }

bool BreakNoted() { return varnhold_dos_break_noted != 0; }
void ClearBreak() { varnhold_dos_break_noted = 0; }
void NoteBreak() { varnhold_dos_break_noted = 1; }

CriticalError LastCriticalError() {
  return {varnhold_dos_critical_error != 0, varnhold_dos_critical_device_error};
}

void ClearCriticalError() {
  varnhold_dos_critical_error = 0;
  varnhold_dos_critical_device_error = 0;
}

}  // namespace varnhold::dos

// The program's own handlers of the three interrupts through which DOS and
// the BIOS stop a program or ask its user what to do:
// - INT 23h, DOS's Ctrl-C: DOS raises it when it finds Ctrl-C (or the
//   break the BIOS noted) at a console call, or at any call with BREAK=ON.
//   The handler notes a stop request and returns with IRET, so the program
//   goes on and decides for itself.
// - INT 1Bh, the BIOS's Ctrl-Break: the keyboard interrupt raises it for
//   Ctrl-Break, after emptying the keyboard buffer, putting the word 0000h
//   in it and setting the BIOS's break flag (40:71h bit 7). The handler
//   notes the break, takes the flag down (FreeDOS, finding it at its next
//   call, would take it as a Ctrl-C of its own, writing "^C" on the screen
//   and raising INT 23h) and returns.
// - INT 24h, DOS's critical error (a drive that is not ready, a disk that is
//   write-protected): instead of asking "Abort, Retry, Fail?", the handler
//   notes the device's error number and answers "fail" where DOS allows it,
//   so the DOS call fails with error 83; where it does not, "ignore".
// The handlers run at any moment, with only CS known: their flags live in
// the program's segment and are reached through CS.

#ifndef VARNHOLD_PLATFORM_DOS_INTERRUPT_HANDLERS_H_
#define VARNHOLD_PLATFORM_DOS_INTERRUPT_HANDLERS_H_

#include <cstdint>

namespace varnhold::dos {

// Installs the three handlers, saving the vectors they replace. Calling it
// again while they are installed does nothing.
void InstallInterruptHandlers();

// Gives every vector back as InstallInterruptHandlers found it. DOS itself
// gives back INT 23h and 24h at the exit, but not INT 1Bh, which would
// point into freed memory: call this on every way out. Safe to call when
// the handlers are not installed.
void RestoreInterruptVectors();

// True when Ctrl-C reached INT 23h since the last ClearStopRequest.
bool StopRequested();
void ClearStopRequest();

// True when Ctrl-Break reached INT 1Bh (or NoteBreak was called) since the
// last ClearBreak.
bool BreakNoted();
void ClearBreak();
// Notes the break as the INT 1Bh handler does: for the word 0000h that the
// BIOS leaves in the keyboard buffer for Ctrl-Break, read before the
// interrupt reached the handler.
void NoteBreak();

// The last critical error since ClearCriticalError: whether there was one,
// and the device's error number (0 write-protected, 2 drive not ready, 0Ah
// write fault, 0Bh read fault, 0Ch general failure, ...).
struct CriticalError {
  bool happened = false;
  std::uint8_t device_error = 0;
};
CriticalError LastCriticalError();
void ClearCriticalError();

}  // namespace varnhold::dos

#endif  // VARNHOLD_PLATFORM_DOS_INTERRUPT_HANDLERS_H_

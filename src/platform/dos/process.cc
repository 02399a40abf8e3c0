// Process start and end on DOS: the program's own handlers of DOS's Ctrl-C
// (INT 23h), the BIOS's Ctrl-Break (INT 1Bh) and DOS's critical errors
// (INT 24h) for the whole run, DOS's break checking off for it, every
// vector and the checking given back on every way out, and the exit code
// through INT 21h function 4Ch.

#include "platform/process.h"

#include "platform/dos/console_output.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/interrupt_handlers.h"
#include "platform/dos/program_segment.h"
#include "platform/shared/keyboard_host.h"
#include "platform/shared/process_host.h"

namespace varnhold {
namespace {

// DOS's break checking was on (BREAK=ON, as FreeDOS starts), and the run has
// turned it off.
bool break_checking_taken = false;

}  // namespace

// DOS's Ctrl-C, whether DOS finds it at a call of its own or the keyboard
// poll reads it, is a stop request: the run stops at its next key test
// with exit code 9 and a sealed table, never through DOS's own ending.
// Ctrl-Break ends the run at its next key read or console write with exit
// code 255, the table sealed first. A critical error fails the DOS call
// that met it, which reports the device's error. With BREAK=ON, DOS looks
// for Ctrl-C at every call and, finding it, writes "^C" over the progress
// line before it raises INT 23h; with it off, the keyboard poll reads the
// key first.
void StartPlatform() {
  dos::InstallInterruptHandlers();
  break_checking_taken = dos::DosGetBreakChecking();
  if (break_checking_taken) dos::DosSetBreakChecking(false);
  StartConsoleOutput();
  StartKeyboard(dos::JobFileTableEntry(dos::kStandardInput) != 0xFF);
}

bool StopRequested() { return dos::StopRequested(); }

// DOS's pipes are files: a write to one never finds its reader gone.
void LetWritesToClosedPipesFail() {}

bool ConsoleBreakRequested() { return dos::BreakNoted(); }

void GiveConsoleBack() {
  RestoreKeyboard();
  GiveConsoleOutputBack();
  if (break_checking_taken) dos::DosSetBreakChecking(true);
  break_checking_taken = false;
  dos::RestoreInterruptVectors();
}

void EndProcess(std::uint8_t code) { dos::DosExit(code); }

}  // namespace varnhold

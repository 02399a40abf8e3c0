// KEYTEST.COM: the console runner's own test. It installs the program's
// interrupt handlers, writes a line on the screen through the BIOS cursor
// and DOS, and polls the keyboard through INT 16h until a key or a break
// arrives:
// - a key: writes "key XXXX" (the BIOS's key word in hexadecimal) and ends
//   with the key's character as exit code (its scan code for a key with no
//   character);
// - Ctrl-Break (INT 1Bh): writes "break" and ends with exit code 255 (the
//   word 0000h it leaves in the keyboard buffer is no key);
// - Ctrl-C through DOS (INT 23h): writes "stop" and ends with exit code 254.
// The vectors are given back on the way out.

#include <cstdint>

#include "platform/dos/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/interrupt_handlers.h"
#include "test_output.h"

int main(int, char**) {
  using namespace varnhold::dos;
  using namespace varnhold::dos::testing;
  InstallInterruptHandlers();
  PrintLine("KEYTEST waiting for a key");
  int code = 0;
  for (;;) {
    if (BreakNoted()) {
      PrintLine("break");
      code = 255;
      break;
    }
    if (StopRequested()) {
      PrintLine("stop");
      code = 254;
      break;
    }
    const BiosKey key = BiosPeekKey();
    if (!key.waiting) continue;
    const std::uint16_t word = BiosReadKey();
    // The word the BIOS puts in the buffer for Ctrl-Break: the break, when
    // its interrupt came between the test of the flag and the key's.
    if (word == 0 && BreakNoted()) continue;
    Print("key ");
    PrintHexWord(word);
    PrintLine();
    code = (word & 0xFF) != 0 ? (word & 0xFF) : word >> 8;
    break;
  }
  RestoreInterruptVectors();
  return code;
}

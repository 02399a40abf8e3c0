// SIGNAL.COM: a word from the batch file to the QEMU runner
// (tests/dos/freedos_run.py), through the debug console that QEMU gives
// the machine at port E9h, read by the runner as it comes:
//   SIGNAL WORD      writes WORD and a line end to the port, and ends;
//   SIGNAL /W WORD   empties the keyboard buffer, writes WORD, then waits
//                    for a key, which the runner types once it has done
//                    what the word asks (the key is read and dropped);
//   SIGNAL /H WORD   writes WORD and halts the machine for good: the
//                    runner reads the screen and ends QEMU.
// Exit code 0, or 1 for a command line it does not know.

#include <cstdint>
#include <string_view>

#include "child_program.h"
#include "platform/dos/bios_calls.h"
#include "platform/dos/program_segment.h"

namespace {

using namespace varnhold::dos;
using namespace varnhold::dos::testing;

constexpr std::uint16_t kDebugConsolePort = 0xE9;

void WriteToPort(std::string_view text) {
  for (const char c : text) {
    asm volatile("outb %%al, %%dx" : : "a"(c), "d"(kDebugConsolePort));
  }
}

char first[16];
char word[64];

}  // namespace

int main(int, char**) {
  TailReader words(CommandTail());
  if (!words.Next(first, sizeof(first))) return 1;
  const std::string_view option(first);
  const bool wait = option == "/W" || option == "/w";
  const bool halt = option == "/H" || option == "/h";
  if (wait || halt) {
    if (!words.Next(word, sizeof(word))) return 1;
  } else {
    for (std::size_t i = 0; i < sizeof(first); ++i) word[i] = first[i];
  }
  if (wait) {
    while (BiosPeekKey().waiting) BiosReadKey();
  }
  WriteToPort(word);
  WriteToPort("\n");
  if (wait) BiosReadKey();
  if (halt) {
    for (;;) asm volatile("cli\n\thlt");
  }
  return 0;
}

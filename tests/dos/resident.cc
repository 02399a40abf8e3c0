// HookAndStayResident.

#include "resident.h"

#include "platform/dos/dos_calls.h"

extern "C" {
extern const char __bss_end[];
}

namespace varnhold::dos::testing {

void HookAndStayResident(std::uint8_t number, void (*handler)(), FarPointer& previous) {
  previous = DosGetVector(number);
  DosSetVector(number, {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler)),
                        OwnSegment()});
  // 31h: ends the program and keeps its image and data, in paragraphs.
  const auto paragraphs =
      static_cast<std::uint16_t>((reinterpret_cast<std::uintptr_t>(__bss_end) + 15) >> 4);
  asm volatile("int $0x21" : : "a"(0x3100), "d"(paragraphs) : "memory");
  __builtin_unreachable();
}

}  // namespace varnhold::dos::testing

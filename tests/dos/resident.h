// Staying resident with an interrupt hooked, for the harness's helpers that
// stay in memory after they end (BREAKKEY.COM, STUFFKEY.COM /R).

#ifndef VARNHOLD_TESTS_DOS_RESIDENT_H_
#define VARNHOLD_TESTS_DOS_RESIDENT_H_

#include <cstdint>

#include "platform/dos/far_memory.h"

namespace varnhold::dos::testing {

// Keeps interrupt number's vector in previous, points it at handler (in
// this program's segment), and ends the program keeping its image and data
// (INT 21h 31h, exit code 0).
[[noreturn]] void HookAndStayResident(std::uint8_t number, void (*handler)(), FarPointer& previous);

}  // namespace varnhold::dos::testing

#endif  // VARNHOLD_TESTS_DOS_RESIDENT_H_

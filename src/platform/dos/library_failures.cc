// What the C++ standard library calls when a precondition of one of its
// functions fails, such as std::string_view::substr given a position past
// the end. The library would throw; the program is built without exceptions
// and links no library that could, so here the process ends, as a failed
// range check ends a program: "Runtime error 201 at range check." on
// standard error and exit code 201. The program's own code never gets here:
// every position it gives is in range.

#include <cstdint>

#include "platform/dos/dos_calls.h"

namespace std {

[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) {
  constexpr char kLine[] = "Runtime error 201 at range check.\r\n";
  varnhold::dos::DosWrite(varnhold::dos::kStandardError, kLine, sizeof(kLine) - 1);
  varnhold::dos::DosExit(201);
}

}  // namespace std

// Standard output and standard error as DOS handles: whether one is the
// console, and writing the whole of a text to one.

#ifndef VARNHOLD_PLATFORM_DOS_OUTPUT_HANDLES_H_
#define VARNHOLD_PLATFORM_DOS_OUTPUT_HANDLES_H_

#include <cstdint>
#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

// True when handle is the console device's output.
bool IsConsoleOutput(std::uint16_t handle);

// Writes all of bytes to handle, in pieces of at most 32 KB. 0, or the I/O
// result code of the write that failed: 101 for one that took nothing (a
// full disk); for a device that failed (AUX, a printer), 150 plus the error
// number that its critical error gave, or a write fault (160) where DOS
// raised none (DOSBox's devices).
IoCode WriteWhole(std::uint16_t handle, std::string_view bytes);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DOS_OUTPUT_HANDLES_H_

// Reads of far memory through FS. In real mode a segment register takes any
// value, and the 32-bit address registers that GCC's 16-bit code uses stay
// below 64 KB here, as every address of the program does.

#include "platform/dos/far_memory.h"

namespace varnhold::dos {

std::uint16_t OwnSegment() {
  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

std::uint8_t ReadFarByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "r"(static_cast<std::uint32_t>(offset))
               : "memory");
  return value;
}

std::uint16_t ReadFarWord(std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint16_t>(ReadFarByte(segment, offset) |
                                    ReadFarByte(segment, static_cast<std::uint16_t>(offset + 1))
                                        << 8);
}

void CopyFromFar(std::uint16_t segment, std::uint16_t offset, void* dest, std::size_t size) {
  auto* out = static_cast<std::uint8_t*>(dest);
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = ReadFarByte(segment, static_cast<std::uint16_t>(offset + i));
  }
}

}  // namespace varnhold::dos

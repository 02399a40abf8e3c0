// Memory outside the program's own segment: the environment block, the
// BIOS data area at segment 40h, the text screen at B800h, another
// program's interrupt handler. The program's code keeps DS, ES and SS on its
// one segment, so these are reached through FS, which nothing else uses.

#ifndef VARNHOLD_PLATFORM_DOS_FAR_MEMORY_H_
#define VARNHOLD_PLATFORM_DOS_FAR_MEMORY_H_

#include <cstddef>
#include <cstdint>

namespace varnhold::dos {

// A real-mode address: segment * 16 + offset.
struct FarPointer {
  std::uint16_t offset = 0;
  std::uint16_t segment = 0;
  friend bool operator==(const FarPointer&, const FarPointer&) = default;
};

// The program's own segment (CS = DS = ES = SS in a .COM program).
std::uint16_t OwnSegment();

// The byte and the little-endian word at segment:offset.
std::uint8_t ReadFarByte(std::uint16_t segment, std::uint16_t offset);
std::uint16_t ReadFarWord(std::uint16_t segment, std::uint16_t offset);

// Copies size bytes from segment:offset into dest, in the program's segment.
// REQUIRES: offset + size does not pass the end of the far segment (no wrap).
void CopyFromFar(std::uint16_t segment, std::uint16_t offset, void* dest, std::size_t size);

}  // namespace varnhold::dos

#endif  // VARNHOLD_PLATFORM_DOS_FAR_MEMORY_H_

// Reads of the program segment prefix, which is at offset 0 of the
// program's own segment, and of the environment, which is a segment of its
// own.

#include "platform/dos/program_segment.h"

#include <algorithm>

#include "platform/dos/far_memory.h"

// The prefix itself, at address 0 of the program's segment (DS): the
// linker script places the name there.
extern "C" const std::uint8_t __program_segment_prefix[256];

namespace varnhold::dos {
namespace {

// The program segment prefix's fields (offsets from the segment's start).
inline constexpr std::uint16_t kMemoryEndOffset = 0x02;
inline constexpr std::uint16_t kDefaultJobFileTable = 0x18;
inline constexpr std::uint16_t kEnvironmentOffset = 0x2C;
inline constexpr std::uint16_t kJobFileTableSizeOffset = 0x32;
inline constexpr std::uint16_t kJobFileTablePointerOffset = 0x34;
inline constexpr std::uint16_t kTailLengthOffset = 0x80;
inline constexpr std::uint16_t kTailTextOffset = 0x81;
inline constexpr std::size_t kTailCapacity = 127;
// An environment is at most 32 KB long.
inline constexpr std::uint16_t kEnvironmentLimit = 0x8000;

std::uint8_t PrefixByte(std::uint16_t offset) { return __program_segment_prefix[offset]; }
std::uint16_t PrefixWord(std::uint16_t offset) {
  return static_cast<std::uint16_t>(PrefixByte(offset) |
                                    PrefixByte(static_cast<std::uint16_t>(offset + 1)) << 8);
}

// The offset of the string that follows the one at offset, in segment.
std::uint16_t NextString(std::uint16_t segment, std::uint16_t offset) {
  while (offset < kEnvironmentLimit && ReadFarByte(segment, offset) != 0) ++offset;
  return static_cast<std::uint16_t>(offset + 1);
}

// Copies the NUL-terminated far string at offset, cut to capacity - 1.
std::size_t CopyFarString(std::uint16_t segment, std::uint16_t offset, char* out,
                          std::size_t capacity, std::size_t& whole) {
  std::size_t n = 0;
  whole = 0;
  while (offset < kEnvironmentLimit) {
    const auto c = static_cast<char>(ReadFarByte(segment, offset++));
    if (c == '\0') break;
    if (n + 1 < capacity) out[n++] = c;
    ++whole;
  }
  out[n] = '\0';
  return n;
}

}  // namespace

std::string_view CommandTail() {
  const std::size_t length = std::min<std::size_t>(PrefixByte(kTailLengthOffset), kTailCapacity);
  const auto* text = reinterpret_cast<const char*>(__program_segment_prefix + kTailTextOffset);
  std::size_t n = 0;
  while (n < length && text[n] != '\r') ++n;
  return {text, n};
}

std::uint16_t MemoryEndSegment() { return PrefixWord(kMemoryEndOffset); }

std::uint16_t EnvironmentSegment() { return PrefixWord(kEnvironmentOffset); }

int FindEnvironmentVariable(std::string_view name, char* value, std::size_t capacity) {
  value[0] = '\0';
  const std::uint16_t segment = EnvironmentSegment();
  if (segment == 0) return -1;
  for (std::uint16_t at = 0; at < kEnvironmentLimit && ReadFarByte(segment, at) != 0;
       at = NextString(segment, at)) {
    std::size_t i = 0;
    while (i < name.size() && ReadFarByte(segment, static_cast<std::uint16_t>(at + i)) ==
                                  static_cast<std::uint8_t>(name[i])) {
      ++i;
    }
    if (i < name.size() || ReadFarByte(segment, static_cast<std::uint16_t>(at + i)) != '=')
      continue;
    std::size_t whole;
    CopyFarString(segment, static_cast<std::uint16_t>(at + i + 1), value, capacity, whole);
    return static_cast<int>(whole);
  }
  return -1;
}

std::size_t FindProgramPath(char* path, std::size_t capacity) {
  path[0] = '\0';
  const std::uint16_t segment = EnvironmentSegment();
  if (segment == 0) return 0;
  std::uint16_t at = 0;
  while (at < kEnvironmentLimit && ReadFarByte(segment, at) != 0) at = NextString(segment, at);
  // The empty string that ends the variables, then a count of the strings
  // that follow (1: the path).
  if (at >= kEnvironmentLimit - 3 ||
      ReadFarWord(segment, static_cast<std::uint16_t>(at + 1)) == 0) {
    return 0;
  }
  std::size_t whole;
  return CopyFarString(segment, static_cast<std::uint16_t>(at + 3), path, capacity, whole);
}

std::uint8_t JobFileTableEntry(std::uint16_t handle) {
  std::uint16_t size = PrefixWord(kJobFileTableSizeOffset);
  std::uint16_t offset = PrefixWord(kJobFileTablePointerOffset);
  std::uint16_t segment = PrefixWord(kJobFileTablePointerOffset + 2);
  if (segment == 0) {  // DOS 2 keeps the table in the prefix, with 20 entries
    size = 20;
    offset = kDefaultJobFileTable;
    segment = OwnSegment();
  }
  if (handle >= size) return 0xFF;
  return ReadFarByte(segment, static_cast<std::uint16_t>(offset + handle));
}

}  // namespace varnhold::dos

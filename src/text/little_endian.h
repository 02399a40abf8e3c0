// The byte order of both data files: integers little-endian, the least
// significant byte first. Every read and write of a multi-byte integer in a
// file's bytes goes through these four, never a cast over the bytes.

#ifndef VARNHOLD_TEXT_LITTLE_ENDIAN_H_
#define VARNHOLD_TEXT_LITTLE_ENDIAN_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace varnhold {

// The 16-bit unsigned value of in[0] + 256 x in[1].
constexpr std::uint16_t DecodeLe16(std::span<const std::uint8_t, 2> in) {
  return static_cast<std::uint16_t>(in[0] | in[1] << 8);
}

// The 32-bit unsigned value of in[0] + 2^8 in[1] + 2^16 in[2] + 2^24 in[3].
// One expression, which the compiler reads as one 32-bit load where the
// processor is little-endian.
constexpr std::uint32_t DecodeLe32(std::span<const std::uint8_t, 4> in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

// The two bytes of value into out, the low byte first. Byte is the
// buffer's own byte type: char, std::uint8_t or std::byte.
template <typename Byte>
constexpr void EncodeLe16(std::uint16_t value, std::span<Byte, 2> out) {
  out[0] = static_cast<Byte>(value & 0xFF);
  out[1] = static_cast<Byte>(value >> 8);
}

// The four bytes of value into out, the lowest byte first.
template <typename Byte>
constexpr void EncodeLe32(std::uint32_t value, std::span<Byte, 4> out) {
  for (std::size_t i = 0; i < 4; ++i) out[i] = static_cast<Byte>(value >> (8 * i) & 0xFF);
}

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_LITTLE_ENDIAN_H_

// The byte order of the data files, both ways.

#include "text/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace varnhold {
namespace {

// Encodes each value through spans of three byte types, compares the bytes with a handwritten
// table, and decodes them back. The 16-bit functions are checked against the same table, using its
// first two bytes.
TEST(LittleEndian, WordsAndLongsGoLowByteFirstInEveryByteType) {
  const struct {
    std::uint32_t value;
    std::array<std::uint8_t, 4> bytes;
  } cases[] = {{0, {0, 0, 0, 0}},
               {300, {0x2C, 0x01, 0, 0}},
               {70000, {0x70, 0x11, 0x01, 0}},
               {0x04030201, {0x01, 0x02, 0x03, 0x04}},
               {0x80000000, {0, 0, 0, 0x80}},
               {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}}};
  for (const auto& c : cases) {
    std::array<std::uint8_t, 4> as_uint8{};
    std::array<char, 4> as_char{};
    std::array<std::byte, 4> as_byte{};
    EncodeLe32(c.value, std::span(as_uint8));
    EncodeLe32(c.value, std::span(as_char));
    EncodeLe32(c.value, std::span(as_byte));
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(as_uint8[i], c.bytes[i]) << c.value << " byte " << i;
      // Where char is signed, 0xFF reads as -1 and would not equal 255, hence the cast.
      EXPECT_EQ(static_cast<std::uint8_t>(as_char[i]), c.bytes[i]) << c.value << " byte " << i;
      EXPECT_EQ(std::to_integer<std::uint8_t>(as_byte[i]), c.bytes[i]) << c.value << " byte " << i;
    }
    EXPECT_EQ(DecodeLe32(std::span(c.bytes)), c.value);

    std::array<std::uint8_t, 2> word{};
    // The cast keeps the low 16 bits: 70000 is 0x11170, so 0x1170 is encoded as 0x70, 0x11.
    EncodeLe16(static_cast<std::uint16_t>(c.value), std::span(word));
    EXPECT_EQ(word[0], c.bytes[0]) << c.value;
    EXPECT_EQ(word[1], c.bytes[1]) << c.value;
    EXPECT_EQ(DecodeLe16(std::span(c.bytes).first<2>()), c.value & 0xFFFF);
  }
}

}  // namespace
}  // namespace varnhold

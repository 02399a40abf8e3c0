// Code page 437's characters in UTF-8.

#include "text/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

namespace varnhold {
namespace {

std::string Utf8Of(std::uint8_t byte) {
  char out[kMaxUtf8OfByte];
  return std::string(out, Utf8OfCodePage437(byte, out));
}

TEST(CodePage437, AsciiStaysAndTheUpperHalfIsThePcsCharacters) {
  const struct {
    std::uint8_t byte;
    const char* utf8;
  } cases[] = {
      {0x00, std::string_view("\0", 1).data()},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC3\x87"},      // U+00C7 C with cedilla
      {0x81, "\xC3\xBC"},      // U+00FC u with diaeresis
      {0x9E, "\xE2\x82\xA7"},  // U+20A7 peseta sign
      {0x9F, "\xC6\x92"},      // U+0192 f with hook
      {0xB0, "\xE2\x96\x91"},  // U+2591 light shade
      {0xC4, "\xE2\x94\x80"},  // U+2500 box drawing, light horizontal
      {0xE1, "\xC3\x9F"},      // U+00DF sharp s
      {0xE3, "\xCF\x80"},      // U+03C0 pi
      {0xFE, "\xE2\x96\xA0"},  // U+25A0 black square
      {0xFF, "\xC2\xA0"},      // U+00A0 no-break space
  };
  for (const auto& c : cases) {
    const std::string want = c.byte == 0 ? std::string(1, '\0') : std::string(c.utf8);
    EXPECT_EQ(Utf8Of(c.byte), want) << int{c.byte};
  }
}

TEST(CodePage437, EveryUpperByteIsOneCharacterOfTwoOrThreeBytesAndNoneRepeats) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string utf8 = Utf8Of(static_cast<std::uint8_t>(byte));
    ASSERT_GE(utf8.size(), 2u) << byte;
    EXPECT_EQ(static_cast<unsigned char>(utf8[0]) >> 6, 3u) << byte;  // a lead byte
    for (std::size_t i = 1; i < utf8.size(); ++i)
      EXPECT_EQ(static_cast<unsigned char>(utf8[i]) >> 6, 2u) << byte;  // continuation bytes
    for (int other = 0x80; other < byte; ++other)
      EXPECT_NE(Utf8Of(static_cast<std::uint8_t>(other)), utf8) << byte << " " << other;
  }
}

}  // namespace
}  // namespace varnhold

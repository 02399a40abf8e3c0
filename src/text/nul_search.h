// Finding the first NUL of a text, the end of each text in a record's text
// areas: eight characters at a time, for texts too short to repay a call.

#ifndef VARNHOLD_TEXT_NUL_SEARCH_H_
#define VARNHOLD_TEXT_NUL_SEARCH_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace varnhold {

// The position of the first NUL in text, or std::string_view::npos: the
// same as text.find('\0').
inline std::size_t FindNul(std::string_view text) {
  const char* const chars = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, chars + i, 8);
      // The high bit of each NUL byte is set; a byte above a NUL may be
      // marked too, by the borrow, but never one below it, so the lowest
      // mark is the first NUL.
      const std::uint64_t marks = (word - kOnes) & ~word & kHighs;
      if (marks != 0) return i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    }
  }
  for (; i < size; ++i) {
    if (chars[i] == '\0') return i;
  }
  return std::string_view::npos;
}

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_NUL_SEARCH_H_

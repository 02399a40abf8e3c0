// The places of the NULs of a text, one bit each, found at once: a text that
// is split at its NULs, part after part, then costs one bit search a part
// instead of a scan with a branch on every word.

#ifndef VARNHOLD_TEXT_NUL_MAP_H_
#define VARNHOLD_TEXT_NUL_MAP_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnhold {

class NulMap {
 public:
  static constexpr std::size_t kMaxSize = 256;
  static constexpr std::size_t kBlock = 16;  // bytes mapped at a time

  // Maps the text of size characters at window.
  // REQUIRES: size <= kMaxSize, and window has size rounded up to a multiple
  // of kBlock bytes to read (a NUL past size is never taken for the text's).
  NulMap(const char* window, std::size_t size) : size_(size) {
    for (std::size_t i = 0; i < size; i += kBlock) {
      bits_[i / 64] |= BlockNuls(window + i) << (i % 64);
    }
  }

  // The place of the first NUL at or after from, or the text's size when
  // there is none.
  std::size_t NextNul(std::size_t from) const {
    std::size_t w = from / 64;
    if (w >= bits_.size()) return size_;
    const std::uint64_t here = bits_[w] >> (from % 64);
    if (here != 0) return std::min(from + static_cast<std::size_t>(std::countr_zero(here)), size_);
    for (++w; w < bits_.size(); ++w) {
      if (bits_[w] != 0) {
        return std::min(w * 64 + static_cast<std::size_t>(std::countr_zero(bits_[w])), size_);
      }
    }
    return size_;
  }

 private:
  // Bit k set when byte k of the 16 at block is NUL.
  static std::uint64_t BlockNuls(const char* block) {
#if defined(__SSE2__)
    __m128i bytes;
    std::memcpy(&bytes, block, 16);
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
#else
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < kBlock; ++k) bits |= std::uint64_t{block[k] == '\0'} << k;
    return bits;
#endif
  }

  std::array<std::uint64_t, kMaxSize / 64> bits_{};
  std::size_t size_;
};

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_NUL_MAP_H_

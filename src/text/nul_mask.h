// The places of the NULs of a text, one bit each, found at once and then
// taken first to last: a text split at its NULs costs one bit search a part,
// and finding where a part ends waits only on clearing the bit of the NUL
// before it, not on a scan of the part or a look-up of the word it is in.

#ifndef VARNHOLD_TEXT_NUL_MASK_H_
#define VARNHOLD_TEXT_NUL_MASK_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnhold {

class NulMask {
 public:
  static constexpr std::size_t kMaxSize = 128;
  static constexpr std::size_t kBlock = 16;  // bytes looked at a time

  // Maps the text of size characters at window.
  // REQUIRES: size <= kMaxSize, and window has size rounded up to a multiple
  // of kBlock bytes to read (a NUL past size is never taken for the text's).
  NulMask(const char* window, std::size_t size) : size_(size) {
    std::uint64_t words[2] = {0, 0};
    for (std::size_t i = 0; i < size; i += kBlock) {
      words[i / 64] |= BlockNuls(window + i) << (i % 64);
    }
    low_ = words[0] & BitsBelow(size);
    high_ = words[1] & BitsBelow(size > 64 ? size - 64 : 0);
  }

  // The place of the first NUL not yet dropped, or the text's size when
  // there is none.
  std::size_t First() const {
    const auto place =
        static_cast<std::size_t>(low_ != 0 ? std::countr_zero(low_) : 64 + std::countr_zero(high_));
    return std::min(place, size_);
  }

  // Drops the first NUL, so that First gives the one after it; nothing when
  // there is none left: the 128 bits taken as one number, AND that number less one.
  void DropFirst() {
    const std::uint64_t borrow = low_ == 0 ? 1 : 0;
    low_ &= low_ - 1;
    high_ &= high_ - borrow;
  }

 private:
  static constexpr std::uint64_t BitsBelow(std::size_t n) {
    return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  }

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

  std::uint64_t low_;   // places 0 to 63
  std::uint64_t high_;  // places 64 to 127
  std::size_t size_;
};

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_NUL_MASK_H_

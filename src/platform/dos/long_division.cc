// The 64-bit divisions that GCC calls on its own for 32-bit code (the 386
// divides 64 bits by 32 at most): __udivdi3, __umoddi3, __udivmoddi4,
// __divdi3, __moddi3 and __divmoddi4. A .COM program cannot link libgcc,
// which is built for 32-bit mode, so they are here, built with the
// program's own flags (its register arguments included). Quotients round
// toward zero and a remainder has the sign of the dividend, as C++ says.
// A division by zero divides by zero in the processor, which raises the
// divide error (INT 0) as any division by zero does.

#include <cstdint>

namespace {

using U64 = std::uint64_t;
using U32 = std::uint32_t;

// (high:low) / divisor. REQUIRES: high < divisor, so the quotient fits.
U32 DivideWide(U32 high, U32 low, U32 divisor, U32& remainder) {
  U32 quotient;
  asm("divl %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
  return quotient;
}

U64 UnsignedDivide(U64 n, U64 d, U64& remainder) {
  const auto d_high = static_cast<U32>(d >> 32);
  if (d_high == 0) {
    const auto divisor = static_cast<U32>(d);
    const auto n_high = static_cast<U32>(n >> 32);
    U32 r;
    // The high word first (a division by zero faults here), then the rest
    // with its remainder on top.
    const U32 q_high = DivideWide(0, n_high, divisor, r);
    const U32 q_low = DivideWide(r, static_cast<U32>(n), divisor, r);
    remainder = r;
    return static_cast<U64>(q_high) << 32 | q_low;
  }
  // The divisor has 33 bits or more, so the quotient fits in 32: one bit at
  // a time, from the highest place the divisor can be shifted to.
  U64 quotient = 0;
  int shift = 0;
  while ((d << shift) >> 63 == 0 && (d << (shift + 1)) <= n) ++shift;
  for (; shift >= 0; --shift) {
    const U64 part = d << shift;
    if (n >= part) {
      n -= part;
      quotient |= U64{1} << shift;
    }
  }
  remainder = n;
  return quotient;
}

U64 Magnitude(std::int64_t v) { return v < 0 ? U64{0} - static_cast<U64>(v) : static_cast<U64>(v); }

std::int64_t Signed(U64 magnitude, bool negative) {
  return static_cast<std::int64_t>(negative ? U64{0} - magnitude : magnitude);
}

}  // namespace

extern "C" {

U64 __udivmoddi4(U64 n, U64 d, U64* remainder) {
  U64 r;
  const U64 q = UnsignedDivide(n, d, r);
  if (remainder != nullptr) *remainder = r;
  return q;
}

U64 __udivdi3(U64 n, U64 d) {
  U64 r;
  return UnsignedDivide(n, d, r);
}

U64 __umoddi3(U64 n, U64 d) {
  U64 r;
  UnsignedDivide(n, d, r);
  return r;
}

std::int64_t __divmoddi4(std::int64_t n, std::int64_t d, std::int64_t* remainder) {
  U64 r;
  const U64 q = UnsignedDivide(Magnitude(n), Magnitude(d), r);
  if (remainder != nullptr) *remainder = Signed(r, n < 0);
  return Signed(q, (n < 0) != (d < 0));
}

std::int64_t __divdi3(std::int64_t n, std::int64_t d) { return __divmoddi4(n, d, nullptr); }

std::int64_t __moddi3(std::int64_t n, std::int64_t d) {
  std::int64_t r;
  __divmoddi4(n, d, &r);
  return r;
}

}  // extern "C"

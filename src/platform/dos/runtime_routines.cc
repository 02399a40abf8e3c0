// The memory and string routines that GCC calls on its own, for copies and
// fills of objects and for the standard library's char traits: memcpy,
// memmove, memset, memcmp, memchr and strlen. A .COM program links no C
// library (one built for 32-bit mode would decode differently in a 16-bit
// segment), so they are here. This file is built with -fno-builtin and
// -fno-tree-loop-distribute-patterns, so that no loop of it becomes a call
// of the routine it implements; the copies, the fill and the search are
// string instructions, which need ES = DS (as everywhere in the program) and
// the direction flag clear (as the start-up code leaves it). (A string
// instruction takes the 386 a few cycles a byte, a loop of its own several
// instructions; the record path searches some 250 bytes a record for the
// ends of its texts. Its copies are short: moving four bytes a step gains
// less than the steps that split the count cost.)

#include <cstddef>
#include <cstdint>

extern "C" {

void* memcpy(void* dest, const void* src, std::size_t n) {
  void* d = dest;
  asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
  return dest;
}

void* memmove(void* dest, const void* src, std::size_t n) {
  auto* d = static_cast<unsigned char*>(dest);
  const auto* s = static_cast<const unsigned char*>(src);
  if (d <= s || d >= s + n) return memcpy(dest, src, n);
  // The regions overlap with dest above src: copy from the last byte down.
  d += n - 1;
  s += n - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
  return dest;
}

void* memset(void* dest, int c, std::size_t n) {
  void* d = dest;
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
  return dest;
}

int memcmp(const void* a, const void* b, std::size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

void* memchr(const void* s, int c, std::size_t n) {
  if (n == 0) return nullptr;  // no step: the flags would say nothing
  const auto* p = static_cast<const unsigned char*>(s);
  bool found;
  // Stops behind the first match, with ZF set, or behind the last byte.
  asm volatile("repne scasb" : "+D"(p), "+c"(n), "=@ccz"(found) : "a"(c) : "memory");
  return found ? const_cast<unsigned char*>(p - 1) : nullptr;
}

std::size_t strlen(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

}  // extern "C"

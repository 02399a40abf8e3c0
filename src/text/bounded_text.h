// A text of single-byte characters with a fixed maximum length, held inline.
// Every text of the program is one of these: nothing here touches the heap.

#ifndef VARNHOLD_TEXT_BOUNDED_TEXT_H_
#define VARNHOLD_TEXT_BOUNDED_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace varnhold {

// A text of at most Capacity characters. Storing or appending more keeps the
// first characters and drops the rest, silently: that cut is part of every
// text's contract. Characters are bytes; NUL is an ordinary character.
template <std::size_t Capacity>
class BoundedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr BoundedText() = default;
  constexpr BoundedText(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely
  constexpr BoundedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  constexpr void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity);
    std::copy_n(text.data(), n, chars_);
    size_ = static_cast<SizeType>(n);
  }

  constexpr void Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity - size_);
    std::copy_n(text.data(), n, chars_ + size_);
    size_ = static_cast<SizeType>(size_ + n);
  }

  constexpr void Append(char c) {
    if (size_ < Capacity) chars_[size_++] = c;
  }

  constexpr void Clear() { size_ = 0; }

  constexpr std::string_view view() const { return {chars_, size_}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr char operator[](std::size_t i) const { return chars_[i]; }
  // REQUIRES: i < size().
  constexpr char& operator[](std::size_t i) { return chars_[i]; }

  friend constexpr bool operator==(const BoundedText& a, std::string_view b) {
    return a.view() == b;
  }

 private:
  // One byte for the texts that fit in it, every text of the records among them.
  using SizeType = std::conditional_t<(Capacity <= 255), std::uint8_t, std::size_t>;
  SizeType size_ = 0;
  char chars_[Capacity] = {};
};

// A text that always has exactly Size characters (flag, date and time texts,
// and the character runs copied byte for byte out of a user record).
template <std::size_t Size>
struct FixedText {
  char chars[Size] = {};

  constexpr std::string_view view() const { return {chars, Size}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT
  static constexpr std::size_t size() { return Size; }

  friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
};

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_BOUNDED_TEXT_H_

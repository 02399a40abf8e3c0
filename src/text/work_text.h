// A work text that texts are taken off the front of, one after the other.

#ifndef VARNHOLD_TEXT_WORK_TEXT_H_
#define VARNHOLD_TEXT_WORK_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace varnhold {

// A text of at most Capacity characters, with the contract of BoundedText
// (storing or appending more keeps the first characters; NUL is an ordinary
// character). Dropping a prefix moves no characters: the text only starts
// further on, so splitting a text into its parts costs nothing per part.
// The characters move back to the front only when an append needs the room.
template <std::size_t Capacity>
class WorkText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr void Assign(std::string_view text) {
    start_ = 0;
    size_ = std::min(text.size(), Capacity);
    std::copy_n(text.data(), size_, chars_);
  }

  constexpr void Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity - size_);
    MakeRoom(n);
    std::copy_n(text.data(), n, chars_ + start_ + size_);
    size_ += n;
  }

  constexpr void Append(char c) {
    if (size_ == Capacity) return;
    MakeRoom(1);
    chars_[start_ + size_++] = c;
  }

  // Drops the first n characters (all of them when n >= size()).
  constexpr void RemovePrefix(std::size_t n) {
    n = std::min(n, size_);
    start_ += n;
    size_ -= n;
  }

  constexpr void Clear() { start_ = size_ = 0; }

  constexpr std::string_view view() const { return {chars_ + start_, size_}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr char operator[](std::size_t i) const { return chars_[start_ + i]; }

  friend constexpr bool operator==(const WorkText& a, std::string_view b) { return a.view() == b; }

 private:
  // REQUIRES: size_ + n <= Capacity.
  constexpr void MakeRoom(std::size_t n) {
    if (start_ + size_ + n <= Capacity) return;
    std::copy(chars_ + start_, chars_ + start_ + size_, chars_);
    start_ = 0;
  }

  std::size_t start_ = 0;
  std::size_t size_ = 0;
  char chars_[Capacity] = {};
};

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_WORK_TEXT_H_

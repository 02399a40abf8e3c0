// A line and the host's line end, handed on in one piece where they fit: so
// that a line stays whole beside other writers of the same file.

#ifndef VARNHOLD_PLATFORM_SHARED_LINE_WITH_END_H_
#define VARNHOLD_PLATFORM_SHARED_LINE_WITH_END_H_

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace varnhold {

// The host's line end: "\n" on POSIX, "\r\n" on Windows and DOS. Defined by
// each host's console.
extern const std::string_view kLineEnd;

// The longest line, line end included, that is handed on in one piece.
inline constexpr std::size_t kMaxJoinedLine = 512;

// Calls write once with text and kLineEnd joined, or, for a longer text,
// with the text and then with the line end.
template <typename Write>
void WriteWithLineEnd(std::string_view text, Write&& write) {
  char line[kMaxJoinedLine];
  if (text.size() + kLineEnd.size() > sizeof(line)) {
    write(text);
    write(kLineEnd);
    return;
  }
  std::copy_n(text.data(), text.size(), line);
  std::copy_n(kLineEnd.data(), kLineEnd.size(), line + text.size());
  write(std::string_view(line, text.size() + kLineEnd.size()));
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_LINE_WITH_END_H_

// Prose broken into lines at its blanks: for the texts of the help whose
// words depend on the host, so that each is written once and still reads
// as a paragraph on every host.

#ifndef VARNHOLD_TEXT_PARAGRAPH_H_
#define VARNHOLD_TEXT_PARAGRAPH_H_

#include <cstddef>
#include <string_view>

#include "text/bounded_text.h"
#include "text/text_format.h"

namespace varnhold {

// Appends text, words between single blanks, to out as lines of at most
// width characters, each ended by "\n": every line takes as many words as
// fit (a word longer than width stands on a line of its own).
template <std::size_t Capacity>
constexpr void AppendParagraph(BoundedText<Capacity>& out, std::string_view text,
                               std::size_t width) {
  std::size_t line = 0;  // the characters of the line being filled
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = FirstChars(text, blank);
    if (line > 0 && line + 1 + word.size() > width) {
      out.Append('\n');
      line = 0;
    } else if (line > 0) {
      out.Append(' ');
      ++line;
    }
    out.Append(word);
    line += word.size();
    text.remove_prefix(word.size() == text.size() ? word.size() : word.size() + 1);
  }
  out.Append('\n');
}

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_PARAGRAPH_H_

// A small terminal model.

#include "support/screen.h"

#include <algorithm>
#include <cstdlib>

namespace varnhold::testing {
namespace {

// Select Graphic Rendition: 0 (or nothing) resets, 30-37 and 40-47 set the
// text and background colours, 39 and 49 give them back to the terminal.
void ApplyRendition(const std::string& params, Colours& colours) {
  // Applies the parameters from left to right: "0;37;44" resets both colours, then sets text 7 and
  // background 4. Other values, such as 1, change nothing.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(params.find(';', start), params.size());
    // An empty parameter counts as 0, so ";31" resets and then sets text 1.
    const int value = end == start ? 0 : std::atoi(params.substr(start, end - start).c_str());
    if (value == 0) colours = Colours{};
    if (value >= 30 && value <= 37) colours.text = value - 30;
    if (value == 39) colours.text = kDefaultColour;
    if (value >= 40 && value <= 47) colours.background = value - 40;
    if (value == 49) colours.background = kDefaultColour;
    if (end == params.size()) return;
    start = end + 1;
  }
}

}  // namespace

Screen RenderScreen(std::string_view bytes, bool line_feed_returns) {
  Screen s;
  // Grows the screen to reach the cursor and fills any gap with spaces. Long lines do not wrap and
  // nothing scrolls.
  auto put = [&](char c) {
    if (s.lines.size() <= static_cast<std::size_t>(s.cursor_row))
      s.lines.resize(static_cast<std::size_t>(s.cursor_row) + 1);
    std::string& line = s.lines[static_cast<std::size_t>(s.cursor_row)];
    if (line.size() <= static_cast<std::size_t>(s.cursor_column))
      line.resize(static_cast<std::size_t>(s.cursor_column) + 1, ' ');
    line[static_cast<std::size_t>(s.cursor_column)] = c;
    ++s.cursor_column;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      ++s.cursor_row;
      if (line_feed_returns) s.cursor_column = 0;
      // The new row exists even if nothing is written on it: "a\n" gives two lines, the second
      // empty.
      if (s.lines.size() <= static_cast<std::size_t>(s.cursor_row))
        s.lines.resize(static_cast<std::size_t>(s.cursor_row) + 1);
    } else if (c == '\r') {
      s.cursor_column = 0;
    } else if (c == '\b') {
      s.cursor_column = std::max(0, s.cursor_column - 1);
    } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
      // A sequence cut off by the end of the bytes is dropped.
      if (end >= bytes.size()) break;
      const std::string params(bytes.substr(i + 2, end - i - 2));
      const char final_byte = bytes[end];
      if (final_byte == 'J' && params == "2") {
        // Clearing leaves the cursor where it was; only the H sequence takes it home.
        s.lines.clear();
        s.cleared = true;
        s.cleared_in = s.colours;
      } else if (final_byte == 'm') {
        ApplyRendition(params, s.colours);
      } else if (final_byte == 'H') {
        s.cursor_row = 0;
        s.cursor_column = 0;
      }
      // The loop's own increment then steps past the final byte. Sequences not handled above are
      // skipped without effect.
      i = end;
    } else {
      put(c);
    }
  }
  return s;
}

}  // namespace varnhold::testing

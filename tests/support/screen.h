// Renders console output as a terminal shows it: line ends, carriage
// returns, backspaces (which move without erasing) and the few escape
// sequences the program uses (clear screen, cursor home, colours).

#ifndef VARNHOLD_TESTS_SUPPORT_SCREEN_H_
#define VARNHOLD_TESTS_SUPPORT_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

namespace varnhold::testing {

struct Screen {
  std::vector<std::string> lines;  // each as long as its furthest written column
  int cursor_row = 0;
  int cursor_column = 0;
  bool cleared = false;  // an erase-display sequence was seen
};

// A line feed also returns to column 0 when line_feed_returns (as output
// processing on a terminal makes it, and as a reader of a log expects).
Screen RenderScreen(std::string_view bytes, bool line_feed_returns = true);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_SCREEN_H_

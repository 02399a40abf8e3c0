// Renders console output as a terminal shows it: line ends, carriage
// returns, backspaces (which move without erasing) and the few escape
// sequences the program uses (clear screen, cursor home, colours).
// Colours are kept as their numbers 0 to 7, or kDefaultColour for the
// terminal's own (the user's theme).

#ifndef VARNHOLD_TESTS_SUPPORT_SCREEN_H_
#define VARNHOLD_TESTS_SUPPORT_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

namespace varnhold::testing {

inline constexpr int kDefaultColour = -1;

struct Colours {
  int text = kDefaultColour;
  int background = kDefaultColour;
  bool operator==(const Colours&) const = default;
};

struct Screen {
  std::vector<std::string> lines;  // each as long as its furthest written column
  int cursor_row = 0;
  int cursor_column = 0;
  bool cleared = false;  // an erase-display sequence was seen
  Colours cleared_in;    // the colours in force at the last clear
  Colours colours;       // the colours in force at the end, for what follows
};

// A line feed also returns to column 0 when line_feed_returns (as output
// processing on a terminal makes it, and as a reader of a log expects).
Screen RenderScreen(std::string_view bytes, bool line_feed_returns = true);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_SCREEN_H_

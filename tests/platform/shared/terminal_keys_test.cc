// Where the first key of a terminal's input ends.

#include "platform/shared/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace varnhold {
namespace {

// A length covers the first key alone, and what follows stays for the next call: in Esc [ 1 ; 5 C
// x the key is six bytes and x remains. A control character ends an unfinished sequence without
// being part of it, so Esc [ 1 Ctrl-C gives 3 and Ctrl-C is still there to be read as a key.
TEST(TerminalKeys, FirstKeyLength) {
  const struct {
    const char* what;
    std::string input;
    std::size_t length;  // 0: no whole key yet
  } cases[] = {
      {"nothing", "", 0},
      {"a letter", "ab", 1},
      {"Ctrl-C", "\x03\x1b", 1},
      {"Esc alone so far", "\x1b", 0},
      {"Esc, then Esc", "\x1b\x1b[A", 1},
      {"Esc, then Ctrl-C", "\x1b\x03", 1},
      {"Esc, then a line end", "\x1b\r", 1},
      {"cursor up", "\x1b[Ax", 3},
      {"Ctrl and cursor right", "\x1b[1;5Cx", 6},
      {"F5", "\x1b[15~", 5},
      {"a cursor key, unfinished", "\x1b[1;5", 0},
      {"a sequence cut by a control character", "\x1b[1\x03", 3},
      {"F1 of the application keypad", "\x1bOPx", 3},
      {"Esc O, unfinished", "\x1bO", 0},
      {"Alt and O, then a line end", "\x1bO\r", 2},
      {"Alt and a letter", "\x1bxy", 2},
      {"Alt and a character above 127", "\x1b\xe9", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalKeyLength(c.input), c.length) << c.what;
}

}  // namespace
}  // namespace varnhold

// The screen's colours on a terminal: light grey on black while the run
// draws, the user's own colours again afterwards, and no sequence a
// terminal cannot take.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"
#include "support/pty_run.h"
#include "support/screen.h"

namespace varnhold::testing {
namespace {

using ColoursTest = ConversionTest;

// What a terminal receives for text: output processing ends each line with
// a carriage return too.
std::string OnTerminal(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(ColoursTest, TheEnvironmentDecidesWhichSequencesAreWritten) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  const std::string kColours = "\x1b[37;40m";
  const std::string kClear = "\x1b[2J\x1b[H";
  const std::string kReset = "\x1b[0m";
  const struct {
    const char* what;
    const char* term;      // nullptr: no TERM at all
    const char* no_color;  // nullptr: NO_COLOR not set
    std::string before;    // the bytes before the banner
    std::string after;     // the bytes after the closing line
  } cases[] = {
      {"a terminal that takes colours", "xterm", nullptr, kColours + kClear, kReset},
      {"NO_COLOR set", "xterm", "1", kClear, ""},
      {"NO_COLOR set but empty", "xterm", "", kColours + kClear, kReset},
      {"TERM=dumb", "dumb", nullptr, "", ""},
      {"TERM=dumb and NO_COLOR", "dumb", "1", "", ""},
      {"no TERM", nullptr, nullptr, "", ""},
      {"an empty TERM", "", nullptr, "", ""},
  };
  WriteTemplateFile();
  WriteUserLogOf(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtyOptions options;
    options.dir = dir_.path();
    options.in_child = [&c] {
      if (c.term == nullptr)
        ::unsetenv("TERM");
      else
        ::setenv("TERM", c.term, 1);
      if (c.no_color != nullptr) ::setenv("NO_COLOR", c.no_color, 1);
    };
    const PtyResult run = RunOnPty(options);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, c.before + OnTerminal(CompleteRun(3)) + c.after);
  }
}

// On a light theme the terminal's own text colour is dark: the run draws its
// screen light grey on black, and the prompt after it is in the theme's
// colours again.
TEST_F(ColoursTest, TheScreenIsLightGreyOnBlackAndTheUsersColoursReturn) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  WriteTemplateFile();
  WriteUserLogOf(3);
  PtyOptions options;
  options.dir = dir_.path();
  const PtyResult run = RunOnPty(options);
  EXPECT_EQ(run.exit_code, 0);
  const Screen screen = RenderScreen(run.output, /*line_feed_returns=*/false);
  EXPECT_TRUE(screen.cleared);
  EXPECT_EQ(screen.cleared_in, (Colours{7, 0}));
  EXPECT_EQ(screen.lines, kThreeRecordScreen);
  EXPECT_EQ(screen.colours, Colours{});
}

}  // namespace
}  // namespace varnhold::testing

// The message of every I/O result code, as the console line shows it.

#include "diag/io_error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "diag/fatal_error.h"

namespace varnhold {
namespace {

// Checks the whole way from an I/O result code and a file name to the console line.
// ComposeIoErrorMessage chooses a kind and a text, and FatalErrorLine makes the line from them, so
// a change in either step shows in these tests. The line is returned as a std::string, which owns
// its characters however long the composed line lives.
std::string ConsoleLine(std::uint8_t code, std::string_view name) {
  const IoErrorMessage message = ComposeIoErrorMessage(code, name);
  return std::string(FatalErrorLine(message.kind, message.text).view());
}

// Codes 4, 6, 7, 17 and 100 to 105 leave the file name out. Codes 1, 150, 162 and 255 have no
// wording of their own and get the line that quotes the number.
TEST(IoErrorReport, EveryCodeGivesItsLine) {
  const struct {
    std::uint8_t code;
    const char* line;
  } cases[] = {
      {0, "<< ERROR >> error zero USERLOG.BBS"},
      {2, "<< ERROR >> File: USERLOG.BBS not found"},
      {3, "<< ERROR >> Path not found: USERLOG.BBS"},
      {4, "<< ERROR >> Too many files open"},
      {5, "<< ERROR >> File access denied: USERLOG.BBS"},
      {6, "<< ERROR >> File handle error"},
      {7, "<< ERROR >> Invalid file access code"},
      {15, "<< ERROR >> Invalid drive number: USERLOG.BBS"},
      {16, "<< ERROR >> Can't remove current directory: USERLOG.BBS"},
      {17, "<< ERROR >> Can't rename across drives"},
      {100, "<< ERROR >> Program Error: Tried to read beyond eof"},
      {101, "<< ERROR >> The disk seems to be full!!"},
      {102, "<< ERROR >> Program Error: File not assigned"},
      {103, "<< ERROR >> Program Error: File not open"},
      {104, "<< ERROR >> Program Error: File not open for input"},
      {105, "<< ERROR >> Program Error: File not open for output"},
      {106, "<< ERROR >> Invalid numeric format in input file USERLOG.BBS"},
      {1, "<< ERROR >> unknown I/O error (1) filename: USERLOG.BBS"},
      {150, "<< ERROR >> unknown I/O error (150) filename: USERLOG.BBS"},
      {162, "<< ERROR >> unknown I/O error (162) filename: USERLOG.BBS"},
      {255, "<< ERROR >> unknown I/O error (255) filename: USERLOG.BBS"},
  };
  // The name has 11 characters, below the cut at 20, so it appears whole.
  for (const auto& c : cases) EXPECT_EQ(ConsoleLine(c.code, "USERLOG.BBS"), c.line) << int{c.code};
}

TEST(IoErrorReport, FileNameIsCutTo20Characters) {
  // The name is the 25 letters A to Y, so the twentieth and last one kept is T. For code 106 the
  // 37 characters before the name and these 20 make 57.
  EXPECT_EQ(ConsoleLine(5, "ABCDEFGHIJKLMNOPQRSTUVWXY"),
            "<< ERROR >> File access denied: ABCDEFGHIJKLMNOPQRST");
  // The longest message of the table still fits the detail's 60 characters.
  EXPECT_EQ(ConsoleLine(106, "ABCDEFGHIJKLMNOPQRSTUVWXY"),
            "<< ERROR >> Invalid numeric format in input file ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
}  // namespace varnhold

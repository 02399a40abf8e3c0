// Console text on Windows as it reaches redirected output: the text bytes
// alone, every line end CR LF.

#include "platform/console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace varnhold {
namespace {

// The console takes standard output's handle at its first write and keeps
// it: this is the suite's only test that writes to the console.
TEST(ConsoleWindows, RedirectedTextGetsCrLfLineEndsAndNothingElse) {
  testing::TempDir dir;
  const std::string path = (dir / "out.txt").string();
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const HANDLE previous = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ::SetStdHandle(STD_OUTPUT_HANDLE, file);
  const struct {
    bool whole_line;  // written with ConsoleWriteLine
    std::string text;
    std::string bytes;
  } cases[] = {
      {true, "Varnhold, Version 1.0, 04/09/94", "Varnhold, Version 1.0, 04/09/94\r\n"},
      {true, "", "\r\n"},
      {false, "Currently converting record # ", "Currently converting record # "},
      {false, "1       \b\b\b\b\b\b\b\b", "1       \b\b\b\b\b\b\b\b"},
      {false, "usage\n\nline\n", "usage\r\n\r\nline\r\n"},
      {true, "two\nlines", "two\r\nlines\r\n"},
      {true, std::string(300, 'x'), std::string(300, 'x') + "\r\n"},
  };
  std::string expected;
  ConsoleSetColours();  // redirected: no sequence, no attribute
  ConsoleClearScreen();
  for (const auto& c : cases) {
    if (c.whole_line) {
      ConsoleWriteLine(c.text);
    } else {
      ConsoleWrite(c.text);
    }
    expected += c.bytes;
    EXPECT_EQ(testing::AsText(testing::ReadBytes(path)), expected) << c.text;
  }
  ::SetStdHandle(STD_OUTPUT_HANDLE, previous);
  ::CloseHandle(file);
}

}  // namespace
}  // namespace varnhold

// Console output to standard output, unbuffered.

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/console.h"
#include "platform/console_output.h"
#include "platform/io_result.h"
#include "platform/process.h"

namespace varnhold {
namespace {

bool output_is_terminal = false;

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      RuntimeErrorStop(n < 0 ? IoCodeForHostError(errno) : kIoShortWrite, "console output");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void StartConsoleOutput() { output_is_terminal = ::isatty(STDOUT_FILENO) != 0; }

void ConsoleSetBlackBackground() {
  if (output_is_terminal) WriteAll("\x1b[40m");
}

void ConsoleClearScreen() {
  if (output_is_terminal) WriteAll("\x1b[2J\x1b[H");
}

void ConsoleWrite(std::string_view text) { WriteAll(text); }

void ConsoleWriteLine(std::string_view text) {
  // One write for the text and its line end; a longer line is written in two.
  char line[256];
  if (text.size() < sizeof(line)) {
    std::copy_n(text.data(), text.size(), line);
    line[text.size()] = '\n';
    WriteAll(std::string_view(line, text.size() + 1));
    return;
  }
  WriteAll(text);
  WriteAll("\n");
}

}  // namespace varnhold

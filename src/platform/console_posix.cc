// Console output to standard output, unbuffered.

#include <unistd.h>

#include <algorithm>

#include "platform/console.h"
#include "platform/console_output.h"
#include "platform/descriptor_write.h"
#include "platform/io_result.h"
#include "platform/process.h"

namespace varnhold {
namespace {

bool output_is_terminal = false;

// Once a stop has been requested, text that the console has no room for is
// dropped rather than waited for: a reader that stopped reading must not
// keep a stopped run from ending.
void WriteAll(std::string_view bytes) {
  const WriteResult result = WriteWhole(STDOUT_FILENO, bytes, StopRequested);
  if (result.end == WriteEnd::kNothingTaken) RuntimeErrorStop(kIoShortWrite, "console output");
  if (result.end == WriteEnd::kHostError)
    RuntimeErrorStop(IoCodeForHostError(result.host_error), "console output");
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

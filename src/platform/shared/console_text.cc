// The console's text on every host: line ends as the host writes them, and a
// line in one write where it fits.

#include "platform/console.h"
#include "platform/process.h"
#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"
#include "platform/shared/process_host.h"
#include "text/text_format.h"

namespace varnhold {

// Once a stop has been requested the run ends at its next key test, and
// text that cannot be written is dropped: the console's own failures do not
// stop the run first (a terminal that was closed fails every write before
// the stop request that its closing brings arrives, or along with it).
void WriteToConsole(std::string_view bytes) {
  EndAtConsoleBreak();
  if (const IoCode code = WriteConsoleBytes(bytes); code != 0 && !StopRequested())
    RuntimeErrorStop(code, "console output");
}

namespace {

// Hands text to write in pieces, each line feed in it as the host writes a
// line end (the program's texts hold no line end of their own); stops at
// the first piece that write fails, with its code.
template <typename Write>
IoCode WriteWithHostLineEnds(std::string_view text, Write&& write) {
  if (kLineEnd == "\n") return write(text);
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    IoCode code = end > 0 ? write(FirstChars(text, end)) : 0;
    if (code == 0) code = write(kLineEnd);
    if (code != 0) return code;
    text.remove_prefix(end + 1);
  }
  return text.empty() ? 0 : write(text);
}

}  // namespace

void ConsoleWrite(std::string_view text) {
  (void)WriteWithHostLineEnds(text, [](std::string_view piece) {
    WriteToConsole(piece);
    return IoCode{0};
  });
}

IoCode ConsoleWriteAnswer(std::string_view text) {
  return WriteWithHostLineEnds(text, WriteConsoleBytes);
}

void ConsoleWriteLine(std::string_view text) {
  if (text.find('\n') != std::string_view::npos) {
    ConsoleWrite(text);
    WriteToConsole(kLineEnd);
    return;
  }
  WriteWithLineEnd(text, WriteToConsole);
}

}  // namespace varnhold

// The console's text on every host: line ends as the host writes them, and a
// line in one write where it fits.

#include "platform/console.h"
#include "platform/process.h"
#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"
#include "platform/shared/process_host.h"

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

// A line feed in the text is a line end, written as the host writes one
// unless the text gives the CR before it itself.
void ConsoleWrite(std::string_view text) {
  if (kLineEnd == "\n") {
    WriteToConsole(text);
    return;
  }
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    if (end > 0 && text[end - 1] == '\r') {
      WriteToConsole(text.substr(0, end + 1));
    } else {
      if (end > 0) WriteToConsole(text.substr(0, end));
      WriteToConsole(kLineEnd);
    }
    text.remove_prefix(end + 1);
  }
  if (!text.empty()) WriteToConsole(text);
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

// Standard error on DOS: handle 2, which DOS's shell leaves on the console,
// compared with handle 1 through the job file table. On the console a line
// is broken before the screen's last column, at a blank where one fits:
// the screen would break it at its edge, mid-word.

#include "platform/standard_error.h"

#include <algorithm>

#include "platform/dos/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/output_handles.h"
#include "platform/dos/program_segment.h"
#include "platform/shared/standard_error_host.h"

namespace varnhold {
namespace {

// Writes bytes to standard error; a failure is dropped.
void WriteAll(std::string_view bytes) { (void)WriteWhole(dos::kStandardError, bytes); }

// Writes a line and its line end to the console, broken where it would
// reach the screen's last column: at the last blank that fits (the blank
// itself left out), or, for a word longer than a line, at that column.
// StartStandardErrorLine has put the cursor at the start of a line.
void WriteBrokenAtBlanks(std::string_view bytes) {
  const std::size_t width = dos::BiosVideoState().columns - 1u;
  while (std::min(bytes.find('\r'), bytes.size()) > width) {
    std::size_t cut = bytes.rfind(' ', width);
    if (cut == bytes.npos || cut == 0) cut = width;
    WriteAll(bytes.substr(0, cut));
    WriteAll("\r\n");
    bytes.remove_prefix(bytes[cut] == ' ' ? cut + 1 : cut);
  }
  WriteAll(bytes);
}

}  // namespace

// Handles 1 and 2 are the same file when they share their entry of the job
// file table (as DOS starts a program, unless a redirection gave handle 1 a
// file of its own).
bool ConsoleLinesMayGoUnseen() {
  if (IsConsoleOutput(dos::kStandardOutput)) return false;
  return dos::JobFileTableEntry(dos::kStandardOutput) !=
         dos::JobFileTableEntry(dos::kStandardError);
}

void StartStandardErrorLine() {
  if (!IsConsoleOutput(dos::kStandardError)) return;
  if (dos::BiosGetCursor(dos::BiosVideoState().page).column != 0) WriteAll("\r\n");
}

void WriteStandardError(std::string_view bytes) {
  if (IsConsoleOutput(dos::kStandardError)) {
    WriteBrokenAtBlanks(bytes);
  } else {
    WriteAll(bytes);
  }
}

}  // namespace varnhold

// Console output on the web host: the page's console pane, which renders
// the bytes as a terminal does (a backspace moves the cursor back without
// erasing), light grey on black; under node, standard output as it is.

#include "platform/console.h"

#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"
#include "platform/web/host_calls.h"

namespace varnhold {

const std::string_view kLineEnd = "\n";

IoCode WriteConsoleBytes(std::string_view bytes) {
  return static_cast<IoCode>(varnhold_host_write(kWebStandardOutput, bytes.data(), bytes.size()));
}

// The pane is light grey on black whatever the run sets.
void ConsoleSetColours() {}

void ConsoleClearScreen() { varnhold_host_clear_screen(); }

// A page has no job control: the pane is never given away and taken back.
ConsoleResume ConsoleResumed() { return ConsoleResume::kNone; }

}  // namespace varnhold

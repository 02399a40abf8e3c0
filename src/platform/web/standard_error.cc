// Standard error on the web host: the lines below the page's console pane,
// or under node the process's standard error.

#include "platform/standard_error.h"

#include "platform/shared/standard_error_host.h"
#include "platform/web/host_calls.h"

namespace varnhold {

bool ConsoleLinesMayGoUnseen() { return varnhold_host_lines_may_go_unseen() != 0; }

// Its lines are a list of their own, never inside the pane's line.
void StartStandardErrorLine() {}

void WriteStandardError(std::string_view bytes) {
  (void)varnhold_host_write(kWebStandardError, bytes.data(), bytes.size());
}

}  // namespace varnhold

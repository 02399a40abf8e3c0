// A run's start and end on the web host. The page calls the run again and
// again: each starts afresh, and each ends by handing its exit code back to
// the page instead of ending anything. Under node the process ends with it.

#include "platform/process.h"

#include "platform/shared/keyboard_host.h"
#include "platform/shared/process_host.h"
#include "platform/web/host_calls.h"

namespace varnhold {

void StartPlatform() {
  varnhold_host_start();
  StartKeyboard(true);
}

// The page's Stop button is the stop request; node's signals end it as
// node does.
bool StopRequested() { return varnhold_host_stop_requested() != 0; }

// Node ignores SIGPIPE itself: a write to a closed pipe fails.
void LetWritesToClosedPipesFail() {}

// Nothing of the console was changed.
void GiveConsoleBack() {}

void EndProcess(std::uint8_t code) { varnhold_host_end(code); }

// A page has no break key.
bool ConsoleBreakRequested() { return false; }

}  // namespace varnhold

// Keys on the web host: Esc typed in the page, or under node the bytes
// that standard input held when the run started (when it is a file).

#include "platform/shared/keyboard_host.h"
#include "platform/web/host_calls.h"

namespace varnhold {

// The keys of a run are queued by varnhold_host_start, which StartPlatform
// calls: nothing of the keyboard's own to start or give back.
void StartKeyboard(bool) {}
void RestoreKeyboard() {}

bool PollKey(char& key) {
  const int code = varnhold_host_key();
  if (code < 0) return false;
  key = static_cast<char>(code);
  return true;
}

}  // namespace varnhold

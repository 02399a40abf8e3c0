// Key reading on every host: one key read ahead by KeyPressed, given out by
// ReadKey, and a stop request read as Ctrl-C.

#include "platform/console.h"
#include "platform/process.h"
#include "platform/shared/keyboard_host.h"
#include "platform/shared/process_host.h"

namespace varnhold {
namespace {

bool have_key = false;  // one key read ahead by KeyPressed()
char next_key = 0;

}  // namespace

bool KeyPressed() {
  EndAtConsoleBreak();
  if (StopRequested() || have_key) return true;
  if (!PollKey(next_key)) return StopRequested();
  have_key = true;
  return true;
}

char ReadKey() {
  EndAtConsoleBreak();
  if (have_key) {
    have_key = false;
    return next_key;
  }
  return kKeyCtrlC;  // only a stop request makes KeyPressed() true without a key
}

}  // namespace varnhold

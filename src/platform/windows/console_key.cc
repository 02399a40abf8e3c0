// Console input events as keys.

#include "platform/windows/console_key.h"

#include "platform/shared/terminal_keys.h"

namespace varnhold {
namespace {

// Sifts one input record in steps: events that are not keys, releases and lone modifiers drop out
// first, then the break is split off, and what is left becomes a code with a repeat count.
bool IsModifierAlone(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

}  // namespace

ConsoleKey ConsoleKeyOf(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT) return {};
  const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  if (event.bKeyDown == 0 || IsModifierAlone(event.wVirtualKeyCode)) return {};
  if (event.wVirtualKeyCode == VK_CANCEL) return {ConsoleKeyKind::kBreak, 0, 1};
  const DWORD alt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
  const DWORD ctrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
  // AltGr arrives as right Alt plus left Ctrl, so a held Ctrl keeps the character.
  const bool alt_alone =
      (event.dwControlKeyState & alt) != 0 && (event.dwControlKeyState & ctrl) == 0;
  // A count of 0 still stands for one press.
  const WORD repeats = event.wRepeatCount > 0 ? event.wRepeatCount : WORD{1};
  return {ConsoleKeyKind::kKey, alt_alone ? kKeySequence : event.uChar.AsciiChar, repeats};
}

}  // namespace varnhold

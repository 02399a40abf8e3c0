// Console input events and the keys they give: characters as they are,
// keys without one and Alt with a letter as 0, as on a terminal.

#include "platform/windows/console_key.h"

#include <gtest/gtest.h>

namespace varnhold {
namespace {

// Builds the record of one key press or release. The defaults stand for a single press with no
// modifier held, so a table row names only what differs from that.
INPUT_RECORD KeyEvent(bool down, WORD virtual_key, char character, DWORD control_keys = 0,
                      WORD repeats = 1) {
  // Zeroed first, so the scan code and the rest of the character union, of which only the narrow
  // member is set below, hold no stray values.
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = repeats;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.uChar.AsciiChar = character;
  record.Event.KeyEvent.dwControlKeyState = control_keys;
  return record;
}

// Code 0 alone does not mean that no key came: cursor up and a lone Shift both give 0, and only
// the kind separates them. Alt with a letter drops the character the event carries, but right Alt
// together with left Ctrl is how AltGr arrives, so '@' must survive.
TEST(ConsoleKey, KeyEventsGiveTheirCodesAsATerminalWould) {
  const struct {
    const char* what;
    INPUT_RECORD record;
    ConsoleKeyKind kind;
    char code;
    // A held key can come as one event with a count, so x gives 3. Events that give no key expect
    // 0, although their records carry a count of 1.
    WORD repeats;
  } cases[] = {
      {"a", KeyEvent(true, 'A', 'a'), ConsoleKeyKind::kKey, 'a', 1},
      {"Shift and A", KeyEvent(true, 'A', 'A', SHIFT_PRESSED), ConsoleKeyKind::kKey, 'A', 1},
      {"Esc", KeyEvent(true, VK_ESCAPE, 27), ConsoleKeyKind::kKey, 27, 1},
      {"Ctrl-C", KeyEvent(true, 'C', 3, LEFT_CTRL_PRESSED), ConsoleKeyKind::kKey, 3, 1},
      {"x held down", KeyEvent(true, 'X', 'x', 0, 3), ConsoleKeyKind::kKey, 'x', 3},
      {"cursor up", KeyEvent(true, VK_UP, 0, ENHANCED_KEY), ConsoleKeyKind::kKey, 0, 1},
      {"F1", KeyEvent(true, VK_F1, 0), ConsoleKeyKind::kKey, 0, 1},
      {"Alt and a", KeyEvent(true, 'A', 'a', LEFT_ALT_PRESSED), ConsoleKeyKind::kKey, 0, 1},
      {"AltGr and q: @", KeyEvent(true, 'Q', '@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       ConsoleKeyKind::kKey, '@', 1},
      {"Ctrl-Break", KeyEvent(true, VK_CANCEL, 0, LEFT_CTRL_PRESSED), ConsoleKeyKind::kBreak, 0, 1},
      {"a released", KeyEvent(false, 'A', 'a'), ConsoleKeyKind::kNone, 0, 0},
      {"Shift alone", KeyEvent(true, VK_SHIFT, 0, SHIFT_PRESSED), ConsoleKeyKind::kNone, 0, 0},
      {"Ctrl alone", KeyEvent(true, VK_CONTROL, 0, LEFT_CTRL_PRESSED), ConsoleKeyKind::kNone, 0, 0},
      {"Alt alone", KeyEvent(true, VK_MENU, 0, LEFT_ALT_PRESSED), ConsoleKeyKind::kNone, 0, 0},
      {"Caps Lock", KeyEvent(true, VK_CAPITAL, 0), ConsoleKeyKind::kNone, 0, 0},
      {"Windows key", KeyEvent(true, VK_LWIN, 0), ConsoleKeyKind::kNone, 0, 0},
  };
  for (const auto& c : cases) {
    const ConsoleKey key = ConsoleKeyOf(c.record);
    EXPECT_EQ(key.kind, c.kind) << c.what;
    EXPECT_EQ(key.code, c.code) << c.what;
    EXPECT_EQ(key.repeats, c.repeats) << c.what;
  }
}

// Only EventType is set, since it decides which member of the event union is valid; the type has
// to be checked before any key field is read.
TEST(ConsoleKey, OtherEventsGiveNoKey) {
  INPUT_RECORD mouse{};
  mouse.EventType = MOUSE_EVENT;
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  INPUT_RECORD resize{};
  resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
  for (const INPUT_RECORD& record : {mouse, focus, resize})
    EXPECT_EQ(ConsoleKeyOf(record).kind, ConsoleKeyKind::kNone) << record.EventType;
}

}  // namespace
}  // namespace varnhold

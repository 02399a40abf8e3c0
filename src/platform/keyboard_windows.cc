// Keys on Windows: key events of the console while the run owns its input,
// the bytes that can be read without waiting from a pipe or a file.

#include <windows.h>

#include <algorithm>
#include <cstddef>

#include "platform/console.h"
#include "platform/console_windows.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/terminal_keys.h"

namespace varnhold {
namespace {

enum class KeySource { kNone, kConsole, kPipe, kFile };

KeySource key_source = KeySource::kNone;
HANDLE input = nullptr;
bool input_ended = false;  // end of input or a broken pipe: no key will come
bool have_key = false;     // one key read ahead by KeyPressed()
char next_key = 0;
bool console_mode_saved = false;
DWORD saved_console_mode = 0;

// A console key held down arrives once with a repeat count: the key and
// the presses of it still to be given out.
char repeated_key = 0;
WORD repeats_left = 0;

// Bytes read from a pipe or a file and not yet taken as keys.
char pending[32];
DWORD pending_start = 0;
DWORD pending_end = 0;

// Keys that change others and give no key of their own, as on a terminal;
// the break key arrives as the console's break event instead.
bool GivesNoKey(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CANCEL:
      return true;
    default:
      return false;
  }
}

// The key code of a key press: its character; 0 for a key without one
// (cursor and function keys) and for a letter typed with Alt, as a
// terminal sends those as escape sequences. AltGr (right Alt with Ctrl)
// gives its character.
char KeyCodeOf(const KEY_EVENT_RECORD& key) {
  const DWORD alt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
  const DWORD ctrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
  if ((key.dwControlKeyState & alt) != 0 && (key.dwControlKeyState & ctrl) == 0)
    return kKeySequence;
  return key.uChar.AsciiChar;
}

// Takes console input events until one is a key press. False when none is
// waiting.
bool ReadConsoleKey(char& key) {
  if (repeats_left > 0) {
    --repeats_left;
    key = repeated_key;
    return true;
  }
  for (;;) {
    DWORD waiting = 0;
    if (::GetNumberOfConsoleInputEvents(input, &waiting) == 0 || waiting == 0) return false;
    INPUT_RECORD record;
    DWORD read = 0;
    if (::ReadConsoleInputA(input, &record, 1, &read) == 0 || read == 0) return false;
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    if (event.bKeyDown == 0 || GivesNoKey(event.wVirtualKeyCode)) continue;
    key = KeyCodeOf(event);
    repeated_key = key;
    repeats_left = event.wRepeatCount > 1 ? static_cast<WORD>(event.wRepeatCount - 1) : 0;
    return true;
  }
}

// Reads what a pipe or a file holds behind the pending bytes, without
// waiting. An end of input or a broken pipe sets input_ended.
bool ReadMore() {
  if (input_ended) return false;
  pending_start = 0;
  pending_end = 0;
  DWORD wanted = sizeof(pending);
  if (key_source == KeySource::kPipe) {
    DWORD available = 0;
    if (::PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) == 0) {
      input_ended = true;
      return false;
    }
    if (available == 0) return false;
    wanted = std::min(wanted, available);
  }
  DWORD read = 0;
  if (::ReadFile(input, pending, wanted, &read, nullptr) == 0 || read == 0) {
    input_ended = true;
    return false;
  }
  pending_end = read;
  return true;
}

bool ReadStreamKey(char& key) {
  if (pending_start == pending_end && !ReadMore()) return false;
  key = pending[pending_start++];
  return true;
}

bool OutputIsPipe() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  return output != nullptr && output != INVALID_HANDLE_VALUE &&
         ::GetFileType(output) == FILE_TYPE_PIPE;
}

}  // namespace

void StartKeyboard(bool stdin_open) {
  if (!stdin_open) return;
  input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(input, &mode) != 0) {
    // With output into a pipe, the program at its other end may be reading
    // this same console: its modes and its keys are left to that program,
    // and Ctrl-C arrives as the console's event.
    if (OutputIsPipe()) return;
    // Ctrl-C becomes a key (no processed input); no echo, no line editing.
    const DWORD raw =
        mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
    if (::SetConsoleMode(input, raw) == 0) return;
    saved_console_mode = mode;
    console_mode_saved = true;
    key_source = KeySource::kConsole;
    return;
  }
  switch (::GetFileType(input)) {
    case FILE_TYPE_PIPE:
      key_source = KeySource::kPipe;
      break;
    case FILE_TYPE_DISK:
    case FILE_TYPE_CHAR:  // a device such as NUL: reads end at once
      key_source = KeySource::kFile;
      break;
    default:
      break;
  }
}

void RestoreKeyboard() {
  if (!console_mode_saved) return;
  console_mode_saved = false;
  ::SetConsoleMode(input, saved_console_mode);
}

bool KeyPressed() {
  EndAtConsoleBreak();
  if (StopRequested() || have_key) return true;
  bool got = false;
  if (key_source == KeySource::kConsole) {
    got = ReadConsoleKey(next_key);
  } else if (key_source != KeySource::kNone) {
    got = ReadStreamKey(next_key);
  }
  if (!got) return StopRequested();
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

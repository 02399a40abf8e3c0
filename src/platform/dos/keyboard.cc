// Keys on DOS: the BIOS's keyboard buffer, polled, which is the user's
// whatever standard input is; and, when standard input is not the console
// (a file, a pipe, which DOS makes a file, or a device), the bytes of it that
// can be read at once.

#include "platform/console.h"
#include "platform/dos/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/interrupt_handlers.h"
#include "platform/shared/keyboard_host.h"
#include "platform/shared/terminal_keys.h"

namespace varnhold {
namespace {

// Standard input is open and not the console; until it has ended (a file
// at its end gives no key ever again).
bool input_redirected = false;

// The BIOS gives a key without a character (a cursor or function key, and
// on an enhanced keyboard the grey keys' E0h) as a scan code: key code 0,
// as the other hosts give such keys. The word 0000h is what Ctrl-Break
// leaves in the buffer, ahead of its interrupt: the break itself.
bool PollBiosKeyboard(char& key) {
  if (!dos::BiosPeekKey().waiting) return false;
  const std::uint16_t word = dos::BiosReadKey();
  if (word == 0) {
    dos::NoteBreak();
    return false;
  }
  const auto character = static_cast<std::uint8_t>(word);
  key = character == 0xE0 ? kKeySequence : static_cast<char>(character);
  return true;
}

// Reads a byte only when DOS says one is there: a file not at its end, a
// device with input waiting. A file at its end gives no key ever again.
bool PollStandardInput(char& key) {
  if (!input_redirected) return false;
  const auto ready = dos::DosInputReady(dos::kStandardInput);
  if (!ready.ok() || !ready.value) {
    const auto device = dos::DosDeviceInformation(dos::kStandardInput);
    if (!ready.ok() || !device.ok() || (device.value & dos::kDeviceIsCharacterDevice) == 0)
      input_redirected = false;
    return false;
  }
  const auto read = dos::DosRead(dos::kStandardInput, &key, 1);
  if (!read.ok() || read.value == 0) {
    input_redirected = false;
    return false;
  }
  return true;
}

}  // namespace

void StartKeyboard(bool stdin_open) {
  if (!stdin_open) return;
  const auto device = dos::DosDeviceInformation(dos::kStandardInput);
  if (!device.ok()) return;
  const bool console = (device.value & dos::kDeviceIsCharacterDevice) != 0 &&
                       (device.value & dos::kDeviceIsConsoleInput) != 0;
  input_redirected = !console;
}

// The keyboard's modes are never changed: nothing to give back.
void RestoreKeyboard() {}

// The keyboard first: a key typed there is the user's now.
bool PollKey(char& key) { return PollBiosKeyboard(key) || PollStandardInput(key); }

}  // namespace varnhold

// Standard error on DOS: handle 2, which DOS's shell leaves on the console,
// compared with handle 1 through the job file table.

#include "platform/standard_error.h"

#include <algorithm>

#include "platform/dos/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/program_segment.h"
#include "platform/shared/standard_error_host.h"

namespace varnhold {
namespace {

bool IsConsoleOutput(std::uint16_t handle) {
  const auto device = dos::DosDeviceInformation(handle);
  return device.ok() && (device.value & dos::kDeviceIsCharacterDevice) != 0 &&
         (device.value & dos::kDeviceIsConsoleOutput) != 0;
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size(), 0x8000));
    const auto result = dos::DosWrite(dos::kStandardError, bytes.data(), count);
    if (!result.ok() || result.value == 0) return;  // a failure is dropped
    bytes.remove_prefix(result.value);
  }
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

void WriteStandardError(std::string_view bytes) { WriteAll(bytes); }

}  // namespace varnhold

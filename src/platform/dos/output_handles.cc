// IsConsoleOutput and WriteWhole.

#include "platform/dos/output_handles.h"

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/host_error_codes.h"
#include "platform/dos/interrupt_handlers.h"

namespace varnhold {
namespace {

// The largest piece one write is given: DOS counts in 16 bits.
constexpr std::size_t kMaxWrite = 0x8000;

// A device's write fault (its error number 0Ah).
constexpr IoCode kIoWriteFault = kIoDeviceBase + 0x0A;

}  // namespace

bool IsConsoleOutput(std::uint16_t handle) {
  const auto device = dos::DosDeviceInformation(handle);
  return device.ok() && (device.value & dos::kDeviceIsCharacterDevice) != 0 &&
         (device.value & dos::kDeviceIsConsoleOutput) != 0;
}

IoCode WriteWhole(std::uint16_t handle, std::string_view bytes) {
  while (!bytes.empty()) {
    dos::ClearCriticalError();
    const auto count = static_cast<std::uint16_t>(std::min(bytes.size(), kMaxWrite));
    const auto result = dos::DosWrite(handle, bytes.data(), count);
    if (const IoCode code = IoCodeForDosError(result.error); code != 0) {
      const auto device = dos::DosDeviceInformation(handle);
      const bool failed_device = code < kIoDeviceBase && device.ok() &&
                                 (device.value & dos::kDeviceIsCharacterDevice) != 0;
      return failed_device ? kIoWriteFault : code;
    }
    if (result.value == 0) return kIoShortWrite;
    bytes.remove_prefix(result.value);
  }
  return 0;
}

}  // namespace varnhold

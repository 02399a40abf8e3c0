// IoCodeForDosError.

#include "platform/dos/host_error_codes.h"

#include "platform/dos/dos_calls.h"
#include "platform/dos/interrupt_handlers.h"

namespace varnhold {

IoCode IoCodeForDosError(std::uint16_t error) {
  const dos::CriticalError critical = dos::LastCriticalError();
  // Cleared even when error is 0, since a critical error answered with "ignore" can leave its note
  // behind a successful call.
  dos::ClearCriticalError();
  if (error == 0) return 0;
  // With no note, 83 becomes 150 + 12 = 162, general failure.
  if (error == dos::kDosFailedOnCriticalError)
    return static_cast<IoCode>(kIoDeviceBase + (critical.happened ? critical.device_error : 12));
  if (error == kDosSharingViolation || error == kDosLockViolation) return kIoAccessDenied;
  return error;
}

}  // namespace varnhold

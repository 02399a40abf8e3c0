// IoCodeForDosError.

#include "platform/dos/host_error_codes.h"

#include "platform/dos/dos_calls.h"
#include "platform/dos/interrupt_handlers.h"

namespace varnhold {

IoCode IoCodeForDosError(std::uint16_t error) {
  const dos::CriticalError critical = dos::LastCriticalError();
  dos::ClearCriticalError();
  // Whatever DOS gave back after a critical error, the device failed: also
  // an error 0 after the answer "ignore" (where "fail" is not allowed), whose
  // data never reached the disk.
  if (critical.happened) return static_cast<IoCode>(kIoDeviceBase + critical.device_error);
  if (error == 0) return 0;
  if (error == dos::kDosFailedOnCriticalError) return kIoGeneralFailure;
  if (error == kDosSharingViolation || error == kDosLockViolation) return kIoAccessDenied;
  return error;
}

}  // namespace varnhold

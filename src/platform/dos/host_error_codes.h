// How DOS's error codes become the I/O result codes the messages know. The
// messages' codes are DOS's own (2 file not found, 3 path not found, 4 too
// many open files, 5 access denied, 6 invalid handle, 12 invalid access
// code, 15 invalid drive, ...), so DOS's code passes through as it stands,
// but for two kinds of failure:
// - a sharing or lock violation (32, 33: with SHARE loaded, another program
//   holds the file in a mode that excludes ours) is access denied (5), as
//   the other hosts report a file held open by another program;
// - a critical error that the call met is the storage device's own failure,
//   whatever DOS gave back (83 after the handler's "fail", or 0 after its
//   "ignore" where "fail" is not allowed): 150 plus the device's error
//   number, as the handler noted it (150 write-protected, 152 drive not
//   ready, 160 write fault, 162 general failure, ...); 83 with no critical
//   error noted is a general failure (162).

#ifndef VARNHOLD_PLATFORM_DOS_HOST_ERROR_CODES_H_
#define VARNHOLD_PLATFORM_DOS_HOST_ERROR_CODES_H_

#include <cstdint>

#include "platform/io_result.h"

namespace varnhold {

inline constexpr std::uint16_t kDosSharingViolation = 32;
inline constexpr std::uint16_t kDosLockViolation = 33;

// The I/O result code of a DOS call that gave error (0 for success), with
// the critical error noted since the last ClearCriticalError (call it just
// before the DOS call); the critical error is taken, so that the next call
// starts clean.
IoCode IoCodeForDosError(std::uint16_t error);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DOS_HOST_ERROR_CODES_H_

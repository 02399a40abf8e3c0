// I/O result codes: the number every file action gives back, 0 for success.
// Each host turns its own errors into them through a table of its own
// (platform/posix/host_error_codes.h, platform/windows/host_error_codes.h);
// the run keeps the result of the last action (run/data_files.h).

#ifndef VARNHOLD_PLATFORM_IO_RESULT_H_
#define VARNHOLD_PLATFORM_IO_RESULT_H_

#include <cstdint>

namespace varnhold {

using IoCode = std::uint16_t;

// Codes of the file layer itself, as opposed to the operating system's.
inline constexpr IoCode kIoShortRead = 100;   // fewer bytes read than asked for
inline constexpr IoCode kIoShortWrite = 101;  // fewer bytes written: the disk is full
inline constexpr IoCode kIoNotOpen = 103;     // the file is not open
inline constexpr IoCode kIoAccessDenied = 5;
// Failures of the storage device arrive as this plus the device's error number.
inline constexpr IoCode kIoDeviceBase = 150;
// A failure of the device that names no cause of its own.
inline constexpr IoCode kIoGeneralFailure = kIoDeviceBase + 12;
// No failure of the file: the action had to wait, and a stop request (a
// stop signal) cut the wait short. Above 255, so that no message of a failed
// file action can stand for it: the run ends as the stop asks.
inline constexpr IoCode kIoStopped = 0x100;

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_IO_RESULT_H_

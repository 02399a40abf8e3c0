// I/O result codes: the number every file action leaves behind, 0 for
// success. The table that turns the host's errors into them is the host's
// own: host_error_codes_posix.h, host_error_codes_windows.h.

#ifndef VARNHOLD_PLATFORM_IO_RESULT_H_
#define VARNHOLD_PLATFORM_IO_RESULT_H_

#include <cstdint>

namespace varnhold {

// Codes of the file layer itself, as opposed to the operating system's.
inline constexpr std::uint16_t kIoShortRead = 100;   // fewer bytes read than asked for
inline constexpr std::uint16_t kIoShortWrite = 101;  // fewer bytes written: the disk is full
inline constexpr std::uint16_t kIoNotOpen = 103;     // the file is not open
inline constexpr std::uint16_t kIoAccessDenied = 5;
// Failures of the storage device arrive as this plus the device's error number.
inline constexpr std::uint16_t kIoDeviceBase = 150;
// A failure of the device that names no cause of its own.
inline constexpr std::uint16_t kIoGeneralFailure = kIoDeviceBase + 12;

// The pending result of the last file action. Every action sets it; the
// result test takes it, which clears it for the next action.
void SetIoResult(std::uint16_t code);
std::uint16_t TakeIoResult();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_IO_RESULT_H_

// I/O result codes: the number every file action leaves behind, 0 for
// success, and the one table that turns the host's errors into them.

#ifndef VARNHOLD_PLATFORM_IO_RESULT_H_
#define VARNHOLD_PLATFORM_IO_RESULT_H_

#include <array>
#include <cerrno>
#include <cstdint>

namespace varnhold {

// Codes of the file layer itself, as opposed to the operating system's.
inline constexpr std::uint16_t kIoShortRead = 100;   // fewer bytes read than asked for
inline constexpr std::uint16_t kIoShortWrite = 101;  // fewer bytes written: the disk is full
inline constexpr std::uint16_t kIoNotOpen = 103;     // the file is not open
inline constexpr std::uint16_t kIoAccessDenied = 5;
// Failures of the storage device arrive as this plus the device's error number.
inline constexpr std::uint16_t kIoDeviceBase = 150;

struct HostErrorCode {
  int host_error;      // an errno value
  std::uint16_t code;  // the I/O result code it stands for
};

// How the host's errors map onto the codes the messages know. An errno not
// listed here is passed on as 150 + 12 (general failure of the device).
inline constexpr std::array<HostErrorCode, 21> kHostErrorCodes = {{
    {ENOENT, 2},   // file not found
    {ENOTDIR, 3},  // a directory on the path is not one
    {ENAMETOOLONG, 3},
    {ELOOP, 3},
    {EMFILE, 4},  // too many open files
    {ENFILE, 4},
    {EACCES, 5},  // access denied
    {EPERM, 5},
    {EISDIR, 5},  // a directory of that name
    {EROFS, 5},   // read-only file system
    {ETXTBSY, 5},
    {EBUSY, 5},
    {EBADF, 6},               // invalid file handle
    {EINVAL, 7},              // invalid file access code
    {EXDEV, 17},              // across devices
    {ENOSPC, kIoShortWrite},  // no space left: the disk is full
    {EDQUOT, kIoShortWrite},
    {EFBIG, kIoShortWrite},      // file size limit reached
    {ENXIO, kIoDeviceBase + 2},  // device not ready
    {ENODEV, kIoDeviceBase + 2},
    {EPIPE, kIoDeviceBase + 10},  // write fault: the reader went away
}};

inline constexpr std::uint16_t kIoGeneralFailure = kIoDeviceBase + 12;

// The code for an errno value (EIO and anything unlisted: general failure).
constexpr std::uint16_t IoCodeForHostError(int host_error) {
  for (const HostErrorCode& entry : kHostErrorCodes) {
    if (entry.host_error == host_error) return entry.code;
  }
  return kIoGeneralFailure;
}

// The pending result of the last file action. Every action sets it; the
// result test takes it, which clears it for the next action.
void SetIoResult(std::uint16_t code);
std::uint16_t TakeIoResult();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_IO_RESULT_H_

// How errno values map onto the I/O result codes the messages know: the
// one table of them, for the POSIX host.

#ifndef VARNHOLD_PLATFORM_POSIX_HOST_ERROR_CODES_H_
#define VARNHOLD_PLATFORM_POSIX_HOST_ERROR_CODES_H_

#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/io_result.h"

namespace varnhold {

struct HostErrorCode {
  int host_error;  // an errno value
  IoCode code;     // the I/O result code it stands for
};

// How the host's errors map onto the codes the messages know. An errno not
// listed here is passed on as 150 + 12 (general failure of the device).
inline constexpr std::array<HostErrorCode, 22> kHostErrorCodes = {{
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
    {EWOULDBLOCK, 5},         // an open that would wait for another program's lease to end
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

// The code for an errno value (EIO and anything unlisted: general failure).
constexpr IoCode IoCodeForHostError(int host_error) {
  for (const HostErrorCode& entry : kHostErrorCodes) {
    if (entry.host_error == host_error) return entry.code;
  }
  return kIoGeneralFailure;
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_HOST_ERROR_CODES_H_

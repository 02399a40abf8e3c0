// How errno values map onto the I/O result codes the messages know, and onto
// the causes of a refused open: the one table of them, for the POSIX host.

#ifndef VARNHOLD_PLATFORM_POSIX_HOST_ERROR_CODES_H_
#define VARNHOLD_PLATFORM_POSIX_HOST_ERROR_CODES_H_

#include <array>
#include <cerrno>

#include "platform/io_result.h"
#include "platform/shared/host_error_table.h"

namespace varnhold {

// How the host's errors map onto the codes the messages know, and why an
// open refused with one was refused, where the error alone tells. An errno
// not listed here is passed on as 150 + 12 (general failure of the device).
inline constexpr std::array<HostErrorRow<int>, 22> kHostErrorCodes = {{
    {ENOENT, 2},   // file not found
    {ENOTDIR, 3},  // a directory on the path is not one
    {ENAMETOOLONG, 3},
    {ELOOP, 3},
    {EMFILE, 4},  // too many open files
    {ENFILE, 4},
    {EACCES, 5},  // access denied: what stands in the way is looked for
    {EPERM, 5},
    {EISDIR, 5, AccessRefusal::kDirectory},              // a directory of that name
    {EROFS, 5, AccessRefusal::kReadOnlyFileSystem},      // read-only file system
    {ETXTBSY, 5, AccessRefusal::kHeldByAnotherProgram},  // a program that is running
    {EBUSY, 5},
    // An open that would wait for another program's lease (a file server's) to end.
    {EWOULDBLOCK, 5, AccessRefusal::kHeldByAnotherProgram},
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
static_assert(IsOneTable(kHostErrorCodes));

// The code for an errno value (EIO and anything unlisted: general failure).
constexpr IoCode IoCodeForHostError(int host_error) {
  return RowOf(kHostErrorCodes, host_error).code;
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_HOST_ERROR_CODES_H_

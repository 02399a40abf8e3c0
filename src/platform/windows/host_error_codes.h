// How Win32 error codes (GetLastError) map onto the I/O result codes the
// messages know, and onto the causes of a refused open: the one table of
// them, for the Windows host.

#ifndef VARNHOLD_PLATFORM_WINDOWS_HOST_ERROR_CODES_H_
#define VARNHOLD_PLATFORM_WINDOWS_HOST_ERROR_CODES_H_

#include <winerror.h>

#include <array>
#include <cstdint>

#include "platform/io_result.h"
#include "platform/shared/host_error_table.h"

namespace varnhold {

// A file that another program holds open in a mode that excludes ours, or
// has locked, is refused as access denied (5), as the file system's sharing
// reported it to programs that asked for the basic error. The errors of the
// device itself (Win32 19 to 31) are its error numbers 0 to 12 after 150.
// A code not listed here is passed on as 150 + 12 (general failure).
inline constexpr std::array<HostErrorRow<std::uint32_t>, 43> kHostErrorCodes = {{
    {ERROR_FILE_NOT_FOUND, 2},
    {ERROR_PATH_NOT_FOUND, 3},
    {ERROR_INVALID_NAME, 3},  // a name the file system cannot hold
    {ERROR_BAD_PATHNAME, 3},
    {ERROR_FILENAME_EXCED_RANGE, 3},
    {ERROR_DIRECTORY, 3},  // a directory on the path is not one
    {ERROR_BAD_NETPATH, 3},
    {ERROR_BAD_NET_NAME, 3},
    {ERROR_TOO_MANY_OPEN_FILES, 4},
    {ERROR_ACCESS_DENIED, 5},  // a read-only file, a directory: the attributes tell
    {ERROR_SHARING_VIOLATION, 5, AccessRefusal::kHeldByAnotherProgram},
    {ERROR_LOCK_VIOLATION, 5, AccessRefusal::kHeldByAnotherProgram},
    // Mapped into memory by another program.
    {ERROR_USER_MAPPED_FILE, 5, AccessRefusal::kHeldByAnotherProgram},
    {ERROR_DELETE_PENDING, 5},
    {ERROR_CANT_ACCESS_FILE, 5},
    {ERROR_INVALID_HANDLE, 6},
    {ERROR_INVALID_ACCESS, 7},
    {ERROR_INVALID_PARAMETER, 7},
    {ERROR_INVALID_DRIVE, 15},
    {ERROR_CURRENT_DIRECTORY, 16},
    {ERROR_NOT_SAME_DEVICE, 17},
    {ERROR_DISK_FULL, kIoShortWrite},
    {ERROR_HANDLE_DISK_FULL, kIoShortWrite},
    {ERROR_FILE_TOO_LARGE, kIoShortWrite},
    {ERROR_WRITE_PROTECT, kIoDeviceBase + 0},
    {ERROR_BAD_UNIT, kIoDeviceBase + 1},
    {ERROR_NOT_READY, kIoDeviceBase + 2},
    {ERROR_BAD_COMMAND, kIoDeviceBase + 3},
    {ERROR_CRC, kIoDeviceBase + 4},
    {ERROR_BAD_LENGTH, kIoDeviceBase + 5},
    {ERROR_SEEK, kIoDeviceBase + 6},
    {ERROR_NOT_DOS_DISK, kIoDeviceBase + 7},
    {ERROR_SECTOR_NOT_FOUND, kIoDeviceBase + 8},
    {ERROR_OUT_OF_PAPER, kIoDeviceBase + 9},
    {ERROR_WRITE_FAULT, kIoDeviceBase + 10},
    {ERROR_READ_FAULT, kIoDeviceBase + 11},
    {ERROR_GEN_FAILURE, kIoDeviceBase + 12},
    {ERROR_DEV_NOT_EXIST, kIoDeviceBase + 2},        // a device that went away: not ready
    {ERROR_BROKEN_PIPE, kIoDeviceBase + 10},         // write fault: the reader went away
    {ERROR_NO_DATA, kIoDeviceBase + 10},             // the pipe is being closed
    {ERROR_PIPE_NOT_CONNECTED, kIoDeviceBase + 10},  // its reader is gone (so Wine says)
    {ERROR_NETNAME_DELETED, kIoDeviceBase + 2},
    {ERROR_UNEXP_NET_ERR, kIoDeviceBase + 12},
}};

static_assert(IsOneTable(kHostErrorCodes));

// The code for a Win32 error code (anything unlisted: general failure).
constexpr IoCode IoCodeForHostError(std::uint32_t host_error) {
  return RowOf(kHostErrorCodes, host_error).code;
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_WINDOWS_HOST_ERROR_CODES_H_

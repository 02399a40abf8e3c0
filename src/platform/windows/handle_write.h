// Writing the whole of a text to a Windows handle: the console's output and
// standard error.

#ifndef VARNHOLD_PLATFORM_WINDOWS_HANDLE_WRITE_H_
#define VARNHOLD_PLATFORM_WINDOWS_HANDLE_WRITE_H_

#include <windows.h>

#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

// Writes all of bytes to handle, in pieces of at most 64 KiB (a console
// refuses larger ones on some systems). 0, or the I/O result code of the
// write that failed (kIoShortWrite for one that took nothing).
IoCode WriteWhole(HANDLE handle, std::string_view bytes);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_WINDOWS_HANDLE_WRITE_H_

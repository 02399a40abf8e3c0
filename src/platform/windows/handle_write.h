// Writing the whole of a text to a Windows handle: the console's output and
// standard error.

#ifndef VARNHOLD_PLATFORM_WINDOWS_HANDLE_WRITE_H_
#define VARNHOLD_PLATFORM_WINDOWS_HANDLE_WRITE_H_

#include <windows.h>

#include <string_view>

namespace varnhold {

// Writes all of bytes to handle, in pieces of at most 64 KiB. False when a
// write failed, with error := its GetLastError(), or took nothing and gave
// no error, with error := ERROR_SUCCESS.
bool WriteWhole(HANDLE handle, std::string_view bytes, DWORD& error);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_WINDOWS_HANDLE_WRITE_H_

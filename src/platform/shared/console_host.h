// What each host's console output supplies to the console's text, which is
// written once for every host (shared/console_text.cc), and what that part
// offers the host's own sequences in return.

#ifndef VARNHOLD_PLATFORM_SHARED_CONSOLE_HOST_H_
#define VARNHOLD_PLATFORM_SHARED_CONSOLE_HOST_H_

#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

// Host: writes all of bytes, as they are, to standard output at once. 0, or
// the I/O result code of the write that failed. Once a stop has been
// requested, bytes that find no room are dropped rather than waited for. A
// write that fails because the console itself has gone (a terminal hung up,
// a console window closed) requests the stop where the host can tell.
IoCode WriteConsoleBytes(std::string_view bytes);

// The environment variable that, set and not empty, asks for text without
// colours; each host reads it in its own way.
inline constexpr char kNoColourVariable[] = "NO_COLOR";

// Shared: whether the colours may be set, given the value of NO_COLOR as
// the host read it (nullptr when it is not set).
constexpr bool ColoursAllowedBy(const char* no_colour) {
  return no_colour == nullptr || *no_colour == '\0';
}

// Shared: WriteConsoleBytes, after the console's break has been looked for
// (EndAtConsoleBreak); a failed write takes the run-time error stop, unless
// a stop has been requested: the text is then dropped. The host writes its
// colour and clearing sequences through it too.
void WriteToConsole(std::string_view bytes);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_CONSOLE_HOST_H_

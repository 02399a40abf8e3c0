// The console output's set-up on DOS, for the host's process start.

#ifndef VARNHOLD_PLATFORM_DOS_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_DOS_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether handle 1 is the console device, and whether NO_COLOR leaves
// the colours alone.
void StartConsoleOutput();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DOS_CONSOLE_OUTPUT_H_

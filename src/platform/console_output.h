// The console output's set-up, for the process layer only.

#ifndef VARNHOLD_PLATFORM_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether standard output is a terminal, which decides whether colour
// and clearing become escape sequences.
void StartConsoleOutput();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_CONSOLE_OUTPUT_H_

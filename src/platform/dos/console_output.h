// The console output's set-up on DOS, for the host's process start and end.

#ifndef VARNHOLD_PLATFORM_DOS_CONSOLE_OUTPUT_H_
#define VARNHOLD_PLATFORM_DOS_CONSOLE_OUTPUT_H_

namespace varnhold {

// Notes whether handle 1 is the console device, and whether NO_COLOR leaves
// the colours alone; puts the console device on handles 1 and 2 into raw
// mode for the run.
void StartConsoleOutput();

// Gives handles 1 and 2 the modes StartConsoleOutput found. Safe to call
// more than once, and before StartConsoleOutput.
void GiveConsoleOutputBack();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DOS_CONSOLE_OUTPUT_H_

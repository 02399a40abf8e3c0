// What each host supplies to the way out of the process, which is written
// once for every host (shared/process.cc), and what that part offers the
// hosts in return.

#ifndef VARNHOLD_PLATFORM_SHARED_PROCESS_HOST_H_
#define VARNHOLD_PLATFORM_SHARED_PROCESS_HOST_H_

#include <cstdint>

namespace varnhold {

// Host: gives back what StartPlatform changed (the terminal's or console's
// modes, the colours set, the interrupt vectors taken), once the exit
// clean-up has run. Nothing takes them again after it.
void GiveConsoleBack();

// Host: ends the run with code: the one seam through which every run ends.
// A console host ends the process there; a host that converts more than
// once in a process (a web page) hands code back to what started the run
// instead. Nothing of the run goes on after it.
[[noreturn]] void EndProcess(std::uint8_t code);

// Host: true once the console's own break key (Ctrl-Break) was pressed. A
// host without one gives false.
bool ConsoleBreakRequested();

// Shared: once the console's break key has been pressed, ends the process
// with exit code 255 and no message; the exit clean-up runs first, as on
// every way out. Called at each key read and console write.
void EndAtConsoleBreak();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_PROCESS_HOST_H_

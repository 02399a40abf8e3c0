// Starting and ending the process: the console's set-up, the stop signals,
// the exit with an 8-bit code and the run-time error stop.

#ifndef VARNHOLD_PLATFORM_PROCESS_H_
#define VARNHOLD_PLATFORM_PROCESS_H_

#include <cstdint>
#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

// Prepares the process: standard descriptors that are closed get a stand-in
// (so that no data file can take their place), SIGPIPE is ignored, SIGINT,
// SIGTERM and SIGHUP become stop requests (unless they are ignored from the
// start), and a terminal on standard input is put in raw mode (no echo, no
// line buffering, no signal keys) unless standard output goes to another
// program. Where there is job control, a stop (from outside, or the
// terminal's suspend key read in raw mode) gives the terminal its modes and
// colours back first, and the job in the foreground again, continued there
// or handed the terminal while it runs, takes them again.
void StartPlatform();

// For the answers to the command's arguments, which are written without
// StartPlatform: a write to a pipe whose reader has gone fails with its
// error, as it does in a run, instead of ending the process (on POSIX,
// SIGPIPE is ignored).
void LetWritesToClosedPipesFail();

// The routine that ExitProcess runs on the way out (after the last console
// output, before the terminal is restored): used to leave the output table
// sound. REQUIRES: it never reaches ExitProcess, RuntimeErrorStop or
// anything that reports, so that the way out runs one way.
void SetExitCleanup(void (*cleanup)());

// Runs the exit clean-up, gives the console back as the process found it
// (its attributes reset, the terminal's input modes restored) and ends the
// process with code, through the host's EndProcess: the one place where a
// run ends (a host that runs more than one in a process, a web page, ends
// the run there and carries on).
[[noreturn]] void ExitProcess(std::uint8_t code);

// The run-time error stop for an action without a result test of its own:
// writes prefix and "Runtime error NNN at <location>." to standard error and
// ends the process with code as its exit code.
[[noreturn]] void RuntimeErrorStop(IoCode code, std::string_view location,
                                   std::string_view prefix = {});

// True once a stop has been requested from outside the keyboard: SIGINT,
// SIGTERM or SIGHUP, or the terminal's hang-up, on POSIX; the console's
// Ctrl-C or its closing on Windows.
bool StopRequested();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_PROCESS_H_

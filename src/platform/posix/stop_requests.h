// Stop requests on POSIX: SIGINT, SIGTERM and SIGHUP, and a hang-up of the
// terminal that the console's writes or the keyboard meet first. The run
// ends at its next key test (StopRequested, platform/process.h).

#ifndef VARNHOLD_PLATFORM_POSIX_STOP_REQUESTS_H_
#define VARNHOLD_PLATFORM_POSIX_STOP_REQUESTS_H_

namespace varnhold {

// The handler of SIGINT, SIGTERM and SIGHUP: notes the stop request.
extern "C" void OnStopSignal(int signal_number);

// When the terminal on fd has hung up (its other end closed: the terminal
// window, the network connection; poll reports POLLHUP), notes the stop
// request that the shell's SIGHUP brings anyway, and returns true. The
// kernel fails the terminal's writes and ends its reads at once, before any
// SIGHUP arrives. REQUIRES: fd is, or was at the start, a terminal (a pipe
// reports POLLHUP at its end of input). Safe in a signal handler.
bool StopAtHangUp(int fd);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_STOP_REQUESTS_H_

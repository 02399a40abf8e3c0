// Process start with its signal handlers (the stop requests, job control,
// the signals that end the process), and the end of the process on POSIX.

#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/posix/console_output.h"
#include "platform/posix/job_control.h"
#include "platform/posix/stop_requests.h"
#include "platform/shared/keyboard_host.h"
#include "platform/shared/process_host.h"

namespace varnhold {
namespace {

// A signal that ends the process where it stands (SIGQUIT or SIGUSR1 sent
// from outside, an abort, a fault) still resets the console's attributes and
// gives the terminal back its modes first, then ends it as the signal would
// have. Everything here is safe in a signal handler.
extern "C" void OnEndingSignal(int signal_number) {
  GiveColoursBack(ColoursGiveBack::kHandedOff);
  RestoreKeyboard();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);  // delivered as the handler returns
}

// The signals, other than the stop signals, whose default action ends the
// process.
constexpr int kEndingSignals[] = {
    SIGQUIT,   SIGILL,  SIGTRAP, SIGBUS,    SIGFPE,  SIGSEGV, SIGUSR1,
    SIGUSR2,   SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Sets handler for signal_number unless the process started with it
// ignored (SIGHUP under nohup, a background job's SIGINT and SIGQUIT) or
// handled by a runtime of its own (a sanitizer's SIGSEGV): those stay as
// they are.
void HandleIfDefault(int signal_number, const struct sigaction& action) {
  struct sigaction current {};
  if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  ::sigaction(signal_number, &action, nullptr);
}

// A closed standard descriptor gets /dev/null, opened for reading only, so
// that the next open() cannot hand it to a data file; writes to it fail as
// writes to a closed descriptor do. Returns true when fd was closed and now
// holds the stand-in.
bool OccupyIfClosed(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  const int stand_in = ::open("/dev/null", O_RDONLY);
  if (stand_in >= 0 && stand_in != fd) {
    ::dup2(stand_in, fd);
    ::close(stand_in);
  }
  return true;
}

}  // namespace

void LetWritesToClosedPipesFail() { std::signal(SIGPIPE, SIG_IGN); }

void StartPlatform() {
  const bool stdin_was_closed = OccupyIfClosed(STDIN_FILENO);
  OccupyIfClosed(STDOUT_FILENO);
  OccupyIfClosed(STDERR_FILENO);

  // A console write to a closed pipe fails with EPIPE instead of killing the
  // process, and a file size limit fails a write with EFBIG: both end in a
  // message rather than a silent death.
  LetWritesToClosedPipesFail();
  std::signal(SIGXFSZ, SIG_IGN);

  // No handler restarts calls (no SA_RESTART): a console write that waits
  // for a reader ends with a stop signal, and the run with it.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) HandleIfDefault(signal_number, action);
  action.sa_handler = OnContinue;
  HandleIfDefault(SIGCONT, action);
  action.sa_handler = OnStop;
  sigaddset(&action.sa_mask, SIGCONT);
  HandleIfDefault(SIGTSTP, action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  // An abort ends the process even when ignored: its handler is always set.
  ::sigaction(SIGABRT, &action, nullptr);
  for (const int signal_number : kEndingSignals) HandleIfDefault(signal_number, action);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    HandleIfDefault(signal_number, action);

  StartConsoleOutput();
  StartKeyboard(!stdin_was_closed);
  StartJobControl();
}

void GiveConsoleBack() {
  // No stop or continue takes the terminal or sets colours after this.
  sigset_t job_control;
  sigemptyset(&job_control);
  sigaddset(&job_control, SIGTSTP);
  sigaddset(&job_control, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &job_control, nullptr);
  GiveColoursBack(ColoursGiveBack::kHandedOff);
  RestoreKeyboard();
}

void EndProcess(std::uint8_t code) { std::exit(code); }

// A terminal has no break key of its own that reaches the program: Ctrl-C
// is a key, and the signals are stop requests.
bool ConsoleBreakRequested() { return false; }

}  // namespace varnhold

// Process start, the console's control events and the end of the process
// on Windows.

#include "platform/process.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "platform/shared/keyboard_host.h"
#include "platform/shared/process_host.h"
#include "platform/windows/console_output.h"

namespace varnhold {
namespace {

// Written by the console's control handler, which Windows runs on a thread
// of its own; read by the run.
std::atomic<bool> stop_requested{false};
std::atomic<bool> break_requested{false};

// How long the handler of a closing console holds the process open: the
// run stops at its next key test, and the system ends the process itself
// after a few seconds in any case.
constexpr DWORD kCloseGraceMs = 10000;

// Ctrl-C, and the closing of the console window, a log-off or a shutdown,
// become stop requests; Ctrl-Break ends the run at its next key read or
// console write. A console whose Ctrl-C was switched off for this process
// by whoever started it never calls the handler with it.
BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      stop_requested = true;
      return TRUE;
    case CTRL_BREAK_EVENT:
      NoteConsoleBreak();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Returning would end the process at once, before the table is sealed.
      stop_requested = true;
      ::Sleep(kCloseGraceMs);
      return TRUE;
    default:
      return FALSE;
  }
}

// A fault or an abort ends the process where it stands, but gives the
// console back its modes first.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS*) {
  RestoreKeyboard();
  RestoreConsoleOutput();
  return EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void OnAbort(int) {
  RestoreKeyboard();
  RestoreConsoleOutput();
}

bool HandleIsOpen(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  ::SetLastError(ERROR_SUCCESS);
  return ::GetFileType(handle) != FILE_TYPE_UNKNOWN || ::GetLastError() == ERROR_SUCCESS;
}

}  // namespace

// A write to a pipe whose reader has gone fails with its error on Windows
// anyway.
void LetWritesToClosedPipesFail() {}

void StartPlatform() {
  // A drive that is not ready fails the action instead of asking the user
  // in a dialog box.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  ::SetUnhandledExceptionFilter(OnUnhandledException);
  std::signal(SIGABRT, OnAbort);
  StartConsoleOutput();
  StartKeyboard(HandleIsOpen(::GetStdHandle(STD_INPUT_HANDLE)));
}

bool StopRequested() { return stop_requested; }

void NoteConsoleBreak() { break_requested = true; }

bool ConsoleBreakRequested() { return break_requested; }

void GiveConsoleBack() {
  RestoreConsoleOutput();
  RestoreKeyboard();
}

void EndProcess(std::uint8_t code) { std::exit(code); }

}  // namespace varnhold

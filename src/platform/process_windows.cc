// Process start, the console's control events, exit and the run-time error
// stop on Windows.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/console_output.h"
#include "platform/console_windows.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace varnhold {
namespace {

// Written by the console's control handler, which Windows runs on a thread
// of its own; read by the run.
std::atomic<bool> stop_requested{false};
std::atomic<bool> break_requested{false};
void (*exit_cleanup)() = nullptr;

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

void WriteStandardError(std::string_view bytes) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (::WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ==
            0 ||
        written == 0)
      return;
    bytes.remove_prefix(written);
  }
}

}  // namespace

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

void SetExitCleanup(void (*cleanup)()) { exit_cleanup = cleanup; }

bool StopRequested() { return stop_requested; }

void NoteConsoleBreak() { break_requested = true; }

void EndAtConsoleBreak() {
  if (break_requested) ExitProcess(255);
}

void ExitProcess(std::uint8_t code) {
  if (void (*cleanup)() = exit_cleanup) {
    exit_cleanup = nullptr;  // never twice, even if the clean-up itself stops
    cleanup();
  }
  RestoreConsoleOutput();
  RestoreKeyboard();
  std::exit(code);
}

void RuntimeErrorStop(std::uint16_t code, std::string_view location) {
  char line[320];
  const int size = std::snprintf(line, sizeof(line), "Runtime error %03u at %.*s.\r\n",
                                 static_cast<unsigned>(code), static_cast<int>(location.size()),
                                 location.data());
  if (size > 0)
    WriteStandardError(
        std::string_view(line, std::min(static_cast<std::size_t>(size), sizeof(line) - 1)));
  ExitProcess(static_cast<std::uint8_t>(code & 0xFF));
}

}  // namespace varnhold

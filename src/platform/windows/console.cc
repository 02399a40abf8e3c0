// Console output to standard output on Windows. On a console, colour and
// clearing become virtual-terminal sequences where the console takes them,
// else calls of the console API; redirected output gets the text alone.
// Line ends are CR LF everywhere.

#include "platform/console.h"

#include <windows.h>

#include <cstdlib>

#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"
#include "platform/shared/process_host.h"
#include "platform/windows/console_output.h"
#include "platform/windows/handle_write.h"

namespace varnhold {
namespace {

enum class OutputKind { kRedirected, kVirtualTerminal, kConsoleApi };

// Light grey text on black, the screen this program has always drawn.
constexpr WORD kLightGreyOnBlack = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

HANDLE output = nullptr;
OutputKind output_kind = OutputKind::kRedirected;
bool colour_allowed = true;
bool output_mode_saved = false;
DWORD saved_output_mode = 0;
WORD saved_attributes = kLightGreyOnBlack;
bool colours_set = false;

// Text written before the start (a usage or a version) finds the handle here.
HANDLE Output() {
  if (output == nullptr) output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  return output;
}

void ResetConsoleAttributes() {
  if (!colours_set) return;
  colours_set = false;
  if (output_kind == OutputKind::kVirtualTerminal) {
    WriteWhole(Output(), "\x1b[0m");  // a failure here changes nothing of the run
  } else if (output_kind == OutputKind::kConsoleApi) {
    ::SetConsoleTextAttribute(output, saved_attributes);
  }
}

// True when the console interprets the sequences it was asked to take. A
// console may accept the mode and still show the sequences as text (Wine's
// window does): an attribute reset is written as a probe, and a console
// that moved the cursor for it printed it, which is then wiped again.
bool TakesSequences() {
  CONSOLE_SCREEN_BUFFER_INFO before, after;
  if (::GetConsoleScreenBufferInfo(output, &before) == 0) return false;
  constexpr std::string_view kProbe = "\x1b[0m";
  if (WriteWhole(output, kProbe) != 0 || ::GetConsoleScreenBufferInfo(output, &after) == 0)
    return false;
  if (after.dwCursorPosition.X == before.dwCursorPosition.X &&
      after.dwCursorPosition.Y == before.dwCursorPosition.Y)
    return true;
  DWORD done = 0;
  ::FillConsoleOutputCharacterA(output, ' ', static_cast<DWORD>(kProbe.size()),
                                before.dwCursorPosition, &done);
  ::FillConsoleOutputAttribute(output, before.wAttributes, static_cast<DWORD>(kProbe.size()),
                               before.dwCursorPosition, &done);
  ::SetConsoleCursorPosition(output, before.dwCursorPosition);
  return false;
}

}  // namespace

const std::string_view kLineEnd = "\r\n";

IoCode WriteConsoleBytes(std::string_view bytes) { return WriteWhole(Output(), bytes); }

void StartConsoleOutput() {
  output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  colour_allowed = ColoursAllowedBy(std::getenv(kNoColourVariable));
  DWORD mode = 0;
  if (output == nullptr || output == INVALID_HANDLE_VALUE || ::GetConsoleMode(output, &mode) == 0)
    return;
  saved_output_mode = mode;
  output_mode_saved = true;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(output, &info) != 0) saved_attributes = info.wAttributes;
  // Processed output moves the cursor for a backspace, CR and LF.
  if (::SetConsoleMode(output,
                       mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 &&
      TakesSequences()) {
    output_kind = OutputKind::kVirtualTerminal;
    return;
  }
  ::SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT);
  output_kind = OutputKind::kConsoleApi;
}

void RestoreConsoleOutput() {
  ResetConsoleAttributes();
  if (!output_mode_saved) return;
  output_mode_saved = false;
  ::SetConsoleMode(output, saved_output_mode);
}

void ConsoleSetColours() {
  if (!colour_allowed) return;
  if (output_kind == OutputKind::kVirtualTerminal) {
    WriteToConsole("\x1b[37;40m");
    colours_set = true;
  } else if (output_kind == OutputKind::kConsoleApi) {
    EndAtConsoleBreak();
    if (::SetConsoleTextAttribute(output, kLightGreyOnBlack) != 0) colours_set = true;
  }
}

void ConsoleClearScreen() {
  if (output_kind == OutputKind::kVirtualTerminal) {
    WriteToConsole("\x1b[2J\x1b[H");  // the screen, not the lines scrolled off it
    return;
  }
  if (output_kind != OutputKind::kConsoleApi) return;
  EndAtConsoleBreak();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(output, &info) == 0) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD origin{0, 0};
  DWORD done = 0;
  ::FillConsoleOutputCharacterA(output, ' ', cells, origin, &done);
  ::FillConsoleOutputAttribute(output, info.wAttributes, cells, origin, &done);
  ::SetConsoleCursorPosition(output, origin);
}

// A console has no job control: its screen is never given away and taken
// again.
ConsoleResume ConsoleResumed() { return ConsoleResume::kNone; }

}  // namespace varnhold

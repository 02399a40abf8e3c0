// Console output to standard output, unbuffered: the colours and the
// clearing as ANSI sequences on a terminal, the text bytes alone elsewhere.

#include "platform/console.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/posix/console_output.h"
#include "platform/posix/descriptor_write.h"
#include "platform/posix/host_error_codes.h"
#include "platform/process.h"
#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"

namespace varnhold {
namespace {

// What the console's escape sequences may do on standard output.
enum class Sequences { kNone, kClearOnly, kClearAndColours };

Sequences sequences = Sequences::kNone;
volatile std::sig_atomic_t colours_wanted = 0;  // ConsoleSetColours() has set them
volatile std::sig_atomic_t colours_set = 0;     // and they are in force now

bool Always() { return true; }

// What the environment says standard output takes: a terminal, unless it is
// a dumb one (or names none), takes sequences; NO_COLOR, when not empty,
// leaves the colours out.
Sequences SequencesForOutput() {
  if (::isatty(STDOUT_FILENO) == 0) return Sequences::kNone;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb") return Sequences::kNone;
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color != nullptr && *no_color != '\0') return Sequences::kClearOnly;
  return Sequences::kClearAndColours;
}

}  // namespace

const std::string_view kLineEnd = "\n";

// Once a stop has been requested, text that the console has no room for is
// dropped rather than waited for: a reader that stopped reading must not
// keep a stopped run from ending.
IoCode WriteConsoleBytes(std::string_view bytes) {
  const WriteResult result = WriteWhole(STDOUT_FILENO, bytes, StopRequested);
  if (result.end == WriteEnd::kNothingTaken) return kIoShortWrite;
  if (result.end == WriteEnd::kHostError) return IoCodeForHostError(result.host_error);
  return 0;
}

void StartConsoleOutput() { sequences = SequencesForOutput(); }

void ResetConsoleAttributes() {
  if (colours_set == 0) return;
  colours_set = 0;
  // Never waits: a terminal that takes nothing more keeps its colours.
  WriteWhole(STDOUT_FILENO, "\x1b[0m", Always);
}

constexpr std::string_view kScreenColours = "\x1b[37;40m";  // light grey (7) on black (0)

void ResumeConsoleColours() {
  // Set again even when not reset: after a stop no handler saw (SIGSTOP) the
  // shell may have changed them drawing its prompt.
  if (colours_wanted == 0) return;
  const pid_t foreground = ::tcgetpgrp(STDOUT_FILENO);
  if (foreground != -1 && foreground != ::getpgrp()) return;
  colours_set = 1;
  WriteWhole(STDOUT_FILENO, kScreenColours, Always);
}

void ConsoleSetColours() {
  if (sequences != Sequences::kClearAndColours) return;
  colours_wanted = 1;
  colours_set = 1;
  WriteToConsole(kScreenColours);
}

void ConsoleClearScreen() {
  if (sequences != Sequences::kNone) WriteToConsole("\x1b[2J\x1b[H");
}

}  // namespace varnhold

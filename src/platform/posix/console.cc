// Console output to standard output, unbuffered: the colours and the
// clearing as ANSI sequences on a terminal, the text bytes alone elsewhere;
// the user's colours given back and the screen's taken again around job
// control.

#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/posix/console_output.h"
#include "platform/posix/descriptor_write.h"
#include "platform/posix/foreground.h"
#include "platform/posix/handed_off_write.h"
#include "platform/posix/host_error_codes.h"
#include "platform/posix/signals_held_off.h"
#include "platform/posix/stop_requests.h"
#include "platform/process.h"
#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"

namespace varnhold {
namespace {

// What the console's escape sequences may do on standard output.
enum class Sequences { kNone, kClearOnly, kClearAndColours };

Sequences sequences = Sequences::kNone;
bool output_is_terminal = false;

// The colours of the screen: the user's own (attributes reset), this
// program's, or not known (the shell may have drawn in the meantime).
enum : std::sig_atomic_t { kUsersColours, kScreenColours, kColoursNotKnown };

volatile std::sig_atomic_t colours_wanted = 0;            // ConsoleSetColours() has set them
volatile std::sig_atomic_t colours_due = kUsersColours;   // what the screen is to show now
volatile std::sig_atomic_t colours_sent = kUsersColours;  // what it was sent last, whole
volatile std::sig_atomic_t resumed = 0;                   // a ConsoleResume, for ConsoleResumed()

constexpr std::string_view kScreenColoursSequence = "\x1b[37;40m";  // light grey (7) on black (0)
constexpr std::string_view kResetSequence = "\x1b[0m";

// How long colours written from a signal handler or on the way out wait for
// the terminal to take output: another writer holds it for a moment (the
// shell's line at bg and fg), a terminal holding its output (Ctrl-S) for as
// long as its user wants.
constexpr int kRoomWaitMs = 100;

// How long the run lets the shell write after it continued the run in the
// background, before the run draws again.
constexpr long kShellsMomentNs = 200'000'000;  // 200 ms

// True when standard output takes a byte within kRoomWaitMs.
bool RoomSoon() {
  pollfd pfd{STDOUT_FILENO, POLLOUT, 0};
  return ::poll(&pfd, 1, kRoomWaitMs) > 0;
}

// What the environment says standard output takes: a terminal, unless it is
// a dumb one (or names none), takes sequences; NO_COLOR, when not empty,
// leaves the colours out.
Sequences SequencesForOutput() {
  if (!output_is_terminal) return Sequences::kNone;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb") return Sequences::kNone;
  if (!ColoursAllowedBy(std::getenv(kNoColourVariable))) return Sequences::kClearOnly;
  return Sequences::kClearAndColours;
}

// Sends the sequence of the colours due, unless the screen was sent them
// last, as WriteWhole does; written := how much of it went. A job in the
// background sends them too, whatever TOSTOP says. Safe in a signal handler.
IoCode SendDueColours(WhenFull when_full, std::size_t& written) {
  written = 0;
  const std::sig_atomic_t due = colours_due;
  if (colours_sent == due) return 0;
  const TerminalStopHeldOff held_off;
  const IoCode code =
      WriteWhole(STDOUT_FILENO, due == kScreenColours ? kScreenColoursSequence : kResetSequence,
                 when_full, written);
  if (code == 0) colours_sent = due;
  return code;
}

IoCode SendDueColours(WhenFull when_full) {
  std::size_t written = 0;
  return SendDueColours(when_full, written);
}

}  // namespace

const std::string_view kLineEnd = "\n";

// Once a stop has been requested, text that the console has no room for is
// dropped rather than waited for: a reader that stopped reading must not
// keep a stopped run from ending. Colours that job control could not send
// go first.
IoCode WriteConsoleBytes(std::string_view bytes) {
  IoCode code = SendDueColours(WhenFull::kWaitUntilStopRequest);
  if (code == 0) code = WriteWhole(STDOUT_FILENO, bytes, WhenFull::kWaitUntilStopRequest);
  if (code == kIoStopped) return 0;
  // A terminal that has hung up fails every write (EIO); its SIGHUP may
  // still be on its way.
  if (code == IoCodeForHostError(EIO) && output_is_terminal) StopAtHangUp(STDOUT_FILENO);
  return code;
}

void StartConsoleOutput() {
  output_is_terminal = ::isatty(STDOUT_FILENO) != 0;
  sequences = SequencesForOutput();
}

void GiveColoursBack(ColoursGiveBack how) {
  const int saved_errno = errno;
  colours_due = kUsersColours;
  if (colours_sent != colours_due) {
    switch (how) {
      case ColoursGiveBack::kLater:
        if (RoomSoon()) SendDueColours(WhenFull::kDrop);
        break;
      case ColoursGiveBack::kWaitingUntilAStopRequest:
        SendDueColours(WhenFull::kWaitUntilStopRequest);
        break;
      case ColoursGiveBack::kHandedOff: {
        IoCode code = kIoStopped;
        std::size_t written = 0;
        if (RoomSoon()) code = SendDueColours(WhenFull::kDrop, written);
        if (code == kIoStopped) {
          std::string_view rest = kResetSequence;
          rest.remove_prefix(written);
          HandOffWrite(STDOUT_FILENO, rest);
          colours_sent = kUsersColours;
        }
        break;
      }
    }
  }
  errno = saved_errno;
}

void ResumeConsole() {
  const int saved_errno = errno;
  if (output_is_terminal) resumed = static_cast<std::sig_atomic_t>(ConsoleResume::kForeground);
  if (colours_wanted != 0) {
    colours_sent = kColoursNotKnown;
    colours_due = kScreenColours;
    if (RoomSoon()) SendDueColours(WhenFull::kDrop);
  }
  errno = saved_errno;
}

void ConsoleSetColours() {
  if (sequences != Sequences::kClearAndColours) return;
  colours_wanted = 1;
  // A job started in the background leaves the terminal's colours to the
  // shell until it comes to the foreground.
  if (!InForeground(STDOUT_FILENO)) return;
  colours_due = kScreenColours;
  colours_sent = kScreenColours;
  WriteToConsole(kScreenColoursSequence);
}

void ConsoleClearScreen() {
  if (sequences != Sequences::kNone) WriteToConsole("\x1b[2J\x1b[H");
}

void ContinueConsoleInBackground() {
  if (output_is_terminal) resumed = static_cast<std::sig_atomic_t>(ConsoleResume::kBackground);
  GiveColoursBack(ColoursGiveBack::kLater);
}

ConsoleResume ConsoleResumed() {
  const auto resume = static_cast<ConsoleResume>(resumed);
  resumed = static_cast<std::sig_atomic_t>(ConsoleResume::kNone);
  // The shell writes its job's line and its prompt just after it has
  // continued the job in the background: the run's line is to come below
  // them, not before them. (A signal cuts the wait short.)
  if (resume == ConsoleResume::kBackground) {
    const timespec shells_moment{0, kShellsMomentNs};
    ::nanosleep(&shells_moment, nullptr);
  }
  return resume;
}

}  // namespace varnhold

// The way out of the process on every host: the exit clean-up, the
// console given back, the run-time error stop and the console's break.

#include "platform/process.h"

#include "platform/shared/process_host.h"
#include "platform/standard_error.h"
#include "text/bounded_text.h"
#include "text/text_format.h"

namespace varnhold {
namespace {

void (*exit_cleanup)() = nullptr;

inline constexpr std::uint8_t kExitConsoleBreak = 255;

}  // namespace

void SetExitCleanup(void (*cleanup)()) { exit_cleanup = cleanup; }

void ExitProcess(std::uint8_t code) {
  if (exit_cleanup != nullptr) exit_cleanup();
  GiveConsoleBack();
  EndProcess(code);
}

void RuntimeErrorStop(IoCode code, std::string_view location, std::string_view prefix) {
  // The code as at least three digits: "Runtime error 006 at ...".
  const NumberDigits digits = NumberText(code);
  BoundedText<320> line(prefix);
  line.Append("Runtime error ");
  line.Append(digits.size() < 3 ? RightJustify(digits, 3, '0') : JustifiedText(digits));
  line.Append(" at ");
  line.Append(location);
  line.Append('.');
  StandardErrorWriteLine(line);
  ExitProcess(static_cast<std::uint8_t>(code & 0xFF));
}

void EndAtConsoleBreak() {
  if (ConsoleBreakRequested()) ExitProcess(kExitConsoleBreak);
}

}  // namespace varnhold

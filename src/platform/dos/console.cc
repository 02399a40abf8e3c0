// Console output on DOS: text through DOS's handle 1, so that a redirection
// (VARNHOLD > OUT.TXT, VARNHOLD | MORE) takes it, with CR LF line ends. When
// handle 1 is the console device, the screen is cleared through the BIOS to
// light grey on black (in the colours found at the cursor with NO_COLOR),
// the cursor at the top left; DOS's console moves the cursor back for a
// backspace without erasing. When it is a file or another device, it gets
// the text bytes alone.

#include "platform/console.h"

#include "platform/dos/bios_calls.h"
#include "platform/dos/console_output.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/output_handles.h"
#include "platform/dos/program_segment.h"
#include "platform/shared/console_host.h"
#include "platform/shared/line_with_end.h"
#include "platform/shared/process_host.h"

namespace varnhold {
namespace {

// Light grey text (colour 7) on a black background (colour 0).
constexpr std::uint8_t kLightGreyOnBlack = 0x07;

bool console_output = false;  // handle 1 is the console device
bool colour_allowed = true;   // NO_COLOR is not set, or empty
bool colours_set = false;     // the screen is to be cleared in kLightGreyOnBlack

}  // namespace

const std::string_view kLineEnd = "\r\n";

void StartConsoleOutput() {
  console_output = IsConsoleOutput(dos::kStandardOutput);
  char value[2];  // its first character tells an empty value from another
  const bool set = dos::FindEnvironmentVariable(kNoColourVariable, value, sizeof(value)) >= 0;
  colour_allowed = ColoursAllowedBy(set ? value : nullptr);
}

IoCode WriteConsoleBytes(std::string_view bytes) { return WriteWhole(dos::kStandardOutput, bytes); }

// DOS has no job control: a run never gives the screen away and takes it
// back.
ConsoleResume ConsoleResumed() { return ConsoleResume::kNone; }

void ConsoleSetColours() {
  if (console_output && colour_allowed) colours_set = true;
}

void ConsoleClearScreen() {
  if (!console_output) return;
  EndAtConsoleBreak();
  const dos::VideoState video = dos::BiosVideoState();
  const std::uint8_t attribute =
      colours_set ? kLightGreyOnBlack : dos::BiosReadCell(video.page).attribute;
  const std::uint8_t last_column = static_cast<std::uint8_t>(video.columns - 1);
  const std::uint8_t last_row = static_cast<std::uint8_t>(dos::BiosScreenRows() - 1);
  dos::BiosScrollUp(0, attribute, {0, 0}, {last_row, last_column});
  dos::BiosSetCursor(video.page, {0, 0});
}

}  // namespace varnhold

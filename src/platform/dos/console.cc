// Console output on DOS: text through DOS's handle 1, so that a redirection
// (VARNHOLD > OUT.TXT, VARNHOLD | MORE) takes it, with CR LF line ends. When
// handle 1 is the console device, the screen is cleared through the BIOS to
// light grey on black (in the colours found at the cursor with NO_COLOR),
// the cursor at the top left; DOS's console moves the cursor back for a
// backspace without erasing. When it is a file or another device, it gets
// the text bytes alone.
// For the run, the console device is in raw mode on handles 1 and 2 (one
// open file under DOS's own shell, two openings of CON under DOSBox's): in
// its cooked mode DOS looks at the keyboard before every character it
// writes there, and a Ctrl-C it finds waiting, or the BIOS's Ctrl-Break
// flag, it takes as its own break, writing "^C" and a line end over the
// progress line before the program's key test reads the key.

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

// The handles whose device the run put into raw mode, with the information
// word each had.
struct FoundMode {
  std::uint16_t handle;
  bool changed;
  std::uint16_t information;
};
FoundMode found_modes[] = {{dos::kStandardOutput, false, 0}, {dos::kStandardError, false, 0}};

void TakeConsoleRaw() {
  for (FoundMode& found : found_modes) {
    const auto device = dos::DosDeviceInformation(found.handle);
    if (!device.ok() || (device.value & dos::kDeviceIsCharacterDevice) == 0 ||
        (device.value & dos::kDeviceIsConsoleOutput) == 0 ||
        (device.value & dos::kDeviceIsRaw) != 0)
      continue;
    found.changed =
        dos::DosSetDeviceInformation(found.handle, device.value | dos::kDeviceIsRaw) == 0;
    found.information = device.value;
  }
}

}  // namespace

const std::string_view kLineEnd = "\r\n";

void StartConsoleOutput() {
  console_output = IsConsoleOutput(dos::kStandardOutput);
  TakeConsoleRaw();
  char value[2];  // its first character tells an empty value from another
  const bool set = dos::FindEnvironmentVariable(kNoColourVariable, value, sizeof(value)) >= 0;
  colour_allowed = ColoursAllowedBy(set ? value : nullptr);
}

// Where handles 1 and 2 are one open file, only handle 1 was changed.
void GiveConsoleOutputBack() {
  for (FoundMode& found : found_modes) {
    if (!found.changed) continue;
    dos::DosSetDeviceInformation(found.handle, found.information);
    found.changed = false;
  }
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

// SCRDUMP.COM: writes the text screen as it stands into a file, for the
// console runner to read back what a program left on it:
//   SCRDUMP FILE
// FILE gets five bytes (the video mode, the columns, the rows, the
// cursor's row and column) and then every cell of the active page, row by
// row: its character and its attribute, two bytes. The cells are read from
// the screen's memory (B800h, or B000h in the monochrome mode 7) at the
// page's start, which the BIOS data area keeps at 40:4Eh. Exit code 0, or
// 1 when FILE cannot be written.

#include <cstdint>

#include "platform/dos/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"

namespace {

using namespace varnhold::dos;

inline constexpr std::uint16_t kBiosDataSegment = 0x40;
inline constexpr std::uint16_t kPageStartOffset = 0x4E;

std::uint8_t chunk[512];

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const VideoState video = BiosVideoState();
  const std::uint8_t rows = BiosScreenRows();
  const CursorPosition cursor = BiosGetCursor(video.page);
  const auto file = DosCreate(argv[1], 0);
  if (!file.ok()) return 1;
  const std::uint8_t head[5] = {video.mode, video.columns, rows, cursor.row, cursor.column};
  bool written = DosWrite(file.value, head, sizeof(head)).value == sizeof(head);
  const std::uint16_t segment = TextScreenSegment(video.mode);
  std::uint16_t at = ReadFarWord(kBiosDataSegment, kPageStartOffset);
  std::uint16_t left = static_cast<std::uint16_t>(video.columns * rows * 2);
  while (written && left > 0) {
    const std::uint16_t n = left < sizeof(chunk) ? left : sizeof(chunk);
    CopyFromFar(segment, at, chunk, n);
    written = DosWrite(file.value, chunk, n).value == n;
    at = static_cast<std::uint16_t>(at + n);
    left = static_cast<std::uint16_t>(left - n);
  }
  return DosClose(file.value) == 0 && written ? 0 : 1;
}

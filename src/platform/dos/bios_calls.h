// The PC BIOS's video (INT 10h) and keyboard (INT 16h) services, and what
// the BIOS data area at segment 40h says of the screen.

#ifndef VARNHOLD_PLATFORM_DOS_BIOS_CALLS_H_
#define VARNHOLD_PLATFORM_DOS_BIOS_CALLS_H_

#include <cstdint>

namespace varnhold::dos {

// 0Fh: the video mode, the columns of the screen and the active page.
// Modes 0 to 3 are colour text at segment B800h, 7 monochrome text at B000h.
struct VideoState {
  std::uint8_t mode = 0;
  std::uint8_t columns = 0;
  std::uint8_t page = 0;
};
VideoState BiosVideoState();

// The segment of the text screen in mode: B000h for mode 7, else B800h.
std::uint16_t TextScreenSegment(std::uint8_t mode);

// The rows of the text screen: the BIOS data area's last row (40:84h) plus
// one, or 25 where the BIOS does not keep it (0 there).
std::uint8_t BiosScreenRows();

// 02h and 03h: the cursor of page, row and column counted from 0.
struct CursorPosition {
  std::uint8_t row = 0;
  std::uint8_t column = 0;
};
void BiosSetCursor(std::uint8_t page, CursorPosition position);
CursorPosition BiosGetCursor(std::uint8_t page);

// 06h: scrolls the window from top_left to bottom_right up by lines, the
// rows that come in blank in attribute; lines 0 clears the whole window.
void BiosScrollUp(std::uint8_t lines, std::uint8_t attribute, CursorPosition top_left,
                  CursorPosition bottom_right);

// 08h: the character and the attribute (background colour in the high four
// bits, text colour in the low four) at the cursor of page.
struct CharacterCell {
  std::uint8_t character = 0;
  std::uint8_t attribute = 0;
};
CharacterCell BiosReadCell(std::uint8_t page);

// A key of the BIOS's keyboard buffer: the scan code in the high byte, the
// character in the low byte (0 for a key that has none, such as a function
// key; 3 for Ctrl-C, 27 for Esc). The word 0000h is what the BIOS puts in
// the buffer for Ctrl-Break.
struct BiosKey {
  bool waiting = false;
  std::uint16_t code = 0;
  std::uint8_t character() const { return static_cast<std::uint8_t>(code); }
};

// INT 16h 01h: the next key, when one is waiting, left in the buffer.
// Never waits.
BiosKey BiosPeekKey();

// INT 16h 00h: takes the next key from the buffer, waiting for one.
std::uint16_t BiosReadKey();

}  // namespace varnhold::dos

#endif  // VARNHOLD_PLATFORM_DOS_BIOS_CALLS_H_

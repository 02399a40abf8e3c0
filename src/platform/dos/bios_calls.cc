// INT 10h and INT 16h through inline assembly. Some video BIOSes lose BP in
// the scroll call, so every video call keeps EBP itself; the flag of the key
// test is read through a flag output (see dos_calls.cc).

#include "platform/dos/bios_calls.h"

#include "platform/dos/far_memory.h"

namespace varnhold::dos {
namespace {

// Packs arguments into 16-bit register values, raises the video or keyboard interrupt and unpacks
// the answer into bytes or small structs. Nothing is kept between calls: a caller can take the
// active page from BiosVideoState and hand it to the cursor and cell calls.
inline constexpr std::uint16_t kBiosDataSegment = 0x40;
inline constexpr std::uint16_t kLastRowOffset = 0x84;

// AH selects the service and AL carries its argument: Function(0x06, 3) gives 0603h.
std::uint16_t Function(std::uint8_t ah, std::uint8_t al = 0) {
  return static_cast<std::uint16_t>(ah << 8 | al);
}

std::uint16_t Pair(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

VideoState BiosVideoState() {
  std::uint16_t ax = Function(0x0F);
  std::uint16_t bx;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "=b"(bx));
  // AL is the mode, AH the columns and BH the page, so AX = 5003h reads as mode 3 with 80 columns.
  return {static_cast<std::uint8_t>(ax), static_cast<std::uint8_t>(ax >> 8),
          static_cast<std::uint8_t>(bx >> 8)};
}

std::uint16_t TextScreenSegment(std::uint8_t mode) { return mode == 7 ? 0xB000 : 0xB800; }

std::uint8_t BiosScreenRows() {
  const std::uint8_t last_row = ReadFarByte(kBiosDataSegment, kLastRowOffset);
  // A stored 49 gives 50 rows.
  return last_row == 0 ? 25 : static_cast<std::uint8_t>(last_row + 1);
}

void BiosSetCursor(std::uint8_t page, CursorPosition position) {
  std::uint16_t ax = Function(0x02);
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "b"(Pair(page, 0)), "d"(Pair(position.row, position.column)));
}

CursorPosition BiosGetCursor(std::uint8_t page) {
  std::uint16_t ax = Function(0x03);
  std::uint16_t cx, dx;
  // The BIOS also returns the cursor's shape in CX; naming CX as an output tells the compiler that
  // its old content is gone.
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax), "=c"(cx), "=d"(dx)
               : "b"(Pair(page, 0)));
  return {static_cast<std::uint8_t>(dx >> 8), static_cast<std::uint8_t>(dx)};
}

void BiosScrollUp(std::uint8_t lines, std::uint8_t attribute, CursorPosition top_left,
                  CursorPosition bottom_right) {
  std::uint16_t ax = Function(0x06, lines);
  // The fill attribute travels in BH, hence the high half of the pair.
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "b"(Pair(attribute, 0)), "c"(Pair(top_left.row, top_left.column)),
                 "d"(Pair(bottom_right.row, bottom_right.column)));
}

CharacterCell BiosReadCell(std::uint8_t page) {
  std::uint16_t ax = Function(0x08);
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : "b"(Pair(page, 0)));
  return {static_cast<std::uint8_t>(ax), static_cast<std::uint8_t>(ax >> 8)};
}

BiosKey BiosPeekKey() {
  std::uint16_t ax = Function(0x01);
  bool none;
  asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none));
  // The zero flag means an empty buffer; AX then holds no key and is dropped.
  if (none) return {};
  return {true, ax};
}

// Blocks on an empty buffer, so a caller that must not wait asks BiosPeekKey first.
std::uint16_t BiosReadKey() {
  std::uint16_t ax = Function(0x00);
  asm volatile("int $0x16" : "+a"(ax));
  return ax;
}

}  // namespace varnhold::dos

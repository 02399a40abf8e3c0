// INT 21h through inline assembly. DOS takes its arguments in the 16-bit
// registers and answers with the carry flag set and an error code in AX on
// failure; the flag is read through a flag output, since under .code16gcc a
// pushf would push 32 bits. Pointers are offsets in DS, which is the
// program's segment; a call that needs another DS or gives ES back saves
// and restores the segment register around the interrupt (pushl and popl,
// the same size both ways), since the compiler's code relies on DS = ES.

#include "platform/dos/dos_calls.h"

#include <algorithm>

namespace varnhold::dos {
namespace {

// AH, the function number, goes in the high byte and AL, its subfunction or argument, in the low
// byte: 3Dh with mode 22h gives 3D22h.
std::uint16_t Function(std::uint8_t ah, std::uint8_t al = 0) {
  return static_cast<std::uint16_t>(ah << 8 | al);
}

// The flag alone decides what AX means. After a failure AX is the error and value is dropped for
// T{}; after a success the error is forced to 0, because AX then holds a handle or a count, not a
// zero.
template <typename T>
DosResult<T> Outcome(bool failed, std::uint16_t ax, T value) {
  if (failed) return {ax, T{}};
  return {0, value};
}

// For calls that give no value: AX counts as an error only when the carry flag was set, since a
// successful call need not leave 0 there.
std::uint16_t ErrorOf(bool failed, std::uint16_t ax) { return failed ? ax : 0; }

// 3Fh and 40h, which take the same registers: the handle, the count and
// the buffer, read into or written from.
DosResult<std::uint16_t> Transfer(std::uint8_t function, std::uint16_t handle, const void* buffer,
                                  std::uint16_t count) {
  std::uint16_t ax = Function(function);
  bool failed;
  // The "memory" clobber is needed both ways: DOS reads the buffer for 40h, so pending stores must
  // be done first, and fills it for 3Fh, so nothing cached from it may be used afterwards.
  asm volatile("int $0x21"
               : "+a"(ax), "=@ccc"(failed)
               : "b"(handle), "c"(count), "d"(buffer)
               : "memory");
  return Outcome(failed, ax, ax);
}

}  // namespace

DosResult<std::uint16_t> DosOpen(const char* name, std::uint8_t mode) {
  std::uint16_t ax = Function(0x3D, mode);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "memory");
  return Outcome(failed, ax, ax);
}

DosResult<std::uint16_t> DosCreate(const char* name, std::uint16_t attributes) {
  std::uint16_t ax = Function(0x3C);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "c"(attributes), "d"(name) : "memory");
  return Outcome(failed, ax, ax);
}

DosResult<std::uint16_t> DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
  return Transfer(0x3F, handle, buffer, count);
}

DosResult<std::uint16_t> DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
  return Transfer(0x40, handle, buffer, count);
}

std::uint16_t DosTruncateAtPosition(std::uint16_t handle) {
  // With a count of 0 DOS takes no bytes from the buffer, so a null pointer will do.
  return DosWrite(handle, nullptr, 0).error;
}

DosResult<std::uint32_t> DosSeek(std::uint16_t handle, std::int32_t offset, SeekOrigin origin) {
  // Unsigned bits make the split into halves plain for negative offsets too: -1 becomes FFFFFFFFh,
  // so CX and DX are both FFFFh.
  const auto bits = static_cast<std::uint32_t>(offset);
  std::uint16_t ax = Function(0x42, static_cast<std::uint8_t>(origin));
  // DX goes in as the low half of the offset, with CX the high half, and comes back as the high
  // half of the new position.
  std::uint16_t dx = static_cast<std::uint16_t>(bits);
  bool failed;
  asm volatile("int $0x21"
               : "+a"(ax), "+d"(dx), "=@ccc"(failed)
               : "b"(handle), "c"(static_cast<std::uint16_t>(bits >> 16))
               : "memory");
  // The position is DX:AX. DX = 1 and AX = 86A0h give 186A0h, which is 100000. After a failure AX
  // is the error and the combined number is dropped.
  return Outcome(failed, ax, static_cast<std::uint32_t>(dx) << 16 | ax);
}

std::uint16_t DosCommit(std::uint16_t handle) {
  std::uint16_t ax = Function(0x68);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle) : "memory");
  return ErrorOf(failed, ax);
}

std::uint16_t DosClose(std::uint16_t handle) {
  std::uint16_t ax = Function(0x3E);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle) : "memory");
  return ErrorOf(failed, ax);
}

DosResult<std::uint16_t> DosDuplicateHandle(std::uint16_t handle) {
  std::uint16_t ax = Function(0x45);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle) : "memory");
  return Outcome(failed, ax, ax);
}

std::uint16_t DosForceDuplicateHandle(std::uint16_t handle, std::uint16_t target) {
  std::uint16_t ax = Function(0x46);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle), "c"(target) : "memory");
  return ErrorOf(failed, ax);
}

namespace {

// Putting the number together byte by byte needs no alignment, which matters at offset 22. The
// bytes 34 12 00 00 give 1234h.
std::uint32_t Le32At(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The disk transfer area of every directory search.
std::uint8_t transfer_area[43];

}  // namespace

// The time lies at 22 and the date at 24, so one 32-bit read puts the date in the high word, and a
// later stamp compares greater.
std::uint32_t DosFindData::stamp() const { return Le32At(bytes_ + 22); }
std::uint32_t DosFindData::size() const { return Le32At(bytes_ + 26); }

std::uint16_t DosFindFirst(DosFindData& found, const char* pattern, std::uint16_t attributes) {
  // The transfer area must be set before 4Eh, which writes its result there. DOS starts a program
  // with that area at offset 80h of its program segment, over the command tail.
  std::uint16_t ax = Function(0x1A);
  asm volatile("int $0x21" : "+a"(ax) : "d"(transfer_area) : "memory");
  ax = Function(0x4E);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "c"(attributes), "d"(pattern) : "memory");
  // The copy keeps found apart from later searches, which reuse the area. It is made after a
  // failure too, when found may hold an earlier entry, so the error must be looked at first.
  std::copy_n(transfer_area, sizeof(transfer_area), found.bytes_);
  return ErrorOf(failed, ax);
}

DosResult<std::uint16_t> DosGetAttributes(const char* name) {
  std::uint16_t ax = Function(0x43, 0);
  std::uint16_t cx;
  bool failed;
  // The attributes come back in CX; AX matters only as the error.
  asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=@ccc"(failed) : "d"(name) : "memory");
  return Outcome(failed, ax, cx);
}

std::uint16_t DosSetAttributes(const char* name, std::uint16_t attributes) {
  std::uint16_t ax = Function(0x43, 1);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "c"(attributes), "d"(name) : "memory");
  return ErrorOf(failed, ax);
}

DosResult<std::uint16_t> DosDeviceInformation(std::uint16_t handle) {
  std::uint16_t ax = Function(0x44, 0);
  std::uint16_t dx;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=d"(dx), "=@ccc"(failed) : "b"(handle));
  return Outcome(failed, ax, dx);
}

std::uint16_t DosSetDeviceInformation(std::uint16_t handle, std::uint16_t information) {
  std::uint16_t ax = Function(0x44, 1);
  // The word read by 4400h can have bits in its high byte, but DOS wants DH to be 0 here: 80F3h is
  // passed as 00F3h.
  const auto dx = static_cast<std::uint16_t>(information & 0xFF);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle), "d"(dx));
  return ErrorOf(failed, ax);
}

DosResult<bool> DosInputReady(std::uint16_t handle) {
  std::uint16_t ax = Function(0x44, 6);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle));
  // AL is FFh for ready and 0 for not ready; AH is masked off. A failed call gives false along
  // with its error.
  return Outcome(failed, ax, (ax & 0xFF) == 0xFF);
}

bool DosGetBreakChecking() {
  std::uint16_t ax = Function(0x33, 0);
  std::uint16_t dx;
  asm volatile("int $0x21" : "+a"(ax), "=d"(dx));
  // The setting is in DL. This function reports no error through the carry flag, so none is read.
  return (dx & 0xFF) != 0;
}

void DosSetBreakChecking(bool on) {
  std::uint16_t ax = Function(0x33, 1);
  std::uint16_t dx = on ? 1 : 0;
  asm volatile("int $0x21" : "+a"(ax), "+d"(dx));
}

FarPointer DosGetVector(std::uint8_t number) {
  std::uint16_t ax = Function(0x35, number);
  std::uint16_t bx, es;
  // DOS answers in ES:BX. ES is copied to CX before the pop gives the compiler its own ES back.
  asm volatile("pushl %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpopl %%es"
               : "+a"(ax), "=b"(bx), "=c"(es));
  return {bx, es};
}

void DosSetVector(std::uint8_t number, FarPointer handler) {
  std::uint16_t ax = Function(0x25, number);
  // DOS wants the handler in DS:DX, so DS holds the handler's segment only around the interrupt.
  // Both values are in registers beforehand, as the program's data cannot be reached through DS in
  // between.
  asm volatile("pushl %%ds\n\tmovw %w2, %%ds\n\tint $0x21\n\tpopl %%ds"
               : "+a"(ax)
               : "d"(handler.offset), "b"(handler.segment)
               : "memory");
}

std::uint8_t DosCurrentDrive() {
  std::uint16_t ax = Function(0x19);
  asm volatile("int $0x21" : "+a"(ax));
  return static_cast<std::uint8_t>(ax);
}

bool DosSystemFileEntry(std::uint8_t number, FarPointer& entry) {
  std::uint16_t ax = 0x1216;
  std::uint16_t di, es;
  bool failed;
  // The moves, pushes and pops leave the flags alone, so the carry flag read at the end is still
  // the one the interrupt set.
  asm volatile("pushl %%es\n\tint $0x2f\n\tmovw %%es, %w2\n\tpopl %%es"
               : "+a"(ax), "=D"(di), "=r"(es), "=@ccc"(failed)
               : "b"(static_cast<std::uint16_t>(number))
               : "memory");
  // entry is written whatever the outcome; it means something only when the call returns true.
  entry = {di, es};
  return !failed;
}

// The extensions answer with BX = ADADh, and AX not 0 for a CD-ROM drive;
// without them BX stays as it was given.
bool IsCdRomDrive(std::uint8_t drive) {
  std::uint16_t ax = 0x150B;
  std::uint16_t bx = 0;
  asm volatile("int $0x2f" : "+a"(ax), "+b"(bx) : "c"(static_cast<std::uint16_t>(drive)));
  // Both tests are needed: with no extensions loaded AX may still hold 150Bh, which is not 0, and
  // only BX, still 0, shows that nobody answered.
  return bx == 0xADAD && ax != 0;
}

void DosExit(std::uint8_t code) {
  // The clobber makes the compiler finish its pending stores before the program ends. DOS does not
  // come back from 4Ch, which the next line tells the compiler.
  asm volatile("int $0x21" : : "a"(Function(0x4C, code)) : "memory");
  __builtin_unreachable();
}

}  // namespace varnhold::dos

// DOS's own services (INT 21h) as C++ functions: files, handles, the
// directory search, device information, interrupt vectors, the exit. Each
// call gives DOS's error code (0 for success, else what DOS left in AX with
// the carry flag set) and, where the call has one, its result.

#ifndef VARNHOLD_PLATFORM_DOS_DOS_CALLS_H_
#define VARNHOLD_PLATFORM_DOS_DOS_CALLS_H_

#include <cstdint>

#include "platform/dos/far_memory.h"

namespace varnhold::dos {

// DOS's error codes that the program meets by name.
inline constexpr std::uint16_t kDosFileNotFound = 2;
inline constexpr std::uint16_t kDosPathNotFound = 3;
inline constexpr std::uint16_t kDosTooManyOpenFiles = 4;
inline constexpr std::uint16_t kDosAccessDenied = 5;
inline constexpr std::uint16_t kDosInvalidHandle = 6;
inline constexpr std::uint16_t kDosNoMoreFiles = 18;
// The call met a critical error, and the INT 24h handler answered "fail".
inline constexpr std::uint16_t kDosFailedOnCriticalError = 83;

// The outcome of a call: error 0 and the value, or DOS's error code.
template <typename T>
struct DosResult {
  std::uint16_t error = 0;
  T value{};
  bool ok() const { return error == 0; }
};

// The open mode of DosOpen: one access, one sharing mode, optionally
// kOpenNoInherit. Sharing takes effect when SHARE is loaded.
inline constexpr std::uint8_t kOpenRead = 0x00;
inline constexpr std::uint8_t kOpenWrite = 0x01;
inline constexpr std::uint8_t kOpenReadWrite = 0x02;
inline constexpr std::uint8_t kShareCompatible = 0x00;
inline constexpr std::uint8_t kShareDenyAll = 0x10;
inline constexpr std::uint8_t kShareDenyWrite = 0x20;
inline constexpr std::uint8_t kShareDenyRead = 0x30;
inline constexpr std::uint8_t kShareDenyNone = 0x40;
inline constexpr std::uint8_t kOpenNoInherit = 0x80;

// File attributes, of DosCreate, the directory search and DosGetAttributes.
inline constexpr std::uint16_t kAttributeReadOnly = 0x01;
inline constexpr std::uint16_t kAttributeHidden = 0x02;
inline constexpr std::uint16_t kAttributeSystem = 0x04;
inline constexpr std::uint16_t kAttributeVolumeLabel = 0x08;
inline constexpr std::uint16_t kAttributeDirectory = 0x10;
inline constexpr std::uint16_t kAttributeArchive = 0x20;
inline constexpr std::uint16_t kAttributeAnyEntry = 0x3F;

// The standard handles every program starts with.
inline constexpr std::uint16_t kStandardInput = 0;
inline constexpr std::uint16_t kStandardOutput = 1;
inline constexpr std::uint16_t kStandardError = 2;

// Names are ASCIIZ strings in the program's segment: a drive, a path and an
// 8.3 name, which DOS matches without regard to case.

// 3Dh: opens an existing file; the value is its handle, at position 0.
DosResult<std::uint16_t> DosOpen(const char* name, std::uint8_t mode);

// 3Ch: creates name with attributes, or cuts an existing file to 0 bytes;
// the value is its handle, open for reading and writing at position 0.
DosResult<std::uint16_t> DosCreate(const char* name, std::uint16_t attributes);

// 3Fh: reads up to count bytes at the position; the value is the number
// read, fewer at the end of the file (0 there). From the console device a
// read takes one line.
DosResult<std::uint16_t> DosRead(std::uint16_t handle, void* buffer, std::uint16_t count);

// 40h: writes count bytes at the position; the value is the number written,
// fewer when the disk is full.
DosResult<std::uint16_t> DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count);

// 40h with no bytes: the file's size becomes its position (cut or extended).
std::uint16_t DosTruncateAtPosition(std::uint16_t handle);

// 42h: moves the position to offset from the origin; the value is the new
// position from the start. kEnd with offset 0 gives the size.
enum class SeekOrigin : std::uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };
DosResult<std::uint32_t> DosSeek(std::uint16_t handle, std::int32_t offset, SeekOrigin origin);

// 68h (DOS 3.3): writes what DOS holds of the file open as handle to the
// disk, its size and time to its directory entry.
std::uint16_t DosCommit(std::uint16_t handle);

// 3Eh: closes the handle.
std::uint16_t DosClose(std::uint16_t handle);

// 45h: a second handle of the same open file; the value is the new handle.
DosResult<std::uint16_t> DosDuplicateHandle(std::uint16_t handle);

// 46h: makes target a second handle of handle's open file, closing what
// target had first.
std::uint16_t DosForceDuplicateHandle(std::uint16_t handle, std::uint16_t target);

// What the directory search gives of the entry found: the 43 bytes that DOS
// fills in the disk transfer area.
class DosFindData {
 public:
  std::uint8_t attributes() const { return bytes_[21]; }
  // The time and the date of the last write, as DOS packs them (time in the
  // low word, date in the high word).
  std::uint32_t stamp() const;
  std::uint32_t size() const;
  // The entry's name as DOS gives it: 8.3, upper case, NUL-terminated.
  const char* name() const { return reinterpret_cast<const char*>(bytes_ + 30); }

 private:
  friend std::uint16_t DosFindFirst(DosFindData&, const char*, std::uint16_t);
  std::uint8_t bytes_[43] = {};
};

// 1Ah and 4Eh: the first entry that matches pattern (wildcards allowed)
// and whose attributes are admitted by attributes (hidden, system, volume
// label and directory entries only when asked for), into found. Error 2 or
// 18 when nothing matches, 3 for a path that does not exist. The disk
// transfer area is a buffer of this file's own, which lives as long as the
// program.
std::uint16_t DosFindFirst(DosFindData& found, const char* pattern, std::uint16_t attributes);

// 4300h and 4301h: a file's attributes.
DosResult<std::uint16_t> DosGetAttributes(const char* name);
std::uint16_t DosSetAttributes(const char* name, std::uint16_t attributes);

// 4400h: the device information word of a handle. Bit 7 set: a character
// device, whose bit 0 says console input and bit 1 console output; clear:
// a disk file, whose low 6 bits are its drive (0 = A:).
inline constexpr std::uint16_t kDeviceIsCharacterDevice = 0x0080;
inline constexpr std::uint16_t kDeviceDrive = 0x003F;
inline constexpr std::uint16_t kDeviceIsConsoleInput = 0x0001;
inline constexpr std::uint16_t kDeviceIsConsoleOutput = 0x0002;
DosResult<std::uint16_t> DosDeviceInformation(std::uint16_t handle);

// 4401h: a character device's information word set, of which DOS takes
// the low byte; bit 5 is its raw (binary) mode, in which DOS hands the
// bytes to the device as they are and looks for no Ctrl-C, Ctrl-S or
// Ctrl-P while doing so. DOS's error, or 0.
inline constexpr std::uint16_t kDeviceIsRaw = 0x0020;
std::uint16_t DosSetDeviceInformation(std::uint16_t handle, std::uint16_t information);

// 4406h: whether a read of handle has something to give at once: a key
// waiting on the console, a file not at its end.
DosResult<bool> DosInputReady(std::uint16_t handle);

// 3300h and 3301h: whether DOS looks for Ctrl-C at every call (BREAK=ON) or
// at the console's calls only.
bool DosGetBreakChecking();
void DosSetBreakChecking(bool on);

// 35h and 25h: the handler of interrupt number.
FarPointer DosGetVector(std::uint8_t number);
void DosSetVector(std::uint8_t number, FarPointer handler);

// 19h: the current drive, 0 for A:.
std::uint8_t DosCurrentDrive();

// INT 2Fh 1216h: the address of the system file table's entry number (the
// job file table's entry of a handle) into entry; false where DOS does not
// give it. The entry is laid out as DOS 4 lays it out, which DOS 3.1 and
// later, FreeDOS and DOSBox follow for the name at 20h: eleven characters,
// name and extension filled with blanks. DOSBox fills the entry in when
// asked, and dies (SIGSEGV) when asked for a file on a disk image.
inline constexpr std::uint16_t kSystemFileNameOffset = 0x20;
bool DosSystemFileEntry(std::uint8_t number, FarPointer& entry);

// INT 2Fh 150Bh, the CD-ROM extensions' drive check: true when drive (0 for
// A:) is a CD-ROM drive, which is read-only; false also where no CD-ROM
// extensions are loaded.
bool IsCdRomDrive(std::uint8_t drive);

// 4Ch: ends the program with exit code; DOS closes its files and gives back
// its memory and its INT 22h, 23h and 24h vectors (not the others).
[[noreturn]] void DosExit(std::uint8_t code);

}  // namespace varnhold::dos

#endif  // VARNHOLD_PLATFORM_DOS_DOS_CALLS_H_

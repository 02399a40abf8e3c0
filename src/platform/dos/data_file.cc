// The data files' host calls over DOS's file handles (INT 21h).

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/host_error_codes.h"
#include "platform/dos/interrupt_handlers.h"
#include "platform/shared/data_file_host.h"
#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

std::uint16_t Handle(FileHandle handle) { return static_cast<std::uint16_t>(handle); }

// The largest piece one read or write is given: DOS counts in 16 bits.
constexpr std::size_t kMaxTransfer = 0x8000;

// The code of a call that gives a count, with the value into out. (Before
// each DOS call below that may reach a disk, and so meet a critical error,
// ClearCriticalError forgets one that a call whose error nobody took, such
// as a directory search, may have left noted.)
template <typename T, typename Out>
IoCode Outcome(const dos::DosResult<T>& result, Out& out) {
  const IoCode code = IoCodeForDosError(result.error);
  if (code == 0) out = result.value;
  return code;
}

// Why DOS refused name with access denied (or a sharing violation), as far
// as its attributes tell.
AccessRefusal RefusalOf(const char* name, std::uint16_t error, bool creating) {
  if (error == kDosSharingViolation || error == kDosLockViolation)
    return AccessRefusal::kHeldByAnotherProgram;
  if (error != dos::kDosAccessDenied) return AccessRefusal::kNone;
  const auto attributes = dos::DosGetAttributes(name);
  if (!attributes.ok()) {
    if (!creating) return AccessRefusal::kNone;
    // No file of that name, and none can be made: a CD-ROM, or a directory
    // that takes none (a full root directory, a network drive).
    return dos::IsCdRomDrive(dos::DosCurrentDrive()) ? AccessRefusal::kReadOnlyFileSystem
                                                     : AccessRefusal::kDirectoryNotWritable;
  }
  if ((attributes.value & dos::kAttributeDirectory) != 0) return AccessRefusal::kDirectory;
  if ((attributes.value & dos::kAttributeReadOnly) != 0) return AccessRefusal::kReadOnlyFile;
  return AccessRefusal::kNone;
}

// The result of an open or create that gave result, with the handle into
// handle. A handle that DOS gives for a character device (a name of one of
// its devices) is closed again: only a file is a data file.
OpenResult Opened(const char* name, const dos::DosResult<std::uint16_t>& result, bool creating,
                  FileHandle& handle) {
  const IoCode code = IoCodeForDosError(result.error);
  if (code != 0)
    return {code, code == kIoAccessDenied ? RefusalOf(name, result.error, creating)
                                          : AccessRefusal::kNone};
  const auto device = dos::DosDeviceInformation(result.value);
  if (device.ok() && (device.value & dos::kDeviceIsCharacterDevice) != 0) {
    dos::DosClose(result.value);
    return {kIoAccessDenied, AccessRefusal::kDevice};
  }
  handle = result.value;
  return {};
}

}  // namespace

// Names are matched without regard to case by DOS itself. As on the other
// hosts, a file opened for reading only (the user log, the template) lets
// others go on reading and writing it (the board's own software may hold
// its user log open), and the table, the one file opened for writing, may
// be read by others but written by none. The sharing takes effect where
// SHARE is loaded; a file that another program holds in a mode excluding
// ours then fails with a sharing violation, which reads as access denied.
// A directory of that name fails with access denied whatever the access.
OpenResult OpenHostFile(std::string_view name, FileAccess access, FileHandle& handle) {
  const std::uint8_t mode = access == FileAccess::kReadOnly
                                ? dos::kOpenRead | dos::kShareDenyNone
                                : dos::kOpenReadWrite | dos::kShareDenyWrite;
  const HostPath path(name);
  dos::ClearCriticalError();
  return Opened(path.c_str(), dos::DosOpen(path.c_str(), mode), false, handle);
}

// An existing file is cut to 0 bytes; a read-only one, or a directory of
// that name, fails with access denied before anything is cut. DOS's create
// refuses a read-only file itself, but DOSBox's cuts it on a FAT image all
// the same: its attributes are asked first. A create never finds no file to
// make, so "file not found" is the access denied of a DOS that says it so
// (DOSBox says it for a directory of that name and for a read-only drive).
OpenResult CreateHostFile(std::string_view name, FileHandle& handle) {
  const HostPath path(name);
  dos::ClearCriticalError();
  const auto attributes = dos::DosGetAttributes(path.c_str());
  if (const IoCode code = IoCodeForDosError(attributes.error); code >= kIoDeviceBase) return {code};
  if (attributes.ok() && (attributes.value & dos::kAttributeReadOnly) != 0)
    return {kIoAccessDenied, AccessRefusal::kReadOnlyFile};
  dos::DosResult<std::uint16_t> created = dos::DosCreate(path.c_str(), 0);
  if (created.error == dos::kDosFileNotFound) created.error = dos::kDosAccessDenied;
  return Opened(path.c_str(), created, true, handle);
}

IoCode ReadSome(FileHandle handle, std::span<std::byte> bytes, std::size_t& read) {
  const auto count = static_cast<std::uint16_t>(std::min(bytes.size(), kMaxTransfer));
  dos::ClearCriticalError();
  return Outcome(dos::DosRead(Handle(handle), bytes.data(), count), read);
}

IoCode WriteSome(FileHandle handle, std::span<const std::byte> bytes, std::size_t& written) {
  const auto count = static_cast<std::uint16_t>(std::min(bytes.size(), kMaxTransfer));
  dos::ClearCriticalError();
  return Outcome(dos::DosWrite(Handle(handle), bytes.data(), count), written);
}

IoCode SeekHostFile(FileHandle handle, std::int64_t offset) {
  // DOS's positions are 32-bit; its file systems hold files of at most 2 GiB.
  if (offset < 0 || offset > 0x7FFFFFFF) return 25;  // DOS's "seek error"
  const auto result =
      dos::DosSeek(Handle(handle), static_cast<std::int32_t>(offset), dos::SeekOrigin::kStart);
  return IoCodeForDosError(result.error);
}

IoCode TruncateHostFile(FileHandle handle, std::int64_t size) {
  // A write of no bytes makes the position the file's size.
  if (const IoCode code = SeekHostFile(handle, size); code != 0) return code;
  dos::ClearCriticalError();
  return IoCodeForDosError(dos::DosTruncateAtPosition(Handle(handle)));
}

// DOS tells a file's size by moving its position to the end: the position
// is taken first and put back after.
IoCode QueryFileSize(FileHandle handle, std::int64_t& size) {
  std::uint32_t here = 0, end = 0, back = 0;
  if (const IoCode code = Outcome(dos::DosSeek(Handle(handle), 0, dos::SeekOrigin::kCurrent), here);
      code != 0)
    return code;
  if (const IoCode code = Outcome(dos::DosSeek(Handle(handle), 0, dos::SeekOrigin::kEnd), end);
      code != 0)
    return code;
  const auto put_back =
      dos::DosSeek(Handle(handle), static_cast<std::int32_t>(here), dos::SeekOrigin::kStart);
  if (const IoCode code = Outcome(put_back, back); code != 0) return code;
  size = end;
  return 0;
}

IoCode CloseHostFile(FileHandle handle) {
  dos::ClearCriticalError();
  return IoCodeForDosError(dos::DosClose(Handle(handle))) == 0 ? 0 : kIoNotOpen;
}

}  // namespace varnhold

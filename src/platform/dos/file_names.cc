// Names on DOS, which matches them without regard to case itself and cannot
// say whether two names are one file, nor which file a handle is.

#include "platform/file_names.h"

#include <algorithm>
#include <cstdint>

#include "platform/dos/dos_calls.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/program_segment.h"
#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

// The entries a file can be: read-only, hidden, system or none of them;
// no directory, no volume label.
constexpr std::uint16_t kAnyFile =
    dos::kAttributeReadOnly | dos::kAttributeHidden | dos::kAttributeSystem;

// How many bytes at the start of two files are compared: a user record.
constexpr std::uint16_t kComparedBytes = 512;

// What DOS shows of a file: its directory entry and its first bytes.
struct FileLook {
  dos::DosFindData entry;
  std::uint16_t count = 0;
  char bytes[kComparedBytes];
};

// The first bytes of the file open as handle, from its position, into look.
bool ReadFirstBytes(std::uint16_t handle, FileLook& look) {
  const auto read = dos::DosRead(handle, look.bytes, kComparedBytes);
  look.count = read.value;
  return read.ok();
}

// False when name is no file, or cannot be read.
bool LookAt(std::string_view name, FileLook& look) {
  const HostPath path(name);
  if (dos::DosFindFirst(look.entry, path.c_str(), kAnyFile) != 0) return false;
  const auto opened = dos::DosOpen(path.c_str(), dos::kOpenRead | dos::kShareDenyNone);
  if (!opened.ok()) return false;
  const bool read = ReadFirstBytes(opened.value, look);
  dos::DosClose(opened.value);
  return read;
}

bool SameStart(const FileLook& a, const FileLook& b) {
  return a.count == b.count && std::equal(a.bytes, a.bytes + a.count, b.bytes);
}

// True when kept, a name as DOS's tables keep it (eight characters and
// three, blanks after each part, in upper case), is name, a plain name of
// the current directory in upper case.
bool IsTableName(const char (&kept)[11], std::string_view name) {
  const std::size_t dot = std::min(name.find('.'), name.size());
  for (std::size_t i = 0; i < sizeof(kept); ++i) {
    const std::size_t at = i < 8 ? i : dot + 1 + (i - 8);
    const bool in_part = at < (i < 8 ? dot : name.size());
    if (kept[i] != (in_part ? name[at] : ' ')) return false;
  }
  return dot <= 8 && name.size() - dot <= 4;
}

}  // namespace

HostName ResolveName(std::string_view name) { return HostName(name); }

OtherCaseVariants OtherCaseVariantsOf(std::string_view) { return {}; }

// A search for name as a pattern, admitting every kind of entry (read-only,
// hidden, system, volume label, directory, archive).
bool NameExists(std::string_view name) {
  if (name.empty()) return false;
  dos::DosFindData found;
  return dos::DosFindFirst(found, HostPath(name).c_str(), dos::kAttributeAnyEntry) == 0;
}

// DOS's own file systems have no links, but a drive that DOS reaches
// through another system (DOSBox's directories mounted from the host, a
// network drive) can show one file under two names, and DOS has no call
// that tells. Two files of the same size, written at the same date and
// time, whose first bytes are the same, are taken to be one.
bool NamesSameFile(std::string_view a, std::string_view b) {
  FileLook first, second;
  return LookAt(a, first) && LookAt(b, second) && first.entry.size() == second.entry.size() &&
         first.entry.stamp() == second.entry.stamp() && SameStart(first, second);
}

// DOS says of an open file which drive it is on (the device information),
// but not which file it is. Standard output is taken to be the file name
// when it is a file on the current drive that, its size written to the
// directory (68h, which DOSBox needs not), has that file's size, and its
// first bytes (read back through the handle) or, where the handle was
// opened for writing only (FreeDOS's shell opens an existing file so for
// >), the name that DOS's system file table keeps for it. That table is not
// asked first: DOSBox falls over when asked for the entry of a file on a
// disk image (INT 2Fh 1216h), and its shell opens for reading and writing.
// (A file of that name, size and text in another directory of the drive, as
// VARNHOLD > ..\USERLOG.DBF may reach, is not told apart.)
bool StandardOutputIsFile(std::string_view name) {
  constexpr std::uint16_t kOutput = dos::kStandardOutput;
  const auto device = dos::DosDeviceInformation(kOutput);
  if (!device.ok() || (device.value & dos::kDeviceIsCharacterDevice) != 0 ||
      (device.value & dos::kDeviceDrive) != dos::DosCurrentDrive())
    return false;
  const auto position = dos::DosSeek(kOutput, 0, dos::SeekOrigin::kCurrent);
  const auto size = dos::DosSeek(kOutput, 0, dos::SeekOrigin::kEnd);
  dos::DosCommit(kOutput);
  FileLook output, file;
  const bool read = position.ok() && size.ok() &&
                    dos::DosSeek(kOutput, 0, dos::SeekOrigin::kStart).ok() &&
                    ReadFirstBytes(kOutput, output);
  if (position.ok())
    dos::DosSeek(kOutput, static_cast<std::int32_t>(position.value), dos::SeekOrigin::kStart);
  if (!size.ok() || !LookAt(name, file) || file.entry.size() != size.value) return false;
  if (read) return SameStart(output, file);
  dos::FarPointer entry;
  if (!dos::DosSystemFileEntry(dos::JobFileTableEntry(kOutput), entry)) return false;
  char kept[11];
  dos::CopyFromFar(entry.segment,
                   static_cast<std::uint16_t>(entry.offset + dos::kSystemFileNameOffset), kept,
                   sizeof(kept));
  return IsTableName(kept, name);
}

}  // namespace varnhold

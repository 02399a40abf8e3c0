// Names on DOS, which matches them without regard to case itself and cannot
// say whether two names are one file.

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

// False when name is no file, or cannot be read.
bool LookAt(std::string_view name, FileLook& look) {
  const HostPath path(name);
  if (dos::DosFindFirst(look.entry, path.c_str(), kAnyFile) != 0) return false;
  const auto opened = dos::DosOpen(path.c_str(), dos::kOpenRead | dos::kShareDenyNone);
  if (!opened.ok()) return false;
  const auto read = dos::DosRead(opened.value, look.bytes, kComparedBytes);
  dos::DosClose(opened.value);
  look.count = read.value;
  return read.ok();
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
         first.entry.stamp() == second.entry.stamp() && first.count == second.count &&
         std::equal(first.bytes, first.bytes + first.count, second.bytes);
}

// DOS says of an open file which drive it is on (the device information),
// and keeps its name in the system file table, which DOS's own call gives
// (DOSBox fills the entry in when asked). Not its directory: a file of that
// name in another directory of the drive (VARNHOLD > ..\USERLOG.DBF) is
// taken for the one here.
bool StandardOutputIsFile(std::string_view name) {
  const auto device = dos::DosDeviceInformation(dos::kStandardOutput);
  dos::FarPointer entry;
  if (!device.ok() || (device.value & dos::kDeviceIsCharacterDevice) != 0 ||
      (device.value & dos::kDeviceDrive) != dos::DosCurrentDrive() ||
      !dos::DosSystemFileEntry(dos::JobFileTableEntry(dos::kStandardOutput), entry))
    return false;
  char kept[11];
  dos::CopyFromFar(entry.segment,
                   static_cast<std::uint16_t>(entry.offset + dos::kSystemFileNameOffset), kept,
                   sizeof(kept));
  return IsTableName(kept, name);
}

}  // namespace varnhold

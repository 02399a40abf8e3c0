// Names on DOS, which matches them without regard to case itself and cannot
// say whether two names are one file.

#include "platform/file_names.h"

#include <algorithm>
#include <cstdint>

#include "platform/dos/dos_calls.h"
#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

// The entries a file can be: read-only, hidden, system or none of them;
// no directory, no volume label.
constexpr std::uint16_t kAnyFile =
    dos::kAttributeReadOnly | dos::kAttributeHidden | dos::kAttributeSystem;

// How many bytes at the start of two files are compared: a user record.
constexpr std::uint16_t kComparedBytes = 512;

// The first bytes of the file name, up to kComparedBytes, into bytes; their
// number, or -1 when the file cannot be read.
int FirstBytes(const char* name, char (&bytes)[kComparedBytes]) {
  const auto opened = dos::DosOpen(name, dos::kOpenRead | dos::kShareDenyNone);
  if (!opened.ok()) return -1;
  const auto read = dos::DosRead(opened.value, bytes, kComparedBytes);
  dos::DosClose(opened.value);
  return read.ok() ? read.value : -1;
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
  const HostPath first(a), second(b);
  dos::DosFindData first_found, second_found;
  if (dos::DosFindFirst(first_found, first.c_str(), kAnyFile) != 0 ||
      dos::DosFindFirst(second_found, second.c_str(), kAnyFile) != 0 ||
      first_found.size() != second_found.size() || first_found.stamp() != second_found.stamp())
    return false;
  char first_bytes[kComparedBytes], second_bytes[kComparedBytes];
  const int count = FirstBytes(first.c_str(), first_bytes);
  return count >= 0 && FirstBytes(second.c_str(), second_bytes) == count &&
         std::equal(first_bytes, first_bytes + count, second_bytes);
}

}  // namespace varnhold

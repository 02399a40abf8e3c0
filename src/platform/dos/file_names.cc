// Names on DOS, which matches them without regard to case itself and has
// no links.

#include "platform/file_names.h"

#include "platform/dos/dos_calls.h"
#include "platform/shared/host_path.h"

namespace varnhold {

HostName ResolveName(std::string_view name) { return HostName(name); }

OtherCaseVariants OtherCaseVariantsOf(std::string_view) { return {}; }

// A search for name as a pattern, admitting every kind of entry (read-only,
// hidden, system, volume label, directory, archive).
bool NameExists(std::string_view name) {
  if (name.empty()) return false;
  dos::DosFindData found;
  return dos::DosFindFirst(found, HostPath(name).c_str(), dos::kAttributeAnyEntry) == 0;
}

// Two names of one directory are two files: a DOS file system has no links.
bool NamesSameFile(std::string_view, std::string_view) { return false; }

}  // namespace varnhold

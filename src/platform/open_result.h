// What an open or a create of a data file gives back: its I/O result code
// and, when it was refused as access denied (code 5), why, as far as the
// host can tell.

#ifndef VARNHOLD_PLATFORM_OPEN_RESULT_H_
#define VARNHOLD_PLATFORM_OPEN_RESULT_H_

#include <cstdint>

#include "platform/io_result.h"

namespace varnhold {

// Why a name was refused with code 5.
enum class AccessRefusal : std::uint8_t {
  kNone,                  // no refusal, or none the host could tell apart
  kDirectory,             // the name is a directory
  kNamedPipe,             // a named pipe (FIFO)
  kSocket,                // a socket
  kDevice,                // a character or block device
  kUnreadableFile,        // a file this user may not read
  kReadOnlyFile,          // a file this user may not write
  kDirectoryNotWritable,  // no such file, and none can be made in its directory
  kReadOnlyFileSystem,    // a file system or drive mounted read-only
  kHeldByAnotherProgram,  // another program holds it open (a sharing or lock violation, a lease)
  kSameFileAsAnInput,     // not the host's: the run refuses a table that reaches one of its inputs
  kStandardOutput,        // not the host's: the run refuses a data file that is its standard output
};

struct OpenResult {
  IoCode code = 0;
  AccessRefusal why = AccessRefusal::kNone;  // kNone unless code is kIoAccessDenied
};

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_OPEN_RESULT_H_

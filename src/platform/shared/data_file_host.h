// What each host supplies to the data files' shared part (shared/data_file.cc):
// one call of the host's file system each. Every one gives back an I/O
// result code, 0 for success, through the host's table of its errors.

#ifndef VARNHOLD_PLATFORM_SHARED_DATA_FILE_HOST_H_
#define VARNHOLD_PLATFORM_SHARED_DATA_FILE_HOST_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/data_file.h"

namespace varnhold {

// Opens the existing file name with access into handle, without waiting; a
// name that is no regular file fails with code 5 whatever the access, and
// the result says why a code 5 was given where the host can tell.
OpenResult OpenHostFile(std::string_view name, FileAccess access, FileHandle& handle);

// Creates name, or cuts an existing file of that name to 0 bytes, opened for
// reading and writing, into handle; a name that is no regular file fails
// as in OpenHostFile, before anything of it is cut.
OpenResult CreateHostFile(std::string_view name, FileHandle& handle);

// One read at the handle's position of at most bytes.size() bytes (as many
// as the host gives at once); read := the bytes read, 0 at the end.
IoCode ReadSome(FileHandle handle, std::span<std::byte> bytes, std::size_t& read);

// One write at the handle's position of at most bytes.size() bytes; written
// := the bytes written, 0 when the host took none and gave no error.
IoCode WriteSome(FileHandle handle, std::span<const std::byte> bytes, std::size_t& written);

// Moves the handle's position to offset bytes from the start.
IoCode SeekHostFile(FileHandle handle, std::int64_t offset);

// Cuts the file off at size bytes.
IoCode TruncateHostFile(FileHandle handle, std::int64_t size);

// The size in bytes of the open file into size.
IoCode QueryFileSize(FileHandle handle, std::int64_t& size);

// Closes the handle; code 103 when the host says it was no open file.
IoCode CloseHostFile(FileHandle handle);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_DATA_FILE_HOST_H_

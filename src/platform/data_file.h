// Files of fixed-size records: the file services the conversion rests on.
// Every service gives back an I/O result code (0 for success); none of them
// stops the program by itself.

#ifndef VARNHOLD_PLATFORM_DATA_FILE_H_
#define VARNHOLD_PLATFORM_DATA_FILE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/io_result.h"
#include "platform/open_result.h"

namespace varnhold {

// The host's handle of an open file, as this layer keeps it: a descriptor on
// POSIX, a HANDLE on Windows, each held in an integer wide enough for both.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFileHandle = -1;

// What an open of an existing file asks for.
enum class FileAccess { kReadOnly, kReadWrite };

// A file variable: whether it is open, the host's handle, the unit in which
// reads, positions and sizes count, and the position in bytes.
struct DataFile {
  FileHandle handle = kNoFileHandle;
  std::uint32_t record_size = 1;
  std::int64_t position = 0;
  // The size in bytes the end-of-file test last saw (-1: none yet). Files
  // only grow through this layer, so a position short of it is not the end.
  std::int64_t seen_size = -1;
  bool is_open() const { return handle != kNoFileHandle; }
};

// Opens the existing file name (matched ignoring case) with access at
// position 0, never waiting for it: a name that is no regular file (a
// directory, a named pipe, a socket, a device) fails with code 5 whatever
// the access, before anything is read from it or written to it, and so does
// a file that refuses the access asked for; the result says why, as far as
// the host can tell.
[[nodiscard]] OpenResult OpenExistingFile(DataFile& file, std::string_view name,
                                          std::uint32_t record_size, FileAccess access);

// Creates name for reading and writing at position 0, or cuts an existing
// file (matched ignoring case, and kept under its own name) to 0 bytes.
// A name that is no regular file fails with code 5 as OpenExistingFile
// does, and is cut by nothing.
[[nodiscard]] OpenResult CreateFile(DataFile& file, std::string_view name,
                                    std::uint32_t record_size);

// Reads records.size() bytes, a whole number of records, at the position and
// advances it by the bytes read. Fewer bytes than asked: code 100.
[[nodiscard]] IoCode ReadRecords(DataFile& file, std::span<std::byte> records);

// Writes records.size() bytes at the position and advances it by the bytes
// written. Fewer bytes than asked (a full disk, a size limit): code 101.
[[nodiscard]] IoCode WriteRecords(DataFile& file, std::span<const std::byte> records);

// The size in whole records into records (-1 when it cannot be told); code
// 103 when the file is not open.
[[nodiscard]] IoCode FileSizeInRecords(DataFile& file, std::int64_t& records);

// The size in bytes as it is now into bytes (-1 when it cannot be told);
// code 103 when the file is not open.
[[nodiscard]] IoCode FileSizeInBytes(DataFile& file, std::int64_t& bytes);

// Moves the position to record number record.
[[nodiscard]] IoCode SeekRecord(DataFile& file, std::int64_t record);

// Cuts the file off at its position.
[[nodiscard]] IoCode TruncateAtPosition(DataFile& file);

// at_end := the position in bytes equals the size in bytes (true when that
// cannot be told). The host is asked for the size only when the position has
// reached the size it gave last, so a file read record by record costs one
// query at its end, and a file that has grown since is still read on.
[[nodiscard]] IoCode AtEndOfFile(DataFile& file, bool& at_end);

// Closes the file; code 103 when it is not open. The handle is released
// whatever the host says, so it is never closed twice.
[[nodiscard]] IoCode CloseFile(DataFile& file);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DATA_FILE_H_

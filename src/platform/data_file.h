// Files of fixed-size records: the file services the conversion rests on.
// Every service leaves an I/O result code (0 for success) that the caller
// takes with TakeIoResult(); none of them stops the program by itself.

#ifndef VARNHOLD_PLATFORM_DATA_FILE_H_
#define VARNHOLD_PLATFORM_DATA_FILE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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
// position 0. A file that refuses the access asked for fails with code 5,
// and so does a directory of that name, whatever the access.
void OpenExistingFile(DataFile& file, std::string_view name, std::uint32_t record_size,
                      FileAccess access);

// Creates name for reading and writing at position 0, or cuts an existing
// file (matched ignoring case, and kept under its own name) to 0 bytes.
void CreateFile(DataFile& file, std::string_view name, std::uint32_t record_size);

// Reads records.size() bytes, a whole number of records, at the position and
// advances it by the bytes read. Fewer bytes than asked: code 100.
void ReadRecords(DataFile& file, std::span<std::byte> records);

// Writes records.size() bytes at the position and advances it by the bytes
// written. Fewer bytes than asked (a full disk, a size limit): code 101.
void WriteRecords(DataFile& file, std::span<const std::byte> records);

// The size in whole records; -1 with code 103 when the file is not open.
std::int64_t FileSizeInRecords(DataFile& file);

// Moves the position to record number record.
void SeekRecord(DataFile& file, std::int64_t record);

// Cuts the file off at its position.
void TruncateAtPosition(DataFile& file);

// True when the position in bytes equals the size in bytes. The host is
// asked for the size only when the position has reached the size it gave
// last, so a file read record by record costs one query at its end, and a
// file that has grown since is still read on.
bool AtEndOfFile(DataFile& file);

// Closes the file; code 103 when it is not open.
void CloseFile(DataFile& file);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DATA_FILE_H_

// The data files' services, written once over each host's file calls
// (data_file_host.h): the file variable's position and size last seen, the
// whole reads and writes, the size in records and the end-of-file test.

#include "platform/data_file.h"

#include "platform/shared/data_file_host.h"
#include "platform/shared/whole_write.h"

namespace varnhold {
namespace {

// The file variable of a file just opened at position 0.
void Opened(DataFile& file, FileHandle handle, std::uint32_t record_size) {
  file.handle = handle;
  file.record_size = record_size;
  file.position = 0;
  // No size has been seen yet: position 0 is not below -1, so the first AtEndOfFile asks the host.
  file.seen_size = -1;
}

}  // namespace

OpenResult OpenExistingFile(DataFile& file, std::string_view name, std::uint32_t record_size,
                            FileAccess access) {
  FileHandle handle = kNoFileHandle;
  const OpenResult result = OpenHostFile(name, access, handle);
  // A failed open leaves the file variable as it was.
  if (result.code == 0) Opened(file, handle, record_size);
  return result;
}

OpenResult CreateFile(DataFile& file, std::string_view name, std::uint32_t record_size) {
  FileHandle handle = kNoFileHandle;
  const OpenResult result = CreateHostFile(name, handle);
  if (result.code == 0) Opened(file, handle, record_size);
  return result;
}

IoCode ReadRecords(DataFile& file, std::span<std::byte> records) {
  if (!file.is_open()) return kIoNotOpen;
  std::size_t done = 0;
  while (done < records.size()) {
    std::size_t read = 0;
    if (const IoCode code = ReadSome(file.handle, records.subspan(done), read); code != 0)
      return code;
    // The host gives 0 bytes at the end of the file, so a request that runs past it ends as
    // kIoShortRead, with the bytes before the end already in records.
    if (read == 0) break;
    done += read;
    // Counted piece by piece, so position still matches the bytes moved when a later piece fails.
    file.position += static_cast<std::int64_t>(read);
  }
  return done == records.size() ? 0 : kIoShortRead;
}

IoCode WriteRecords(DataFile& file, std::span<const std::byte> records) {
  if (!file.is_open()) return kIoNotOpen;
  std::size_t written = 0;
  const IoCode code = WriteWholeBy(
      records,
      [&](std::span<const std::byte> rest, std::size_t& taken) {
        return WriteSome(file.handle, rest, taken);
      },
      written);
  file.position += static_cast<std::int64_t>(written);
  return code;
}

IoCode FileSizeInRecords(DataFile& file, std::int64_t& records) {
  records = -1;
  if (!file.is_open()) return kIoNotOpen;
  std::int64_t size = 0;
  if (const IoCode code = QueryFileSize(file.handle, size); code != 0) return code;
  // A partial record at the end is not counted: 1000 bytes in records of 300 give 3. The record
  // size must not be 0.
  records = size / static_cast<std::int64_t>(file.record_size);
  return 0;
}

IoCode FileSizeInBytes(DataFile& file, std::int64_t& bytes) {
  bytes = -1;
  if (!file.is_open()) return kIoNotOpen;
  return QueryFileSize(file.handle, bytes);
}

IoCode SeekRecord(DataFile& file, std::int64_t record) {
  if (!file.is_open()) return kIoNotOpen;
  // Records count from 0: record 3 of 128 bytes starts at byte 384.
  const std::int64_t target = record * static_cast<std::int64_t>(file.record_size);
  if (const IoCode code = SeekHostFile(file.handle, target); code != 0) return code;
  file.position = target;
  return 0;
}

IoCode TruncateAtPosition(DataFile& file) {
  if (!file.is_open()) return kIoNotOpen;
  if (const IoCode code = TruncateHostFile(file.handle, file.position); code != 0) return code;
  // The size seen before the cut may now be too large: with 1000 seen and a cut at 400,
  // AtEndOfFile would find 400 < 1000 and deny the end.
  file.seen_size = -1;
  return 0;
}

IoCode AtEndOfFile(DataFile& file, bool& at_end) {
  at_end = true;
  if (!file.is_open()) return kIoNotOpen;
  // Below a size already seen the answer needs no host call, which spares a query per record in a
  // reading loop.
  if (file.position < file.seen_size) {
    at_end = false;
    return 0;
  }
  std::int64_t size = 0;
  if (const IoCode code = QueryFileSize(file.handle, size); code != 0) return code;
  file.seen_size = size;
  at_end = file.position == size;
  return 0;
}

IoCode CloseFile(DataFile& file) {
  if (!file.is_open()) return kIoNotOpen;
  const FileHandle handle = file.handle;
  // Cleared before the host's close, so a close that fails leaves no stale handle behind to be
  // used or closed again.
  file.handle = kNoFileHandle;
  return CloseHostFile(handle);
}

}  // namespace varnhold

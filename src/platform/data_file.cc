// The data files' services that are the same on every host: the size in
// records and the end-of-file test with its record of the size last seen.

#include "platform/data_file.h"

#include "platform/data_file_host.h"
#include "platform/io_result.h"

namespace varnhold {

std::int64_t FileSizeInRecords(DataFile& file) {
  if (!file.is_open()) {
    SetIoResult(kIoNotOpen);
    return -1;
  }
  std::int64_t size = 0;
  if (!QueryFileSize(file, size)) return -1;
  SetIoResult(0);
  return size / static_cast<std::int64_t>(file.record_size);
}

bool AtEndOfFile(DataFile& file) {
  if (!file.is_open()) {
    SetIoResult(kIoNotOpen);
    return true;
  }
  if (file.position < file.seen_size) {
    SetIoResult(0);
    return false;
  }
  std::int64_t size = 0;
  if (!QueryFileSize(file, size)) return true;
  file.seen_size = size;
  SetIoResult(0);
  return file.position == size;
}

}  // namespace varnhold

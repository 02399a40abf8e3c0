// SealOutputTable: the record count and length made true to the records written.

#include "table/output_table_seal.h"

#include <array>
#include <span>

#include "platform/data_file.h"
#include "platform/io_result.h"
#include "run/data_files.h"
#include "table/output_header.h"
#include "table/output_record.h"

namespace varnhold {
namespace {

bool header_whole = false;
std::uint32_t header_count = 0;

bool Succeeded() { return TakeIoResult() == 0; }

void SealThrough(DataFile& file) {
  const std::int64_t size = FileSizeInRecords(file);
  if (!Succeeded() || size < kHeaderLength) return;
  const std::int64_t records = (size - kHeaderLength) / kRecordLength;
  const std::int64_t whole_size = kHeaderLength + records * kRecordLength;
  if (size != whole_size) {
    SeekRecord(file, whole_size);
    if (!Succeeded()) return;
    TruncateAtPosition(file);
    if (!Succeeded()) return;
  }
  const auto count = static_cast<std::uint32_t>(records);
  if (count == header_count) return;
  std::array<std::byte, 4> bytes;
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::byte>(count >> (8 * i) & 0xFF);
  SeekRecord(file, static_cast<std::int64_t>(kRecordCountOffset));
  if (!Succeeded()) return;
  WriteRecords(file, bytes);
  if (Succeeded()) header_count = count;
}

}  // namespace

void MarkOutputHeaderWhole(std::uint32_t counted_records) {
  header_whole = true;
  header_count = counted_records;
}

void SealOutputTable() {
  if (!header_whole) return;
  header_whole = false;
  if (OutputFile.is_open()) {
    SealThrough(OutputFile);
  } else {
    DataFile file;
    OpenExistingFile(file, kOutputName, 1, FileAccess::kReadWrite);
    if (Succeeded()) {
      SealThrough(file);
      CloseFile(file);
    }
  }
  TakeIoResult();  // nothing of the seal is left pending for the caller
}

}  // namespace varnhold

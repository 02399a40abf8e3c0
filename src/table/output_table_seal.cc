// SealOutputTable: the record count and length made true to the records written.

#include "table/output_table_seal.h"

#include <array>
#include <span>

#include "platform/data_file.h"
#include "platform/io_result.h"
#include "run/data_files.h"
#include "table/output_header.h"
#include "table/output_record.h"
#include "text/little_endian.h"

namespace varnhold {
namespace {

bool header_whole = false;
std::uint32_t header_count = 0;

// Takes the pending result (clearing it for the next action): true when it was 0.
bool TakeIoSuccess() { return TakeIoResult() == 0; }

std::optional<std::uint32_t> SealThrough(DataFile& file) {
  const std::int64_t size = FileSizeInRecords(file);
  if (!TakeIoSuccess() || size < kHeaderLength) return std::nullopt;
  const std::int64_t records = (size - kHeaderLength) / kRecordLength;
  const std::int64_t whole_size = kHeaderLength + records * kRecordLength;
  if (size != whole_size) {
    SeekRecord(file, whole_size);
    if (!TakeIoSuccess()) return std::nullopt;
    TruncateAtPosition(file);
    if (!TakeIoSuccess()) return std::nullopt;
  }
  const auto count = static_cast<std::uint32_t>(records);
  if (count == header_count) return count;
  std::array<std::byte, 4> bytes;
  EncodeLe32(count, std::span(bytes));
  SeekRecord(file, static_cast<std::int64_t>(kRecordCountOffset));
  if (!TakeIoSuccess()) return std::nullopt;
  WriteRecords(file, bytes);
  if (!TakeIoSuccess()) return std::nullopt;
  header_count = count;
  return count;
}

}  // namespace

void MarkOutputHeaderWhole(std::uint32_t counted_records) {
  header_whole = true;
  header_count = counted_records;
}

std::optional<std::uint32_t> SealOutputTable() {
  if (!header_whole) return std::nullopt;
  header_whole = false;
  std::optional<std::uint32_t> records;
  if (OutputFile.is_open()) {
    records = SealThrough(OutputFile);
  } else {
    DataFile file;
    OpenExistingFile(file, kOutputName, 1, FileAccess::kReadWrite);
    if (TakeIoSuccess()) {
      records = SealThrough(file);
      CloseFile(file);
    }
  }
  TakeIoResult();
  return records;
}

}  // namespace varnhold

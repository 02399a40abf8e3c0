// SealOutputTable: the record count and length made true to the records written.

#include "table/output_table_seal.h"

#include <array>
#include <span>

#include "platform/data_file.h"
#include "run/data_files.h"
#include "table/output_header.h"
#include "table/output_record.h"
#include "text/little_endian.h"

namespace varnhold {
namespace {

bool header_whole = false;
std::uint32_t header_count = 0;

std::optional<std::uint32_t> SealThrough(DataFile& file) {
  std::int64_t size = 0;
  if (FileSizeInRecords(file, size) != 0 || size < kHeaderLength) return std::nullopt;
  const std::int64_t records = (size - kHeaderLength) / kRecordLength;
  const std::int64_t whole_size = kHeaderLength + records * kRecordLength;
  if (size != whole_size) {
    if (SeekRecord(file, whole_size) != 0 || TruncateAtPosition(file) != 0) return std::nullopt;
  }
  const auto count = static_cast<std::uint32_t>(records);
  if (count == header_count) return count;
  std::array<std::byte, 4> bytes;
  EncodeLe32(count, std::span(bytes));
  if (SeekRecord(file, static_cast<std::int64_t>(kRecordCountOffset)) != 0 ||
      WriteRecords(file, bytes) != 0)
    return std::nullopt;
  header_count = count;
  return count;
}

}  // namespace

void StartOutputTableSeal() {
  header_whole = false;
  header_count = 0;
}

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
    if (OpenExistingFile(file, kOutputName, 1, FileAccess::kReadWrite).code == 0) {
      records = SealThrough(file);
      (void)CloseFile(file);  // the seal's own close: its failure changes nothing written
    }
  }
  return records;
}

}  // namespace varnhold

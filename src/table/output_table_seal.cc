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

// MarkOutputHeaderWhole arms the seal and keeps the count the header holds. SealOutputTable
// disarms it before any file work, so a second call returns nothing even if the first failed.
// SealThrough works from the file's length alone, not from a counter of the run.
bool header_whole = false;
std::uint32_t header_count = 0;

// Writes count into the header and reads it back: true when the file holds
// it then.
bool WriteCount(DataFile& file, std::uint32_t count) {
  std::array<std::byte, 4> bytes;
  std::array<std::byte, 4> back;
  EncodeLe32(count, std::span(bytes));
  const auto at = static_cast<std::int64_t>(kRecordCountOffset);
  return SeekRecord(file, at) == 0 && WriteRecords(file, bytes) == 0 && SeekRecord(file, at) == 0 &&
         ReadRecords(file, back) == 0 && back == bytes;
}

// The table's handle closed and opened anew. A handle that met a full disk
// may lose what is written through it later (DOSBox's FAT images drop it);
// a fresh one writes.
bool Renew(DataFile& file) {
  (void)CloseFile(file);  // the way out's own close: nothing follows from it
  return OpenExistingFile(file, kOutputName, 1, FileAccess::kReadWrite).code == 0;
}

// The size is taken before the handle is renewed: on DOSBox's FAT images a
// handle that was moved to the end of a file that filled the disk loses its
// later writes too. A drive may not make the cut (DOSBox's FAT images cut no
// file, and say nothing of it): the partial record then stays behind the
// last one counted, where no reader of the table looks.
std::optional<std::uint32_t> SealThrough(DataFile& file, bool renew) {
  std::int64_t size = 0;
  if (FileSizeInRecords(file, size) != 0 || size < kHeaderLength) return std::nullopt;
  const std::int64_t records = (size - kHeaderLength) / kRecordLength;
  const std::int64_t whole_size = kHeaderLength + records * kRecordLength;
  const auto count = static_cast<std::uint32_t>(records);
  if (size == whole_size && count == header_count) return count;
  if (renew && !Renew(file)) return std::nullopt;
  if (size != whole_size && (SeekRecord(file, whole_size) != 0 || TruncateAtPosition(file) != 0))
    return std::nullopt;
  if (count != header_count) {
    if (!WriteCount(file, count)) return std::nullopt;
    header_count = count;
  }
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
    records = SealThrough(OutputFile, IoStatus == kIoShortWrite);
  } else {
    DataFile file;
    if (OpenExistingFile(file, kOutputName, 1, FileAccess::kReadWrite).code == 0) {
      records = SealThrough(file, false);
      (void)CloseFile(file);  // the seal's own close: its failure changes nothing written
    }
  }
  return records;
}

}  // namespace varnhold

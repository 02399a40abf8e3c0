// BuildOutputHeader: the template's header, with the record count, into USERLOG.DBF.

#include "table/output_header.h"

#include <span>

#include "diag/fatal_error.h"
#include "platform/process.h"
#include "run/conversion_driver.h"
#include "run/data_files.h"
#include "run/way_out.h"
#include "table/output_record.h"
#include "table/output_table_seal.h"
#include "text/little_endian.h"
#include "text/text_format.h"

namespace varnhold {
namespace {

inline constexpr std::size_t kFirstChunk = 69;  // the table header and 37 descriptor bytes
inline constexpr std::size_t kChunk = 100;
inline constexpr int kFurtherChunks = 39;  // 69 + 39 x 100 = 3969
static_assert(kFirstChunk + kFurtherChunks * kChunk == kHeaderLength);

void CopyChunk(std::size_t size) {
  const std::span<char> chunk = std::span(OutputRecord).first(size);
  SetIoResult(ReadRecords(TemplateFile, std::as_writable_bytes(chunk)));
  TestIoResult(kTemplateName);
  if (size == kFirstChunk)
    EncodeLe32(static_cast<std::uint32_t>(UserCount), chunk.subspan<kRecordCountOffset, 4>());
  SetIoResult(WriteRecords(OutputFile, std::as_bytes(chunk)));
  TestIoResult(kOutputName);
}

}  // namespace

void BuildOutputHeader() {
  OpenTemplate();
  // The size query has no result test of its own; the file is open, so it
  // cannot fail but through the run-time error stop.
  std::int64_t size = 0;
  if (const IoCode code = FileSizeInRecords(TemplateFile, size); code != 0)
    RuntimeErrorStop(code, "BuildOutputHeader");
  if (size != kTemplateSize)
    FatalError(kWrongTemplateSize, kExitWrongTemplateSize, NumberText(size), TellHowToGetATemplate);

  CreateOutput();
  CopyChunk(kFirstChunk);
  for (int i = 0; i < kFurtherChunks; ++i) CopyChunk(kChunk);
  MarkOutputHeaderWhole(static_cast<std::uint32_t>(UserCount));

  CloseTemplate();
  CloseOutput();
}

}  // namespace varnhold

// LeaveDataFiles and the lines it and FatalError add on standard error.

#include "run/way_out.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/install_location.h"
#include "platform/io_result.h"
#include "platform/standard_error.h"
#include "run/conversion_driver.h"
#include "run/data_files.h"
#include "run/program_version.h"
#include "table/output_table_seal.h"
#include "text/text_format.h"
#include "userlog/user_record.h"

namespace varnhold {
namespace {

bool run_complete = false;
std::optional<std::uint32_t> sealed_records;

}  // namespace

void MarkRunComplete() { run_complete = true; }

void LeaveDataFiles() {
  // On the way out only a complete run's closes are tested.
  if (TemplateFile.is_open()) (void)CloseFile(TemplateFile);
  sealed_records = SealOutputTable();
  if (run_complete) {
    CloseDataFiles();
    return;
  }
  if (OutputFile.is_open()) (void)CloseFile(OutputFile);
  if (UserLogFile.is_open()) (void)CloseFile(UserLogFile);
  TellWhatTheTableHolds();
}

void TellWhatTheTableHolds() {
  if (!sealed_records) return;
  BoundedText<255> line(kStandardErrorPrefix);
  line.Append("USERLOG.DBF holds ");
  line.Append(NumberText(*sealed_records));
  line.Append(" of ");
  line.Append(NumberText(UserCount));
  line.Append(" records");
  StandardErrorWriteLine(line);
}

void TellHowToGetATemplate() {
  BoundedText<CopyCommand::kCapacity + 128> hint(kStandardErrorPrefix);
  hint.Append("make UL_BLANK.DBF here with varnhold-template");
  if (const CopyCommand copy = InstalledTemplateCopyCommand(); !copy.empty()) {
    hint.Append(", or copy the installed one: ");
    hint.Append(copy);
  }
  StandardErrorWriteLine(hint);
}

void TellUnconvertedTail() {
  if (IoStatus != kIoShortRead) return;
  const std::int64_t size = UserLogFile.position;
  BoundedText<255> line(kStandardErrorPrefix);
  line.Append("USERLOG.BBS is ");
  line.Append(NumberText(size));
  line.Append(" bytes long, not a whole number of 512-byte records: its last ");
  line.Append(NumberText(size % kUserRecordSize));
  line.Append(" bytes were not converted");
  StandardErrorWriteLine(line);
}

}  // namespace varnhold

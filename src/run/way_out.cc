// LeaveDataFiles and the lines it and FatalError add on standard error.

#include "run/way_out.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host_texts.h"
#include "platform/install_location.h"
#include "platform/io_result.h"
#include "platform/process.h"
#include "platform/standard_error.h"
#include "run/conversion_driver.h"
#include "run/data_files.h"
#include "run/program_version.h"
#include "run/refusal_texts.h"
#include "table/output_table_seal.h"
#include "text/text_format.h"
#include "userlog/user_record.h"

namespace varnhold {
namespace {

// The count of the sealed table, once SealTable has sealed it.
std::optional<std::uint32_t> sealed_records;

}  // namespace

void StartWayOut() {
  sealed_records.reset();
  StartOutputTableSeal();
  SetExitCleanup(LeaveDataFiles);
}

bool SealTable() {
  const std::optional<std::uint32_t> records = SealOutputTable();
  if (records) sealed_records = records;
  return records.has_value();
}

void LeaveDataFiles() {
  if (TemplateFile.is_open()) (void)CloseFile(TemplateFile);
  const bool sealed_here = SealTable();
  if (OutputFile.is_open()) (void)CloseFile(OutputFile);
  if (UserLogFile.is_open()) (void)CloseFile(UserLogFile);
  if (sealed_here) TellWhatTheTableHolds();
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
  hint.Append(kHostTexts.template_hint);
  if (const CopyCommand copy = InstalledTemplateCopyCommand(); !copy.empty()) {
    hint.Append(", or copy the installed one: ");
    hint.Append(copy);
  }
  StandardErrorWriteLine(hint);
}

void TellWhereToRun() {
  BoundedText<255> hint(kStandardErrorPrefix);
  hint.Append(
      "run varnhold in the directory that holds the user log; its name is matched without "
      "regard to case, so userlog.bbs is found as USERLOG.BBS");
  StandardErrorWriteLine(hint);
}

void TellWhyAccessWasDenied() {
  if (IoStatus != kIoAccessDenied) return;
  for (const RefusalText& row : kRefusalTexts) {
    if (row.why != IoDenial.why) continue;
    BoundedText<320> line(kStandardErrorPrefix);
    line.Append(IoDenial.file_name);
    line.Append(row.before);
    if (row.names_input) line.Append(IoDenial.same_file_as);
    line.Append(row.after);
    StandardErrorWriteLine(line);
    return;
  }
}

BoundedText<255> UnconvertedTailLine(std::int64_t read, std::int64_t size) {
  BoundedText<255> line(kStandardErrorPrefix);
  if (size == read && size % kUserRecordSize != 0) {
    line.Append("USERLOG.BBS is ");
    line.Append(NumberText(size));
    line.Append(" bytes long, not a whole number of 512-byte records: its last ");
    line.Append(NumberText(size % kUserRecordSize));
    line.Append(" bytes were not converted");
  } else if (size <= read) {
    line.Append("USERLOG.BBS shrank during the run: it is now ");
    line.Append(NumberText(size));
    line.Append(" bytes long, and ");
    line.Append(NumberText(read));
    line.Append(" bytes of it had been read");
  } else {
    line.Append("USERLOG.BBS changed during the run: a read of it ended at byte ");
    line.Append(NumberText(read));
    line.Append(", and it is now ");
    line.Append(NumberText(size));
    line.Append(" bytes long: its last ");
    line.Append(NumberText(size - (read - read % kUserRecordSize)));
    line.Append(" bytes were not converted");
  }
  return line;
}

void TellUnconvertedTail() {
  if (IoStatus != kIoShortRead) return;
  // The size as it is now: the file may have changed since it was counted.
  const std::int64_t read = UserLogFile.position;
  std::int64_t size = read;
  if (FileSizeInBytes(UserLogFile, size) != 0) size = read;
  StandardErrorWriteLine(UnconvertedTailLine(read, size));
}

}  // namespace varnhold

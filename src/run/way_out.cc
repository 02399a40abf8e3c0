// LeaveDataFiles and the lines it and FatalError add on standard error.

#include "run/way_out.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host_facts.h"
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

// Appends value's decimal digits to line. One call of NumberText for every
// number of these lines: each inlined call of it repeats the 64-bit
// division, which the 16-bit build spends hundreds of bytes on.
[[gnu::noinline]] void AppendNumber(BoundedText<255>& line, std::int64_t value) {
  line.Append(NumberText(value));
}

}  // namespace

// A count left from an earlier run in the same process would make TellWhatTheTableHolds describe
// that run's table, so it is dropped here.
void StartWayOut() {
  sealed_records.reset();
  StartOutputTableSeal();
  SetExitCleanup(LeaveDataFiles);
}

bool SealTable() {
  const std::optional<std::uint32_t> records = SealOutputTable();
  // A later call that seals nothing must not wipe the count kept by the first one, so only a value
  // is stored.
  if (records) sealed_records = records;
  return records.has_value();
}

void LeaveDataFiles() {
  if (TemplateFile.is_open()) (void)CloseFile(TemplateFile);
  const bool sealed_here = SealTable();
  if (OutputFile.is_open()) (void)CloseFile(OutputFile);
  if (UserLogFile.is_open()) (void)CloseFile(UserLogFile);
  // The result of this call decides, not sealed_records: after a complete run the count is already
  // set, but nothing was sealed here, so no line is written.
  if (sealed_here) TellWhatTheTableHolds();
}

void TellWhatTheTableHolds() {
  if (!sealed_records) return;
  BoundedText<255> line(kStandardErrorPrefix);
  line.Append("USERLOG.DBF holds ");
  AppendNumber(line, *sealed_records);
  line.Append(" of ");
  AppendNumber(line, UserCount);
  line.Append(" records");
  StandardErrorWriteLine(line);
}

void TellHowToGetATemplate() {
  BoundedText<CopyCommand::kCapacity + 128> hint(kStandardErrorPrefix);
  if (kHostFacts.built_in_template) {
    hint.Append(
        "give a UL_BLANK.DBF of exactly 3970 bytes, or none to use the page's built-in "
        "template");
  } else if (kHostFacts.companion_tools) {
    hint.Append("make UL_BLANK.DBF here with varnhold-template");
  } else {
    hint.Append("copy a ready UL_BLANK.DBF here (");
    hint.Append(kHostFacts.ready_template_source);
    hint.Append(" holds one)");
  }
  // The installed copy is offered after whichever advice was chosen above; an empty command adds
  // nothing.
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

// Works from IoStatus and IoDenial, which the next TestIoResult overwrites, so it must run before
// any other tested file action.
void TellWhyAccessWasDenied() {
  if (IoStatus != kIoAccessDenied) return;
  for (const RefusalText& row : kRefusalTexts) {
    // kNone has no row, so an untold cause runs through the loop and writes nothing.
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
  // Tested before size <= read, which would also hold here and wrongly tell of a shrunken file.
  // With read and size both 1300, the tail is 1300 % 512 = 276 bytes.
  if (size == read && size % kUserRecordSize != 0) {
    line.Append("USERLOG.BBS is ");
    AppendNumber(line, size);
    line.Append(" bytes long, not a whole number of 512-byte records: its last ");
    AppendNumber(line, size % kUserRecordSize);
    line.Append(" bytes were not converted");
  } else if (size <= read) {
    // Also reached when size equals read on a record boundary, for example both 1024, as there is
    // then no partial record to count.
    line.Append("USERLOG.BBS shrank during the run: it is now ");
    AppendNumber(line, size);
    line.Append(" bytes long, and ");
    AppendNumber(line, read);
    line.Append(" bytes of it had been read");
  } else {
    line.Append("USERLOG.BBS changed during the run: a read of it ended at byte ");
    AppendNumber(line, read);
    line.Append(", and it is now ");
    AppendNumber(line, size);
    line.Append(" bytes long: its last ");
    // Counts from the last record boundary at or before read, because a record read in part was
    // not converted either. With read 1300 and size 2000 the boundary is 1300 - 276 = 1024, so 976
    // bytes are told.
    AppendNumber(line, size - (read - read % kUserRecordSize));
    line.Append(" bytes were not converted");
  }
  return line;
}

void TellUnconvertedTail() {
  if (IoStatus != kIoShortRead) return;
  // The size as it is now: the file may have changed since it was counted.
  const std::int64_t read = UserLogFile.position;
  std::int64_t size = read;
  // When the size query fails, the bytes read stand in for the size, so the line is the one for a
  // file that ends where the read did.
  if (FileSizeInBytes(UserLogFile, size) != 0) size = read;
  StandardErrorWriteLine(UnconvertedTailLine(read, size));
}

}  // namespace varnhold

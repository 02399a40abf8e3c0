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
#include "table/output_table_seal.h"
#include "text/text_format.h"
#include "userlog/user_record.h"

namespace varnhold {
namespace {

bool run_complete = false;
std::optional<std::uint32_t> sealed_records;

inline constexpr std::string_view kProgramPrefix = "varnhold: ";

// A hint line: long enough for the installed template's path quoted.
using HintLine = BoundedText<2 * kMaxInstalledPath + 128>;

// Appends name as a shell word: as it is when it holds nothing a shell
// would take apart, else in single quotes.
void AppendShellWord(HintLine& line, std::string_view name) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+:@%";
  if (!name.empty() && name.find_first_not_of(kPlain) == std::string_view::npos) {
    line.Append(name);
    return;
  }
  line.Append('\'');
  for (const char c : name) {
    if (c == '\'') {
      line.Append("'\\''");
    } else {
      line.Append(c);
    }
  }
  line.Append('\'');
}

}  // namespace

void MarkRunComplete() { run_complete = true; }

void LeaveDataFiles() {
  if (TemplateFile.is_open()) CloseFile(TemplateFile);
  TakeIoResult();
  sealed_records = SealOutputTable();
  if (run_complete) {
    CloseDataFiles();
    return;
  }
  if (OutputFile.is_open()) CloseFile(OutputFile);
  if (UserLogFile.is_open()) CloseFile(UserLogFile);
  TakeIoResult();
  TellWhatTheTableHolds();
}

void TellWhatTheTableHolds() {
  if (!sealed_records) return;
  BoundedText<255> line(kProgramPrefix);
  line.Append("USERLOG.DBF holds ");
  line.Append(NumberText(*sealed_records));
  line.Append(" of ");
  line.Append(NumberText(UserCount));
  line.Append(" records");
  StandardErrorWriteLine(line);
}

void TellHowToGetATemplate() {
  HintLine hint(kProgramPrefix);
  hint.Append("make UL_BLANK.DBF here with varnhold-template");
  if (const InstalledPath installed = InstalledTemplatePath(); !installed.empty()) {
    hint.Append(", or copy the installed one: cp ");
    AppendShellWord(hint, installed);
    hint.Append(" .");
  }
  StandardErrorWriteLine(hint);
}

void TellUnconvertedTail() {
  if (IoStatus != kIoShortRead) return;
  const std::int64_t size = UserLogFile.position;
  BoundedText<255> line(kProgramPrefix);
  line.Append("USERLOG.BBS is ");
  line.Append(NumberText(size));
  line.Append(" bytes long, not a whole number of 512-byte records: its last ");
  line.Append(NumberText(size % kUserRecordSize));
  line.Append(" bytes were not converted");
  StandardErrorWriteLine(line);
}

}  // namespace varnhold

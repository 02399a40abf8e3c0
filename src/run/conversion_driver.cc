// RunConversion and the routines of its console lines.

#include "run/conversion_driver.h"

#include <string_view>

#include "diag/fatal_error.h"
#include "platform/console.h"
#include "platform/process.h"
#include "run/data_files.h"
#include "run/program_version.h"
#include "run/way_out.h"
#include "table/output_header.h"
#include "table/output_record_encoder.h"
#include "text/text_format.h"
#include "userlog/user_record.h"
#include "userlog/user_record_decoder.h"

namespace varnhold {

std::int64_t UserCount = 0;
std::int64_t RecordsOutput = 0;
char LastKey = 0;

namespace {

inline constexpr std::uint8_t kProgressWidth = 8;
inline constexpr std::string_view kProgressLabel = "Currently converting record # ";

// The count's field: the digits, blanks up to 8 columns, and 8 backspaces
// back to its start.
struct ProgressField {
  char chars[2 * kProgressWidth];
  std::string_view view() const { return {chars, sizeof(chars)}; }
};

ProgressField ProgressFieldOf(std::int64_t count) {
  ProgressField field;
  LeftJustifyInto(std::span(field.chars, kProgressWidth), NumberText(count), ' ');
  std::fill_n(field.chars + kProgressWidth, kProgressWidth, kBackspace);
  return field;
}

// After the screen was given back to the shell (a stop, then fg or bg; a
// run in the background brought to the foreground), the progress line's
// label and last count have scrolled away or been written over: both are
// drawn again, from the start of the line the shell left the cursor on in
// the foreground, on a line of their own below the shell's prompt in the
// background. True when it was drawn.
bool RedrawProgressLineIfResumed() {
  const ConsoleResume resume = ConsoleResumed();
  if (resume == ConsoleResume::kNone) return false;
  BoundedText<1 + kProgressLabel.size() + 2 * kProgressWidth> line(
      resume == ConsoleResume::kBackground ? "\n" : "\r");
  line.Append(kProgressLabel);
  if (RecordsOutput > 0) line.Append(ProgressFieldOf(RecordsOutput).view());
  ConsoleWrite(line);
  return true;
}

}  // namespace

void ShowBanner() {
  ConsoleSetColours();
  ConsoleClearScreen();
  BoundedText<255> banner(kProgramTitle);
  banner.Append(", Version ");
  banner.Append(kProgramVersion);
  banner.Append(", ");
  banner.Append(kReleaseDate);
  ConsoleWriteLine(banner);
  ConsoleWriteLine();
}

void CheckFilesPresent() {
  if (!FileExists(kTemplateName))
    FatalError(kMissingFile, kExitMissingFile, kTemplateName, TellHowToGetATemplate);
  if (!FileExists(kUserLogName))
    FatalError(kMissingFile, kExitMissingFile, kUserLogName, TellWhereToRun);
}

void CountUsers() { UserCount = FileSizeOf(kUserLogName) / kUserRecordSize; }

void ShowProgress() {
  if (RedrawProgressLineIfResumed()) return;
  ConsoleWrite(ProgressFieldOf(RecordsOutput).view());
}

void CheckAbortKey() {
  const bool pressed = KeyPressed();
  RedrawProgressLineIfResumed();  // before the message of a stop that follows it
  if (!pressed) return;
  LastKey = ReadKey();
  if (LastKey == kKeyCtrlC || LastKey == kKeyEscape) StopAsRequested();
}

void StopAsRequested() { FatalError(kUserAbort, kExitUserAbort, "Abort requested by user......"); }

void RunConversion() {
  // Every run starts afresh, also where a host runs more than one in a
  // process (a web page).
  RecordsOutput = 0;
  UserCount = 0;
  LastKey = 0;
  StartDataFiles();
  StartWayOut();
  ShowBanner();
  CheckFilesPresent();
  OpenUserLog();
  CountUsers();
  BuildOutputHeader();
  OpenOutputForAppend();

  BoundedText<255> count_line("There are ");
  count_line.Append(NumberText(UserCount));
  count_line.Append(" users in the TBBS userlog file");
  ConsoleWriteLine(count_line);
  ConsoleWriteLine();
  ConsoleWriteLine("Converting TBBS user data to xBase format....");
  (void)ConsoleResumed();  // a resume before it: the label comes after it anyway
  ConsoleWrite(kProgressLabel);

  while (!UserLogAtEnd()) {
    ReadUserLogRecord();
    DecodeUserRecord();
    EncodeUserRecord();
  }

  RedrawProgressLineIfResumed();
  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWriteLine();
  BoundedText<255> closing_line("<<Finished conversion, ");
  closing_line.Append(NumberText(RecordsOutput));
  closing_line.Append(" records output>>");
  ConsoleWriteLine(closing_line);

  // The count made true first (a user log that grew while it was read), then
  // the closes, tested: the exit clean-up finds nothing left to do.
  SealTable();
  CloseDataFiles();
  ExitProcess(0);
}

}  // namespace varnhold

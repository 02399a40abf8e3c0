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
  // The digits, blanks up to 8 columns, and 8 backspaces back to the start.
  char field[2 * kProgressWidth];
  LeftJustifyInto(std::span(field, kProgressWidth), NumberText(RecordsOutput), ' ');
  std::fill_n(field + kProgressWidth, kProgressWidth, kBackspace);
  ConsoleWrite(std::string_view(field, sizeof(field)));
}

void CheckAbortKey() {
  if (!KeyPressed()) return;
  LastKey = ReadKey();
  if (LastKey == kKeyCtrlC || LastKey == kKeyEscape) StopAsRequested();
}

void StopAsRequested() { FatalError(kUserAbort, kExitUserAbort, "Abort requested by user......"); }

void RunConversion() {
  RecordsOutput = 0;
  SetExitCleanup(LeaveDataFiles);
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
  ConsoleWrite("Currently converting record # ");

  while (!UserLogAtEnd()) {
    ReadUserLogRecord();
    DecodeUserRecord();
    EncodeUserRecord();
  }

  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWriteLine();
  BoundedText<255> closing_line("<<Finished conversion, ");
  closing_line.Append(NumberText(RecordsOutput));
  closing_line.Append(" records output>>");
  ConsoleWriteLine(closing_line);

  MarkRunComplete();
  ExitProcess(0);
}

}  // namespace varnhold

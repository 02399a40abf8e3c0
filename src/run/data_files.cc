// The data files and their tested operations.

#include "run/data_files.h"

#include <span>

#include "diag/io_error_report.h"
#include "platform/file_names.h"
#include "platform/process.h"
#include "run/conversion_driver.h"
#include "run/name_choice.h"
#include "run/way_out.h"
#include "table/output_record.h"
#include "userlog/user_record.h"

namespace varnhold {

DataFile UserLogFile;
DataFile TemplateFile;
DataFile OutputFile;
std::uint16_t IoStatus = 0;
AccessDenial IoDenial;

namespace {

IoCode pending_result = 0;
AccessRefusal pending_refusal = AccessRefusal::kNone;
std::string_view pending_same_file_as;

// A table that is the same file as input is refused as access denied.
bool RefusedAsSameFileAs(std::string_view input) {
  if (!NamesSameFile(kOutputName, input)) return false;
  SetIoResult(OpenResult{kIoAccessDenied, AccessRefusal::kSameFileAsAnInput});
  pending_same_file_as = input;
  return true;
}

// A data file that is standard output too (varnhold > USERLOG.DBF) is
// refused as access denied, before the run reads it or writes it: the
// shell has emptied it, and the screen's text goes into it.
bool RefusedAsStandardOutput(std::string_view name) {
  if (!StandardOutputIsFile(name)) return false;
  SetIoResult(OpenResult{kIoAccessDenied, AccessRefusal::kStandardOutput});
  return true;
}

}  // namespace

void SetIoResult(IoCode code) { SetIoResult(OpenResult{code}); }

void SetIoResult(const OpenResult& result) {
  pending_result = result.code;
  pending_refusal = result.code == kIoAccessDenied ? result.why : AccessRefusal::kNone;
  pending_same_file_as = {};
}

IoCode TakeIoResult() {
  const IoCode code = pending_result;
  SetIoResult(0);
  return code;
}

void TestIoResult(std::string_view file_name, void (*follow_up)()) {
  IoDenial = pending_refusal == AccessRefusal::kNone
                 ? AccessDenial{}
                 : AccessDenial{pending_refusal, file_name, pending_same_file_as};
  IoStatus = TakeIoResult();
  if (IoStatus == kIoStopped) StopAsRequested();
  if (IoStatus != 0)
    ReportIoError(static_cast<std::uint8_t>(IoStatus & 0xFF), file_name, follow_up);
}

void StartDataFiles() {
  UserLogFile = DataFile{};
  TemplateFile = DataFile{};
  OutputFile = DataFile{};
  IoStatus = 0;
  IoDenial = AccessDenial{};
  SetIoResult(0);
}

// The inputs are only ever read: they are opened for reading only, so that a
// user log or template of mode 0444, or on a read-only mount, converts.
void OpenUserLog() {
  if (!RefusedAsStandardOutput(kUserLogName))
    SetIoResult(
        OpenExistingFile(UserLogFile, kUserLogName, kUserRecordSize, FileAccess::kReadOnly));
  TestIoResult(kUserLogName, TellWhyAccessWasDenied);
  TellWhichNameIsRead(kUserLogName, "converting");
}

void OpenTemplate() {
  if (!RefusedAsStandardOutput(kTemplateName))
    SetIoResult(OpenExistingFile(TemplateFile, kTemplateName, 1, FileAccess::kReadOnly));
  TestIoResult(kTemplateName, TellWhyAccessWasDenied);
  TellWhichNameIsRead(kTemplateName, "taking the table's header from");
}

void CreateOutput() {
  // Creating the table cuts it to 0 bytes: a USERLOG.DBF that is a link to
  // one of the inputs is refused before anything of that input is lost, and
  // one that is standard output before a table is written into its text.
  if (!RefusedAsStandardOutput(kOutputName) && !RefusedAsSameFileAs(kUserLogName) &&
      !RefusedAsSameFileAs(kTemplateName))
    SetIoResult(CreateFile(OutputFile, kOutputName, 1));
  TestIoResult(kOutputName, TellWhyAccessWasDenied);
}

void CloseTemplate() {
  SetIoResult(CloseFile(TemplateFile));
  TestIoResult(kTemplateName);
}

void CloseOutput() {
  SetIoResult(CloseFile(OutputFile));
  TestIoResult(kOutputName);
}

void OpenOutputForAppend() {
  SetIoResult(OpenExistingFile(OutputFile, kOutputName, 1, FileAccess::kReadWrite));
  TestIoResult(kOutputName, TellWhyAccessWasDenied);
  // One result test after the positioning covers the size query too: a
  // failed size query's code stands, whatever the seek gives.
  std::int64_t size = 0;
  const IoCode size_result = FileSizeInRecords(OutputFile, size);
  const IoCode seek_result = SeekRecord(OutputFile, size);
  SetIoResult(size_result != 0 ? size_result : seek_result);
  TestIoResult(kOutputName);
}

void ReadUserLogRecord() {
  SetIoResult(ReadRecords(UserLogFile, std::as_writable_bytes(std::span(UserLogRecord))));
  TestIoResult(kUserLogName, TellUnconvertedTail);
}

void WriteOutputRecord() {
  SetIoResult(WriteRecords(OutputFile, std::as_bytes(std::span(OutputRecord))));
  TestIoResult(kOutputName);
}

void CloseDataFiles() {
  // Reporting ends the run, which closes no file after it: USERLOG.BBS is
  // closed before a failed close of USERLOG.DBF is reported.
  const IoCode output_result = CloseFile(OutputFile);
  const IoCode user_log_result = CloseFile(UserLogFile);
  SetIoResult(output_result);
  TestIoResult(kOutputName, TellWhatTheTableHolds);
  SetIoResult(user_log_result);
  TestIoResult(kUserLogName, TellWhatTheTableHolds);
}

bool UserLogAtEnd() {
  bool at_end = true;
  if (const IoCode code = AtEndOfFile(UserLogFile, at_end); code != 0)
    RuntimeErrorStop(code, "UserLogAtEnd");
  return at_end;
}

bool FileExists(std::string_view name) { return NameExists(name); }

std::int64_t FileSizeOf(std::string_view name) {
  DataFile file;
  if (OpenExistingFile(file, name, 1, FileAccess::kReadOnly).code != 0) return -1;
  std::int64_t size = 0;
  if (const IoCode code = FileSizeInRecords(file, size); code != 0)
    RuntimeErrorStop(code, "FileSizeOf");
  if (const IoCode code = CloseFile(file); code != 0) RuntimeErrorStop(code, "FileSizeOf");
  return size;
}

}  // namespace varnhold

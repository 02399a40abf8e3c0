// The data files and their tested operations.

#include "run/data_files.h"

#include <span>

#include "diag/io_error_report.h"
#include "platform/file_names.h"
#include "platform/io_result.h"
#include "platform/process.h"
#include "run/way_out.h"
#include "table/output_record.h"
#include "userlog/user_record.h"

namespace varnhold {

DataFile UserLogFile;
DataFile TemplateFile;
DataFile OutputFile;
std::uint16_t IoStatus = 0;

void TestIoResult(std::string_view file_name, void (*follow_up)()) {
  IoStatus = TakeIoResult();
  if (IoStatus != 0)
    ReportIoError(static_cast<std::uint8_t>(IoStatus & 0xFF), file_name, follow_up);
}

// The inputs are only ever read: they are opened for reading only, so that a
// user log or template of mode 0444, or on a read-only mount, converts.
void OpenUserLog() {
  OpenExistingFile(UserLogFile, kUserLogName, kUserRecordSize, FileAccess::kReadOnly);
  TestIoResult(kUserLogName);
}

void OpenTemplate() {
  OpenExistingFile(TemplateFile, kTemplateName, 1, FileAccess::kReadOnly);
  TestIoResult(kTemplateName);
}

void CreateOutput() {
  // Creating the table cuts it to 0 bytes: a USERLOG.DBF that is a link to
  // one of the inputs is refused before anything of that input is lost.
  if (NamesSameFile(kOutputName, kUserLogName) || NamesSameFile(kOutputName, kTemplateName)) {
    SetIoResult(kIoAccessDenied);
  } else {
    CreateFile(OutputFile, kOutputName, 1);
  }
  TestIoResult(kOutputName);
}

void CloseTemplate() {
  CloseFile(TemplateFile);
  TestIoResult(kTemplateName);
}

void CloseOutput() {
  CloseFile(OutputFile);
  TestIoResult(kOutputName);
}

void OpenOutputForAppend() {
  OpenExistingFile(OutputFile, kOutputName, 1, FileAccess::kReadWrite);
  TestIoResult(kOutputName);
  // One result test after the positioning covers the size query too: a
  // failed size query leaves its code pending and the seek keeps it.
  const std::int64_t size = FileSizeInRecords(OutputFile);
  const std::uint16_t size_result = TakeIoResult();
  SeekRecord(OutputFile, size);
  if (size_result != 0) SetIoResult(size_result);
  TestIoResult(kOutputName);
}

void ReadUserLogRecord() {
  ReadRecords(UserLogFile, std::as_writable_bytes(std::span(UserLogRecord)));
  TestIoResult(kUserLogName, TellUnconvertedTail);
}

void WriteOutputRecord() {
  WriteRecords(OutputFile, std::as_bytes(std::span(OutputRecord)));
  TestIoResult(kOutputName);
}

void CloseDataFiles() {
  // Reporting ends the run, which closes no file after it: USERLOG.BBS is
  // closed before a failed close of USERLOG.DBF is reported.
  CloseFile(OutputFile);
  const std::uint16_t output_result = TakeIoResult();
  CloseFile(UserLogFile);
  const std::uint16_t user_log_result = TakeIoResult();
  SetIoResult(output_result);
  TestIoResult(kOutputName, TellWhatTheTableHolds);
  SetIoResult(user_log_result);
  TestIoResult(kUserLogName, TellWhatTheTableHolds);
}

bool UserLogAtEnd() {
  const bool at_end = AtEndOfFile(UserLogFile);
  if (const std::uint16_t code = TakeIoResult(); code != 0) RuntimeErrorStop(code, "UserLogAtEnd");
  return at_end;
}

bool FileExists(std::string_view name) { return NameExists(name); }

std::int64_t FileSizeOf(std::string_view name) {
  DataFile file;
  OpenExistingFile(file, name, 1, FileAccess::kReadOnly);
  if (TakeIoResult() != 0) return -1;
  const std::int64_t size = FileSizeInRecords(file);
  if (const std::uint16_t code = TakeIoResult(); code != 0) RuntimeErrorStop(code, "FileSizeOf");
  CloseFile(file);
  if (const std::uint16_t code = TakeIoResult(); code != 0) RuntimeErrorStop(code, "FileSizeOf");
  return size;
}

}  // namespace varnhold

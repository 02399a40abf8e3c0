// The three data files of a run, their handles, and the file operations the
// rest of the program calls. Each operation tests its result at once and, on
// failure, ends the run through ReportIoError with the file's name; callers
// never test results themselves.

#ifndef VARNHOLD_RUN_DATA_FILES_H_
#define VARNHOLD_RUN_DATA_FILES_H_

#include <cstdint>
#include <string_view>

#include "platform/data_file.h"

namespace varnhold {

inline constexpr std::string_view kUserLogName = "USERLOG.BBS";
inline constexpr std::string_view kTemplateName = "UL_BLANK.DBF";
inline constexpr std::string_view kOutputName = "USERLOG.DBF";

// The handles. UserLogFile counts in 512-byte records, the others in bytes.
// Opened and closed only by the operations below and by LeaveDataFiles.
extern DataFile UserLogFile;
extern DataFile TemplateFile;
extern DataFile OutputFile;

// The I/O result code of the last tested file action, 0 for success.
// Written only by TestIoResult.
extern std::uint16_t IoStatus;

// Why the last tested action was refused with code 5, as far as could be
// told, and the name of the file it acted on; for a table refused as the
// same file as an input, that input's name. why is kNone, and the names
// empty, after every other result. Written only by TestIoResult; read by
// the line that tells why (TellWhyAccessWasDenied).
struct AccessDenial {
  AccessRefusal why = AccessRefusal::kNone;
  std::string_view file_name;
  std::string_view same_file_as;
};
extern AccessDenial IoDenial;

// The pending result: the code of the last file action (and, for an open
// or a create, why a code 5 refused it), until the result test takes it.
// Taking it clears it, so the next action starts from 0.
void SetIoResult(IoCode code);
void SetIoResult(const OpenResult& result);
IoCode TakeIoResult();

// The result test: takes the pending result into IoStatus (and IoDenial)
// and, when it is not 0, calls ReportIoError with its low 8 bits, file_name
// and follow_up. A wait that a stop request cut short (kIoStopped) ends the
// run as that stop asks, with exit code 9 (StopAsRequested).
void TestIoResult(std::string_view file_name, void (*follow_up)() = nullptr);

// The data files as at the start of a run: every handle closed, no result
// pending, IoStatus 0. Called first by RunConversion.
void StartDataFiles();

// The inputs; where other files' names match one without regard to case,
// a line on standard error names the one opened (TellWhichNameIsRead).
void OpenUserLog();   // USERLOG.BBS as UserLogFile, 512-byte records
void OpenTemplate();  // UL_BLANK.DBF as TemplateFile, 1-byte records
void CreateOutput();  // USERLOG.DBF created or cut to 0 bytes, 1-byte records
void CloseTemplate();
void CloseOutput();
void OpenOutputForAppend();  // USERLOG.DBF opened again, positioned at its end
void ReadUserLogRecord();    // the next 512 bytes into UserLogRecord
void WriteOutputRecord();    // the 836 bytes of OutputRecord at OutputFile's position
// OutputFile, then UserLogFile, at the end of a complete run, by the driver
// itself before it ends the process; a failed close is reported once both
// are closed, USERLOG.DBF's first, and followed by what the table holds.
void CloseDataFiles();

// True when UserLogFile's position has reached its size in bytes. Has no
// result test: a failure takes the run-time error stop.
bool UserLogAtEnd();

// True when the current directory holds an entry of that name, of any kind;
// a link counts when its target exists.
bool FileExists(std::string_view name);

// The named file's size in bytes, or -1 when it cannot be opened (that
// failure is dropped). The size query and the close have no result test.
std::int64_t FileSizeOf(std::string_view name);

}  // namespace varnhold

#endif  // VARNHOLD_RUN_DATA_FILES_H_

// FatalError: message, closes, exit.

#include "diag/fatal_error.h"

#include "platform/console.h"
#include "platform/io_result.h"
#include "platform/process.h"
#include "run/data_files.h"
#include "table/output_table_seal.h"
#include "text/token_buffer.h"

namespace varnhold {

BoundedText<255> FatalErrorLine(std::uint8_t kind, std::string_view detail) {
  detail = detail.substr(0, kMaxDetail);
  TokenBuffer.Clear();
  switch (kind) {
    case kMissingFile:
      TokenBuffer.Append("Unable to find file \"");
      TokenBuffer.Append(detail);
      TokenBuffer.Append('"');
      break;
    case kWrongTemplateSize:
      TokenBuffer.Append("UL_BLANK.DBF is incorrect length, should be 3970, but is ");
      TokenBuffer.Append(detail);
      break;
    case kProgramError:
      TokenBuffer.Append("Program Error: ");
      TokenBuffer.Append(detail);
      break;
    case kPlainMessage:
    case kUserAbort:
      TokenBuffer.Append(detail);
      break;
    default:
      TokenBuffer.Append("...don't know what though!!!");
      break;
  }
  BoundedText<255> line;
  if (kind != kUserAbort) line.Append(kErrorPrefix);
  line.Append(TokenBuffer);
  return line;
}

void FatalError(std::uint8_t kind, std::uint8_t exit_code, std::string_view detail) {
  const BoundedText<255> line = FatalErrorLine(kind, detail);
  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWriteLine(line);
  // The closes are not tested: nothing here reports through FatalError again.
  CloseFile(TemplateFile);
  SealOutputTable();
  CloseFile(OutputFile);
  CloseFile(UserLogFile);
  TakeIoResult();
  ExitProcess(exit_code);
}

}  // namespace varnhold

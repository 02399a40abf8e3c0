// ReportIoError and the composition of its messages.

#include "diag/io_error_report.h"

#include "diag/fatal_error.h"
#include "text/text_format.h"
#include "text/token_buffer.h"

namespace varnhold {

// Turns an I/O result code and a file name into the kind and text FatalError prints. The first row
// of kIoMessages with the code supplies both; otherwise a text quoting the number is built.
// ReportIoError passes them on.
IoErrorMessage ComposeIoErrorMessage(std::uint8_t code, std::string_view file_name) {
  // At 20 characters the longest text, code 106, is 37 + 20 = 57, within the 60 FatalErrorLine
  // keeps.
  file_name = FirstChars(file_name, kMaxReportedName);
  IoErrorMessage message{kPlainMessage, {}};
  for (const IoMessage& row : kIoMessages) {
    if (row.code != code) continue;
    message.kind = row.kind;
    message.text.Append(row.before);
    if (row.names_file) message.text.Append(file_name);
    message.text.Append(row.after);
    return message;
  }
  // The code's digits go through TokenBuffer first, as every composed message does.
  TokenBuffer.Assign(NumberText(code));
  message.text.Append("unknown I/O error (");
  message.text.Append(TokenBuffer);
  message.text.Append(") filename: ");
  message.text.Append(file_name);
  return message;
}

void ReportIoError(std::uint8_t code, std::string_view file_name, void (*follow_up)()) {
  const IoErrorMessage message = ComposeIoErrorMessage(code, file_name);
  FatalError(message.kind, kExitFileFailure, message.text, follow_up);
}

}  // namespace varnhold

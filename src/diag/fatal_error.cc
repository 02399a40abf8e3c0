// FatalError: the message line, its copy on standard error, the exit.

#include "diag/fatal_error.h"

#include "platform/console.h"
#include "platform/process.h"
#include "platform/standard_error.h"
#include "run/program_version.h"
#include "text/text_format.h"
#include "text/token_buffer.h"

namespace varnhold {

// Builds one line from a failure kind and its detail, shows it and ends the process. FatalError
// has FatalErrorLine compose the line once, then gives that text to the console and, when console
// lines may go unseen, to standard error. The message grows in the shared TokenBuffer, cleared
// before detail is appended, so detail must not be a view into it.
BoundedText<255> FatalErrorLine(std::uint8_t kind, std::string_view detail) {
  detail = FirstChars(detail, kMaxDetail);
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
    // An unlisted kind drops detail, yet still gets the prefix below.
    default:
      TokenBuffer.Append("...don't know what though!!!");
      break;
  }
  BoundedText<255> line;
  if (kind != kUserAbort) line.Append(kErrorPrefix);
  line.Append(TokenBuffer);
  return line;
}

void FatalError(std::uint8_t kind, std::uint8_t exit_code, std::string_view detail,
                void (*follow_up)()) {
  const BoundedText<255> line = FatalErrorLine(kind, detail);
  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWriteLine(line);
  if (ConsoleLinesMayGoUnseen()) {
    BoundedText<255> copy(kStandardErrorPrefix);
    copy.Append(line);
    StandardErrorWriteLine(copy);
  }
  // Must precede ExitProcess, as nothing after that call runs.
  if (follow_up != nullptr) follow_up();
  ExitProcess(exit_code);
}

}  // namespace varnhold

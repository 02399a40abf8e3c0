// Standard error's lines on every host.

#include "platform/standard_error.h"

#include "platform/shared/line_with_end.h"
#include "platform/shared/standard_error_host.h"

namespace varnhold {

void StandardErrorWriteLine(std::string_view text) {
  StartStandardErrorLine();
  WriteWithLineEnd(text, WriteStandardError);
}

}  // namespace varnhold

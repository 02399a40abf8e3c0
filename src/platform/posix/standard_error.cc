// Standard error on POSIX: descriptor 2, compared with descriptor 1.

#include "platform/standard_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/descriptor_write.h"
#include "platform/shared/standard_error_host.h"

namespace varnhold {

bool ConsoleLinesMayGoUnseen() {
  if (::isatty(STDOUT_FILENO) != 0) return false;
  struct stat out;
  struct stat err;
  if (::fstat(STDOUT_FILENO, &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) return true;
  return out.st_dev != err.st_dev || out.st_ino != err.st_ino;
}

// A terminal's lines are the program's to end: nothing to start.
void StartStandardErrorLine() {}

void WriteStandardError(std::string_view bytes) {
  WriteWhole(STDERR_FILENO, bytes, WhenFull::kWaitUntilStopRequest);
}

}  // namespace varnhold

// Standard error on POSIX: descriptor 2, compared with descriptor 1.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/descriptor_write.h"
#include "platform/process.h"
#include "platform/standard_error.h"

namespace varnhold {

bool ConsoleLinesMayGoUnseen() {
  if (::isatty(STDOUT_FILENO) != 0) return false;
  struct stat out;
  struct stat err;
  if (::fstat(STDOUT_FILENO, &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) return true;
  return out.st_dev != err.st_dev || out.st_ino != err.st_ino;
}

void StandardErrorWriteLine(std::string_view text) {
  // One write for the text and its line end, so that the line stays whole
  // beside other writers of the same file; a longer line is written in two.
  char line[512];
  if (text.size() < sizeof(line)) {
    std::copy_n(text.data(), text.size(), line);
    line[text.size()] = '\n';
    WriteWhole(STDERR_FILENO, std::string_view(line, text.size() + 1), StopRequested);
    return;
  }
  WriteWhole(STDERR_FILENO, text, StopRequested);
  WriteWhole(STDERR_FILENO, "\n", StopRequested);
}

}  // namespace varnhold

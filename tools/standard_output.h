// The companion tools' end of writing to standard output: a write that
// failed there (a full disk, /dev/full, a closed descriptor) is an error.

#ifndef VARNHOLD_TOOLS_STANDARD_OUTPUT_H_
#define VARNHOLD_TOOLS_STANDARD_OUTPUT_H_

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varnhold::tools {

// Flushes standard output. Returns 0 when everything written to it arrived;
// else writes "PROGRAM: cannot write to standard output: REASON" to
// standard error and returns 1, the tools' exit code for a failed write.
inline int FinishStandardOutput(const char* program) {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program, std::strerror(error));
  return 1;
}

}  // namespace varnhold::tools

#endif  // VARNHOLD_TOOLS_STANDARD_OUTPUT_H_

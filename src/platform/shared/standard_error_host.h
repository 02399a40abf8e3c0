// What each host's standard error supplies to its lines, which are written
// once for every host (shared/standard_error.cc).

#ifndef VARNHOLD_PLATFORM_SHARED_STANDARD_ERROR_HOST_H_
#define VARNHOLD_PLATFORM_SHARED_STANDARD_ERROR_HOST_H_

#include <string_view>

namespace varnhold {

// Before a line: where standard error is a console whose cursor stands
// inside a line (the progress line of a run ended at once by the break
// key), a line end, so that the line starts a line of its own. Elsewhere
// nothing.
void StartStandardErrorLine();

// Writes all of bytes to standard error. A failed write is dropped; a write
// that has to wait for room is given up once a stop is requested.
void WriteStandardError(std::string_view bytes);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_STANDARD_ERROR_HOST_H_

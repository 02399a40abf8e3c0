// The program's shared work text.

#ifndef VARNHOLD_TEXT_TOKEN_BUFFER_H_
#define VARNHOLD_TEXT_TOKEN_BUFFER_H_

#include "text/work_text.h"

namespace varnhold {

inline constexpr std::size_t kTokenBufferCapacity = 240;

// At most 240 characters. The record decoder splits a range of record bytes
// in it (NextToken); FatalError composes its message in it. Neither expects
// anything left in it by the other.
extern WorkText<kTokenBufferCapacity> TokenBuffer;

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_TOKEN_BUFFER_H_

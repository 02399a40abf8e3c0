// The program's shared work text.

#ifndef VARNHOLD_TEXT_TOKEN_BUFFER_H_
#define VARNHOLD_TEXT_TOKEN_BUFFER_H_

#include "text/bounded_text.h"

namespace varnhold {

inline constexpr std::size_t kTokenBufferCapacity = 240;

// At most 240 characters. FatalError and the I/O error report compose
// their messages in it. (The record decoder splits its text areas where
// they lie, in the record; see TextArea.)
extern BoundedText<kTokenBufferCapacity> TokenBuffer;

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_TOKEN_BUFFER_H_

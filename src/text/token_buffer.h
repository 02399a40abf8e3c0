// The program's shared work text.

#ifndef VARNHOLD_TEXT_TOKEN_BUFFER_H_
#define VARNHOLD_TEXT_TOKEN_BUFFER_H_

#include "text/bounded_text.h"

namespace varnhold {

inline constexpr std::size_t kTokenBufferCapacity = 240;

// At most 240 characters. The record decoder puts each text area of the
// record in it and NextToken takes the area's texts off its front;
// FatalError composes its message in it. Neither expects anything left in
// it by the other.
extern BoundedText<kTokenBufferCapacity> TokenBuffer;

}  // namespace varnhold

#endif  // VARNHOLD_TEXT_TOKEN_BUFFER_H_

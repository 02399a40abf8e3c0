// The program's shared work text.

#include "text/token_buffer.h"

namespace varnhold {

BoundedText<kTokenBufferCapacity> TokenBuffer;

}  // namespace varnhold

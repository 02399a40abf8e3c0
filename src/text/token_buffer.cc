// The program's shared work text.

#include "text/token_buffer.h"

namespace varnhold {

WorkText<kTokenBufferCapacity> TokenBuffer;

}  // namespace varnhold

// The pending I/O result code.

#include "platform/io_result.h"

namespace varnhold {
namespace {
std::uint16_t pending_result = 0;
}  // namespace

void SetIoResult(std::uint16_t code) { pending_result = code; }

std::uint16_t TakeIoResult() {
  const std::uint16_t code = pending_result;
  pending_result = 0;
  return code;
}

}  // namespace varnhold

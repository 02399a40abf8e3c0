// Writing the whole of some bytes by a host's call that writes part of them:
// the one loop behind the data files' writes, and the console's and standard
// error's where a host writes them as files.

#ifndef VARNHOLD_PLATFORM_SHARED_WHOLE_WRITE_H_
#define VARNHOLD_PLATFORM_SHARED_WHOLE_WRITE_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/io_result.h"

namespace varnhold {

// The bytes of a text, for WriteWholeBy.
inline std::span<const std::byte> BytesOf(std::string_view text) {
  return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// Calls write_some(rest, taken) until every byte of bytes is written, each
// time with the bytes not yet written; write_some writes some of them from
// the first, sets taken to how many, and gives back an I/O result code.
// written := how many bytes, from the first, were written. Returns 0, the
// code of the call that failed, or kIoShortWrite for a call that took no
// byte and gave no error (a full disk).
template <typename WriteSome>
IoCode WriteWholeBy(std::span<const std::byte> bytes, WriteSome&& write_some,
                    std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    std::size_t taken = 0;
    if (const IoCode code = write_some(bytes.subspan(written), taken); code != 0) return code;
    if (taken == 0) return kIoShortWrite;
    written += taken;
  }
  return 0;
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_WHOLE_WRITE_H_

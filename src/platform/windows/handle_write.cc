// WriteWhole: WriteFile until every byte is written.

#include "platform/windows/handle_write.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "platform/shared/whole_write.h"
#include "platform/windows/host_error_codes.h"

namespace varnhold {

// Each call of the lambda makes one WriteFile attempt on the rest and reports what it took; 150000
// bytes fully accepted go as 65536, 65536 and 18928.
IoCode WriteWhole(HANDLE handle, std::string_view bytes) {
  std::size_t written = 0;
  return WriteWholeBy(
      BytesOf(bytes),
      [&](std::span<const std::byte> rest, std::size_t& taken) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 16));
        // WriteFile needs somewhere to put its count when no OVERLAPPED is given.
        DWORD done = 0;
        if (::WriteFile(handle, rest.data(), piece, &done, nullptr) == 0)
          return IoCodeForHostError(::GetLastError());
        taken = done;
        return IoCode{0};
      },
      written);
}

}  // namespace varnhold

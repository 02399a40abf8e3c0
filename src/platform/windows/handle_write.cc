// WriteWhole: WriteFile until every byte is written.

#include "platform/windows/handle_write.h"

#include <algorithm>

namespace varnhold {

// Moves past what each WriteFile took, at most 65536 bytes a call; error is set only on failure.
bool WriteWhole(HANDLE handle, std::string_view bytes, DWORD& error) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 16));
    DWORD written = 0;
    if (::WriteFile(handle, bytes.data(), chunk, &written, nullptr) == 0) {
      error = ::GetLastError();
      return false;
    }
    if (written == 0) {
      // With false, this marks a write that took nothing, which WriteConsoleBytes reports as
      // kIoShortWrite.
      error = ERROR_SUCCESS;
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace varnhold

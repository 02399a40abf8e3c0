// A name as the host's system calls take it: NUL-terminated, on the stack.

#ifndef VARNHOLD_PLATFORM_SHARED_HOST_PATH_H_
#define VARNHOLD_PLATFORM_SHARED_HOST_PATH_H_

#include <algorithm>
#include <string_view>

namespace varnhold {

// Holds a copy of a name of at most 255 characters with a NUL after it.
// A NUL inside the name ends it for the host, as it would anyway.
class HostPath {
 public:
  explicit HostPath(std::string_view name) {
    const std::size_t n = std::min<std::size_t>(name.size(), sizeof(chars_) - 1);
    std::copy_n(name.data(), n, chars_);
    chars_[n] = '\0';
  }
  const char* c_str() const { return chars_; }

 private:
  char chars_[256];
};

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_HOST_PATH_H_

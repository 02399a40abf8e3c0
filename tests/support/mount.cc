// Mounts for one test.

#include "support/mount.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace varnhold::testing {

Mount Mount::SmallFileSystem(const std::filesystem::path& dir, std::size_t bytes) {
  Mount m;
  // For 65536 bytes the options read "size=65536,mode=0777"; the mode lets users other than root
  // write there.
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
    m.target_ = dir;
  } else {
    m.error_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
  }
  return m;
}

Mount Mount::ReadOnlyFile(const std::filesystem::path& file) {
  Mount m;
  if (::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    m.error_ = std::string("cannot bind a file here: ") + std::strerror(errno);
    return m;
  }
  m.target_ = file;
  // The flag needs this second call: Linux ignores MS_RDONLY on the call that makes the bind
  // mount.
  if (::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    m.error_ = std::string("cannot make a bound file read-only: ") + std::strerror(errno);
    ::umount2(file.c_str(), MNT_DETACH);
    // Emptied so that mounted() is false and the destructor does not unmount again.
    m.target_.clear();
  }
  return m;
}

// The exchange empties other.target_, so that other's destructor leaves the mount alone.
Mount::Mount(Mount&& other) noexcept
    : target_(std::exchange(other.target_, {})), error_(std::move(other.error_)) {}

Mount::~Mount() {
  // MNT_DETACH succeeds even while a file on the mount is open.
  if (!target_.empty()) ::umount2(target_.c_str(), MNT_DETACH);
}

}  // namespace varnhold::testing

// Mounts made for one test, undone when it ends: a small file system that
// fills, and a file made read-only by a read-only mount of itself. They need
// the right to mount (root, as in CI); without it mounted() is false.

#ifndef VARNHOLD_TESTS_SUPPORT_MOUNT_H_
#define VARNHOLD_TESTS_SUPPORT_MOUNT_H_

#include <cstddef>
#include <filesystem>
#include <string>

namespace varnhold::testing {

class Mount {
 public:
  // A tmpfs of bytes (a whole number of pages) on the directory dir.
  static Mount SmallFileSystem(const std::filesystem::path& dir, std::size_t bytes);
  // The existing file mounted over itself, read-only: every open for
  // writing fails with EROFS, whoever asks, and its bytes stay.
  static Mount ReadOnlyFile(const std::filesystem::path& file);

  Mount(Mount&& other) noexcept;
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;
  Mount& operator=(Mount&&) = delete;
  ~Mount();

  bool mounted() const { return !target_.empty(); }
  // Why the mount failed, when it did.
  const std::string& error() const { return error_; }

 private:
  Mount() = default;

  std::filesystem::path target_;
  std::string error_;
};

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_MOUNT_H_

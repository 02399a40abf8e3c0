// The data files' host calls over POSIX file descriptors.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_names.h"
#include "platform/posix/host_error_codes.h"
#include "platform/shared/data_file_host.h"
#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

int Descriptor(FileHandle handle) { return static_cast<int>(handle); }

IoCode ErrnoCode() { return IoCodeForHostError(errno); }

IoCode OpenResolved(std::string_view name, int flags, FileHandle& handle) {
  const HostName host_name = ResolveName(name);
  int fd;
  do {
    fd = ::open(HostPath(host_name).c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return ErrnoCode();
  handle = fd;
  return 0;
}

}  // namespace

IoCode OpenHostFile(std::string_view name, FileAccess access, FileHandle& handle) {
  const IoCode code =
      OpenResolved(name, access == FileAccess::kReadOnly ? O_RDONLY : O_RDWR, handle);
  // An open for writing refuses a directory by itself (EISDIR); one for
  // reading only is refused here, so that a directory of that name fails
  // at its open whatever the access.
  if (code != 0 || access != FileAccess::kReadOnly) return code;
  struct stat st;
  const bool stat_failed = ::fstat(Descriptor(handle), &st) != 0;
  if (!stat_failed && !S_ISDIR(st.st_mode)) return 0;
  const int error = stat_failed ? errno : EISDIR;
  ::close(Descriptor(handle));
  handle = kNoFileHandle;
  return IoCodeForHostError(error);
}

IoCode CreateHostFile(std::string_view name, FileHandle& handle) {
  return OpenResolved(name, O_RDWR | O_CREAT | O_TRUNC, handle);
}

IoCode ReadSome(FileHandle handle, std::span<std::byte> bytes, std::size_t& read) {
  ssize_t n;
  do {
    n = ::read(Descriptor(handle), bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return ErrnoCode();
  read = static_cast<std::size_t>(n);
  return 0;
}

IoCode WriteSome(FileHandle handle, std::span<const std::byte> bytes, std::size_t& written) {
  ssize_t n;
  do {
    n = ::write(Descriptor(handle), bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return ErrnoCode();
  written = static_cast<std::size_t>(n);
  return 0;
}

IoCode SeekHostFile(FileHandle handle, std::int64_t offset) {
  if (::lseek(Descriptor(handle), static_cast<off_t>(offset), SEEK_SET) < 0) return ErrnoCode();
  return 0;
}

IoCode TruncateHostFile(FileHandle handle, std::int64_t size) {
  int rc;
  do {
    rc = ::ftruncate(Descriptor(handle), static_cast<off_t>(size));
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : ErrnoCode();
}

IoCode QueryFileSize(FileHandle handle, std::int64_t& size) {
  struct stat st;
  if (::fstat(Descriptor(handle), &st) != 0) return ErrnoCode();
  size = st.st_size;
  return 0;
}

IoCode CloseHostFile(FileHandle handle) {
  const int rc = ::close(Descriptor(handle));
  return rc == 0 || errno == EINTR ? 0 : kIoNotOpen;
}

}  // namespace varnhold

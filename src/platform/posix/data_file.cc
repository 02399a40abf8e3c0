// The data files' host calls over POSIX file descriptors.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_names.h"
#include "platform/posix/host_error_codes.h"
#include "platform/process.h"
#include "platform/shared/data_file_host.h"
#include "platform/shared/host_path.h"

namespace varnhold {
namespace {

int Descriptor(FileHandle handle) { return static_cast<int>(handle); }

// A call cut short by a signal is made again, unless the signal asked the
// run to stop: then the call is given up, and the action gives kIoStopped.
bool MakeAgain() { return errno == EINTR && !StopRequested(); }

IoCode ErrnoCode() { return errno == EINTR ? kIoStopped : IoCodeForHostError(errno); }

OpenResult Refused(AccessRefusal why) { return {kIoAccessDenied, why}; }

// What an entry that is no regular file is.
AccessRefusal KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return AccessRefusal::kDirectory;
  if (S_ISFIFO(mode)) return AccessRefusal::kNamedPipe;
  if (S_ISSOCK(mode)) return AccessRefusal::kSocket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return AccessRefusal::kDevice;
  return AccessRefusal::kNone;
}

// The result of an open of path with flags that failed with error: code 5,
// with its cause, for an error that tells the cause (the host's table), an
// entry that cannot be opened at all (a socket, a device with no driver
// behind it), and what stands in the way of the access asked for; else the
// error's code.
OpenResult OpenFailure(const char* path, int flags, int error) {
  const HostErrorRow<int> row = RowOf(kHostErrorCodes, error);
  if (row.why != AccessRefusal::kNone) return Refused(row.why);
  struct stat st;
  const bool exists = ::stat(path, &st) == 0;
  const bool missing = !exists && errno == ENOENT;
  switch (error) {
    case ENXIO:
    case ENODEV:
    case EOPNOTSUPP:
      if (exists && !S_ISREG(st.st_mode)) return Refused(KindOf(st.st_mode));
      break;
    case EACCES:
      // A create that meets no file: its directory takes no new entry.
      if (missing && (flags & O_CREAT) != 0) return Refused(AccessRefusal::kDirectoryNotWritable);
      if (!exists) break;
      if ((flags & O_ACCMODE) != O_RDONLY && ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0)
        return Refused(AccessRefusal::kReadOnlyFile);
      if (::faccessat(AT_FDCWD, path, R_OK, AT_EACCESS) != 0)
        return Refused(AccessRefusal::kUnreadableFile);
      break;
    default:
      break;
  }
  return {row.code};
}

// Opens name (as ResolveName finds it) with flags, never waiting for it: a
// named pipe without a writer, a device that waits for a line, a file
// another program holds a lease on, would each hold the open. A terminal
// never becomes the process's controlling one. Anything but a regular file
// is closed again and refused before a byte of it is read or written.
OpenResult OpenRegularFile(std::string_view name, int flags, FileHandle& handle) {
  const HostPath path(ResolveName(name));
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  } while (fd < 0 && MakeAgain());
  if (fd < 0) {
    if (errno == EINTR) return {kIoStopped};
    return OpenFailure(path.c_str(), flags, errno);
  }
  struct stat st;
  OpenResult refused;
  if (::fstat(fd, &st) != 0) {
    refused.code = ErrnoCode();
  } else if (!S_ISREG(st.st_mode)) {
    refused = Refused(KindOf(st.st_mode));
  } else {
    // A regular file is read and written as any other.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle = fd;
    return {};
  }
  ::close(fd);
  return refused;
}

}  // namespace

OpenResult OpenHostFile(std::string_view name, FileAccess access, FileHandle& handle) {
  return OpenRegularFile(name, access == FileAccess::kReadOnly ? O_RDONLY : O_RDWR, handle);
}

// The open does not cut (no O_TRUNC): only a file found to be a regular one
// is cut, after the open.
OpenResult CreateHostFile(std::string_view name, FileHandle& handle) {
  if (const OpenResult opened = OpenRegularFile(name, O_RDWR | O_CREAT, handle); opened.code != 0)
    return opened;
  if (const IoCode code = TruncateHostFile(handle, 0); code != 0) {
    ::close(Descriptor(handle));
    handle = kNoFileHandle;
    return {code};
  }
  return {};
}

IoCode ReadSome(FileHandle handle, std::span<std::byte> bytes, std::size_t& read) {
  ssize_t n;
  do {
    n = ::read(Descriptor(handle), bytes.data(), bytes.size());
  } while (n < 0 && MakeAgain());
  if (n < 0) return ErrnoCode();
  read = static_cast<std::size_t>(n);
  return 0;
}

IoCode WriteSome(FileHandle handle, std::span<const std::byte> bytes, std::size_t& written) {
  ssize_t n;
  do {
    n = ::write(Descriptor(handle), bytes.data(), bytes.size());
  } while (n < 0 && MakeAgain());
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
  } while (rc != 0 && MakeAgain());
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

// File services over POSIX file descriptors.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/data_file.h"
#include "platform/data_file_host.h"
#include "platform/file_names.h"
#include "platform/host_error_codes_posix.h"
#include "platform/host_path.h"
#include "platform/io_result.h"

namespace varnhold {
namespace {

// Carries out the data file services with POSIX calls on the descriptor held in DataFile. Each
// service leaves its outcome in the shared I/O result, which callers must look at before the next
// service overwrites it. An open fills in the DataFile; reads, writes and seeks then keep its
// position in step with the descriptor's own offset, and a close marks it free again.
int Descriptor(const DataFile& file) { return static_cast<int>(file.handle); }

// Must come straight after the failed call, before another call can change errno.
void FailWithErrno() { SetIoResult(IoCodeForHostError(errno)); }

bool RequireOpen(const DataFile& file) {
  if (file.is_open()) return true;
  SetIoResult(kIoNotOpen);
  return false;
}

// On failure file is left as it was. It should not be open on entry, since a new handle replaces
// the old one without closing it.
void OpenResolved(DataFile& file, std::string_view name, std::uint32_t record_size, int flags) {
  const HostName host_name = ResolveName(name);
  int fd;
  // A signal can interrupt the open; it is then simply tried again.
  do {
    fd = ::open(HostPath(host_name).c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    FailWithErrno();
    return;
  }
  file.handle = fd;
  file.record_size = record_size;
  file.position = 0;
  // Forgets the size seen on an earlier file, so the first end-of-file test asks the host.
  file.seen_size = -1;
  SetIoResult(0);
}

}  // namespace

void OpenExistingFile(DataFile& file, std::string_view name, std::uint32_t record_size,
                      FileAccess access) {
  OpenResolved(file, name, record_size, access == FileAccess::kReadOnly ? O_RDONLY : O_RDWR);
  // An open for writing refuses a directory by itself (EISDIR); one for
  // reading only is refused here, so that a directory of that name fails
  // at its open whatever the access.
  if (access != FileAccess::kReadOnly || !file.is_open()) return;
  struct stat st;
  const bool stat_failed = ::fstat(Descriptor(file), &st) != 0;
  if (!stat_failed && !S_ISDIR(st.st_mode)) return;
  // Saved before close(), which may change errno.
  const int error = stat_failed ? errno : EISDIR;
  ::close(Descriptor(file));
  file.handle = kNoFileHandle;
  SetIoResult(IoCodeForHostError(error));
}

void CreateFile(DataFile& file, std::string_view name, std::uint32_t record_size) {
  OpenResolved(file, name, record_size, O_RDWR | O_CREAT | O_TRUNC);
}

void ReadRecords(DataFile& file, std::span<std::byte> records) {
  if (!RequireOpen(file)) return;
  std::size_t done = 0;
  // read() may give less than asked, so the loop goes on until the span is full or the file ends.
  // Asked for 100 bytes with 60 left, it reads 60, then 0: position has moved by 60 and the result
  // is kIoShortRead.
  while (done < records.size()) {
    const ssize_t n = ::read(Descriptor(file), records.data() + done, records.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FailWithErrno();
      return;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    file.position += n;
  }
  SetIoResult(done == records.size() ? 0 : kIoShortRead);
}

void WriteRecords(DataFile& file, std::span<const std::byte> records) {
  if (!RequireOpen(file)) return;
  std::size_t done = 0;
  while (done < records.size()) {
    const ssize_t n = ::write(Descriptor(file), records.data() + done, records.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FailWithErrno();
      return;
    }
    // Without this a write that takes nothing would repeat for ever.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    file.position += n;
  }
  SetIoResult(done == records.size() ? 0 : kIoShortWrite);
}

// Does not test for an open file; FileSizeInRecords and AtEndOfFile do so first, and set the
// result 0 themselves on success.
bool QueryFileSize(const DataFile& file, std::int64_t& size) {
  struct stat st;
  if (::fstat(Descriptor(file), &st) != 0) {
    FailWithErrno();
    return false;
  }
  size = st.st_size;
  return true;
}

void SeekRecord(DataFile& file, std::int64_t record) {
  if (!RequireOpen(file)) return;
  // Records count from 0: record 3 of size 200 starts at byte 600.
  const off_t target = static_cast<off_t>(record * static_cast<std::int64_t>(file.record_size));
  if (::lseek(Descriptor(file), target, SEEK_SET) < 0) {
    FailWithErrno();
    return;
  }
  file.position = target;
  SetIoResult(0);
}

void TruncateAtPosition(DataFile& file) {
  if (!RequireOpen(file)) return;
  int rc;
  do {
    rc = ::ftruncate(Descriptor(file), static_cast<off_t>(file.position));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    FailWithErrno();
    return;
  }
  // The size seen before may now be too large: seen 5000, cut at 3000, position 3000 would pass
  // for short of the end. -1 forces a new query.
  file.seen_size = -1;
  SetIoResult(0);
}

void CloseFile(DataFile& file) {
  if (!RequireOpen(file)) return;
  // The descriptor is released whatever close() says, so it is never closed twice.
  const int rc = ::close(Descriptor(file));
  file.handle = kNoFileHandle;
  // An interrupted close counts as success, as the handle has been given up either way.
  SetIoResult(rc == 0 || errno == EINTR ? 0 : kIoNotOpen);
}

}  // namespace varnhold

// varnhold-io-floor: the least file work a conversion can do, as a program
// of its own so that it is timed as varnhold is, process start included.
//
//   varnhold-io-floor bulk INPUT OUTPUT
//   varnhold-io-floor record INPUT OUTPUT
//
// Both read all of INPUT and write OUTPUT with as many bytes as the table
// of INPUT's whole 512-byte records has (3969 + 836 per record), into an
// OUTPUT created or cut to 0 bytes. "bulk" does it with reads and writes
// of 1 MiB; "record" writes the 3969 header bytes with one write, then reads
// 512 bytes and writes 836 bytes per record with one system call each, as
// the conversion's file actions must. No console, no keys, no decoding.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kHeaderLength = 3969;
constexpr std::size_t kInRecord = 512;
constexpr std::size_t kOutRecord = 836;
constexpr std::size_t kBulk = 1 << 20;

char buffer[kBulk];

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "varnhold-io-floor: %s: %s\n", what, std::strerror(errno));
  std::exit(1);
}

void WriteExactly(int fd, std::size_t size) {
  if (::write(fd, buffer, size) != static_cast<ssize_t>(size)) Fail("write");
}

void ReadExactly(int fd, std::size_t size) {
  if (::read(fd, buffer, size) != static_cast<ssize_t>(size)) Fail("read");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: varnhold-io-floor bulk|record INPUT OUTPUT\n", stderr);
    return 2;
  }
  const bool bulk = std::strcmp(argv[1], "bulk") == 0;
  const int in = ::open(argv[2], O_RDWR);
  if (in < 0) Fail(argv[2]);
  struct stat st;
  if (::fstat(in, &st) != 0) Fail("fstat");
  const std::size_t records = static_cast<std::size_t>(st.st_size) / kInRecord;
  const int out = ::open(argv[3], O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (out < 0) Fail(argv[3]);

  if (bulk) {
    for (std::size_t left = records * kInRecord; left > 0;) {
      const std::size_t n = std::min(left, kBulk);
      ReadExactly(in, n);
      left -= n;
    }
    for (std::size_t left = kHeaderLength + records * kOutRecord; left > 0;) {
      const std::size_t n = std::min(left, kBulk);
      WriteExactly(out, n);
      left -= n;
    }
  } else {
    WriteExactly(out, kHeaderLength);
    for (std::size_t i = 0; i < records; ++i) {
      ReadExactly(in, kInRecord);
      WriteExactly(out, kOutRecord);
    }
  }
  if (::close(out) != 0 || ::close(in) != 0) Fail("close");
  return 0;
}

// How WriteWhole ends on the descriptors standard output can be: a pipe
// that is read, one that is full, one whose reader has gone, a full disk
// and a closed descriptor.

#include "platform/posix/descriptor_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace varnhold {
namespace {

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (::pipe(fds) == 0) {
      read_end = fds[0];
      write_end = fds[1];
    }
  }
  ~Pipe() {
    if (read_end >= 0) ::close(read_end);
    if (write_end >= 0) ::close(write_end);
  }
};

TEST(WriteWhole, WritesEveryByteToAPipe) {
  Pipe pipe;
  std::size_t written = 0;
  EXPECT_EQ(WriteWhole(pipe.write_end, "Varnhold", WhenFull::kWait, written), 0);
  EXPECT_EQ(written, 8u);
  char got[16] = {};
  EXPECT_EQ(::read(pipe.read_end, got, sizeof(got)), 8);
  EXPECT_EQ(std::string(got), "Varnhold");
}

TEST(WriteWhole, FailuresGiveTheCodeOfTheHostError) {
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);

  Pipe no_reader;
  ::close(no_reader.read_end);
  no_reader.read_end = -1;
  const int full_disk = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full_disk, 0);
  const int closed = ::dup(full_disk);
  ::close(closed);

  const struct {
    const char* what;
    int fd;
    IoCode code;
  } cases[] = {
      {"a pipe whose reader has gone", no_reader.write_end, 160},  // EPIPE: write fault
      {"a full disk", full_disk, 101},                             // ENOSPC: disk full
      {"a closed descriptor", closed, 6},                          // EBADF: invalid handle
  };
  for (const auto& c : cases) EXPECT_EQ(WriteWhole(c.fd, "x", WhenFull::kWait), c.code) << c.what;
  ::close(full_disk);
  ::sigaction(SIGPIPE, &old, nullptr);
}

TEST(WriteWhole, GivesUpOnAFullPipeOnlyWhenAsked) {
  Pipe pipe;
  ::fcntl(pipe.write_end, F_SETFL, ::fcntl(pipe.write_end, F_GETFL) | O_NONBLOCK);
  const std::string block(4096, 'x');
  while (::write(pipe.write_end, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(WriteWhole(pipe.write_end, "more", WhenFull::kDrop), kIoStopped);
  // Room again: the same call writes rather than giving up.
  ::fcntl(pipe.read_end, F_SETFL, ::fcntl(pipe.read_end, F_GETFL) | O_NONBLOCK);
  char drain[4096];
  while (::read(pipe.read_end, drain, sizeof(drain)) > 0) {
  }
  EXPECT_EQ(WriteWhole(pipe.write_end, "more", WhenFull::kDrop), 0);
}

// A write given up part of the way says how much of it went: the rest is
// for someone else to write (a child, on the way out).
TEST(WriteWhole, SaysHowMuchWasWrittenBeforeGivingUp) {
  Pipe pipe;
  ::fcntl(pipe.write_end, F_SETFL, ::fcntl(pipe.write_end, F_GETFL) | O_NONBLOCK);
  const std::string more_than_a_pipe_holds(1 << 20, 'x');
  std::size_t written = 0;
  EXPECT_EQ(WriteWhole(pipe.write_end, more_than_a_pipe_holds, WhenFull::kDrop, written),
            kIoStopped);
  ::fcntl(pipe.read_end, F_SETFL, ::fcntl(pipe.read_end, F_GETFL) | O_NONBLOCK);
  std::size_t in_the_pipe = 0;
  char drain[4096];
  for (ssize_t n; (n = ::read(pipe.read_end, drain, sizeof(drain))) > 0;)
    in_the_pipe += static_cast<std::size_t>(n);
  EXPECT_GT(in_the_pipe, 0u);
  EXPECT_EQ(written, in_the_pipe);
  EXPECT_EQ(WriteWhole(pipe.write_end, "more", WhenFull::kDrop, written), 0);
  EXPECT_EQ(written, 4u);
}

}  // namespace
}  // namespace varnhold

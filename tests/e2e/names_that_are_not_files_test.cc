// Entries that are no files where a data file belongs: a named pipe, a
// socket, a device. Each is refused at once, before anything is cut, with
// the message for a file that cannot be used and a line that says what the
// entry is; nothing waits on them, whoever may be at their other end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/conversion_fixture.h"
#include "support/host_needs.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { kNamedPipe, kSocket, kDevNull, kDevFull };

// Makes path an entry of kind; false when it cannot be made here.
bool Make(const fs::path& path, Kind kind) {
  switch (kind) {
    case Kind::kNamedPipe:
      return ::mkfifo(path.c_str(), 0666) == 0;
    case Kind::kSocket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.string().size() >= sizeof(address.sun_path)) return false;
      std::strcpy(address.sun_path, path.c_str());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
      if (fd >= 0) ::close(fd);  // the socket file stays, with nobody listening at it
      return bound;
    }
    case Kind::kDevNull:
      fs::create_symlink("/dev/null", path);
      return true;
    case Kind::kDevFull:
      fs::create_symlink("/dev/full", path);
      return true;
  }
  return false;
}

bool IsOfKind(const fs::path& path, Kind kind) {
  const fs::file_status status = fs::status(path);
  switch (kind) {
    case Kind::kNamedPipe:
      return fs::is_fifo(status);
    case Kind::kSocket:
      return fs::is_socket(status);
    case Kind::kDevNull:
    case Kind::kDevFull:
      return fs::is_symlink(fs::symlink_status(path)) && fs::is_character_file(status);
  }
  return false;
}

TEST(NotAFile, EachIsRefusedAtOnceAndSaidWhatItIs) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kSpecialFiles);
  const struct {
    Kind kind;
    const char* what;  // how standard error names it
  } kinds[] = {
      {Kind::kNamedPipe,
       " is a named pipe (FIFO), not a regular file: put a regular file in "
       "its place"},
      {Kind::kSocket, " is a socket, not a regular file: put a regular file in its place"},
      {Kind::kDevNull, " is a device, not a regular file: put a regular file in its place"},
      {Kind::kDevFull, " is a device, not a regular file: put a regular file in its place"},
  };
  const Bytes earlier(100, 'E');  // a USERLOG.DBF of an earlier run
  for (const auto& kind : kinds) {
    for (const std::string name : {"USERLOG.BBS", "UL_BLANK.DBF", "USERLOG.DBF", "userlog.bbs"}) {
      SCOPED_TRACE(name + kind.what);
      TempDir dir;
      const Bytes template_bytes = ReadBytes(WriteTemplate(dir.path()));
      const Bytes user_log(3 * 512, 'A');
      WriteBytes(dir / "USERLOG.BBS", user_log);
      WriteBytes(dir / "USERLOG.DBF", earlier);
      fs::remove(dir / (name == "userlog.bbs" ? "USERLOG.BBS" : name));
      if (!Make(dir / name, kind.kind)) GTEST_SKIP() << "cannot make " << dir / name;

      RunOptions options;
      options.dir = dir.path();
      options.timeout = std::chrono::seconds(10);
      const auto start = std::chrono::steady_clock::now();
      const RunResult run = varnhold::testing::Run(options);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
      EXPECT_EQ(run.signal, 0);

      const std::string reported = name == "userlog.bbs" ? "USERLOG.BBS" : name;
      const std::string line = "<< ERROR >> File access denied: " + reported;
      EXPECT_EQ(run.exit_code, 4);
      EXPECT_EQ(run.out, FailedEarly(line));
      EXPECT_EQ(run.err, "varnhold: " + line + "\nvarnhold: " + reported + kind.what + "\n");
      EXPECT_TRUE(IsOfKind(dir / name, kind.kind));
      if (reported != "USERLOG.BBS") {
        EXPECT_EQ(ReadBytes(dir / "USERLOG.BBS"), user_log);
      }
      if (name != "UL_BLANK.DBF") {
        EXPECT_EQ(ReadBytes(dir / "UL_BLANK.DBF"), template_bytes);
      }
      if (name != "USERLOG.DBF") {
        EXPECT_EQ(ReadBytes(dir / "USERLOG.DBF"), earlier);
      }
    }
  }
}

// A named pipe with a writer at its other end, as a program feeding it would
// be: still refused, and nothing of what waits in it is read.
TEST(NotAFile, NamedPipeWithAWriterIsNotReadFrom) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kSpecialFiles);
  TempDir dir;
  WriteTemplate(dir.path());
  ASSERT_EQ(::mkfifo((dir / "USERLOG.BBS").c_str(), 0666), 0);
  // Opened for reading and writing, which does not wait for a reader.
  const int writer = ::open((dir / "USERLOG.BBS").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const std::string user_record(512, 'A');
  ASSERT_EQ(::write(writer, user_record.data(), user_record.size()), 512);
  RunOptions options;
  options.dir = dir.path();
  options.timeout = std::chrono::seconds(10);
  const RunResult run = varnhold::testing::Run(options);
  EXPECT_EQ(run.exit_code, 4);
  EXPECT_EQ(run.out, FailedEarly("<< ERROR >> File access denied: USERLOG.BBS"));
  char waiting[1024];
  EXPECT_EQ(::read(writer, waiting, sizeof(waiting)), 512);
  ::close(writer);
  EXPECT_FALSE(fs::exists(dir / "USERLOG.DBF"));
}

}  // namespace
}  // namespace varnhold::testing

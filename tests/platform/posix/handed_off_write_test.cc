// HandOffWrite on a terminal that holds its output (as Ctrl-S makes it):
// it returns at once, and its bytes still come out before those of a writer
// that comes after it, once the terminal takes output again.

#include "platform/posix/handed_off_write.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace varnhold {
namespace {

// Reads what the master has until nothing more comes for 200 ms.
std::string ReadAll(int master) {
  std::string got;
  pollfd pfd{master, POLLIN, 0};
  char buffer[256];
  while (::poll(&pfd, 1, 200) > 0) {
    const ssize_t n = ::read(master, buffer, sizeof(buffer));
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

TEST(HandOffWrite, BytesWaitingForAHeldTerminalComeBeforeALaterWriter) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios modes{};
  ::tcgetattr(slave, &modes);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  ::tcsetattr(slave, TCSANOW, &modes);
  ASSERT_EQ(::tcflow(slave, TCOOFF), 0);  // output held, as after Ctrl-S

  const auto start = std::chrono::steady_clock::now();
  HandOffWrite(slave, "\x1b[0m");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  // The next writer (the shell's prompt, in the program's use) waits too.
  const pid_t later = ::fork();
  ASSERT_GE(later, 0);
  if (later == 0) {
    const ssize_t n = ::write(slave, "$ ", 2);
    ::_exit(n == 2 ? 0 : 1);
  }
  EXPECT_EQ(ReadAll(master), "");  // nothing comes while output is held

  ASSERT_EQ(::tcflow(slave, TCOON), 0);
  EXPECT_EQ(ReadAll(master), "\x1b[0m$ ");
  int status = 0;
  ASSERT_EQ(::waitpid(later, &status, 0), later);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(slave);
  ::close(master);
}

}  // namespace
}  // namespace varnhold

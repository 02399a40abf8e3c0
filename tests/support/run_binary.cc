// Running the built programs.

#include "support/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/files.h"

namespace varnhold::testing {
namespace {

// Setting fd to -1 makes a second call harmless and marks the stream as finished for the poll loop
// in Run.
void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes bytes into the pipe to the program; a program that has ended
// already finds them unread (no SIGPIPE for the test).
void WriteToProgram(int fd, const std::string& bytes) {
  struct sigaction ignore {
  }, old{};
  // The disposition belongs to the whole process, so the old one is saved and put back straight
  // after the write.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  if (::write(fd, bytes.data(), bytes.size()) < 0) {
    // The program has ended: its table and screen say what it did.
  }
  ::sigaction(SIGPIPE, &old, nullptr);
}

}  // namespace

std::string FaultShimLibrary() { return VARNHOLD_FAULT_SHIM; }

// Forks the program with its standard streams set up, then collects output and errors in one poll
// loop, so that neither pipe can fill and block the program while the other is read. Throws when a
// pipe or the fork fails; a program that cannot be executed shows as exit code 127.
RunResult Run(const RunOptions& options) {
  const std::string program = options.program.empty() ? VarnholdBinary() : options.program;
  std::filesystem::path stdin_file;
  if (options.stdin_kind == StdinKind::kBytes) {
    // The child opens this path after changing into dir, so dir must be absolute for kBytes. The
    // program can see the file in its directory while it runs.
    stdin_file = options.dir / ".stdin-keys";
    WriteText(stdin_file, options.stdin_bytes);
  }
  // The -1 entries make the later closes do nothing when standard input is not a pipe.
  int out_pipe[2], err_pipe[2], in_pipe[2] = {-1, -1};
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  if (options.stdin_kind == StdinKind::kPipe && ::pipe(in_pipe) != 0)
    throw std::runtime_error("pipe failed");

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // From here relative paths, such as that of the program or stdout_file, are taken from dir.
    if (::chdir(options.dir.c_str()) != 0) ::_exit(126);
    switch (options.stdin_kind) {
      case StdinKind::kDevNull:
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        break;
      case StdinKind::kClosed:
        ::close(0);
        break;
      case StdinKind::kBytes:
        ::dup2(::open(stdin_file.c_str(), O_RDONLY), 0);
        break;
      case StdinKind::kPipe:
        ::dup2(in_pipe[0], 0);
        break;
    }
    switch (options.stdout_kind) {
      // These three look the same to the child; they differ in what the parent does with the read
      // end.
      case StdoutKind::kPipe:
      case StdoutKind::kClosedPipe:
      case StdoutKind::kUnreadPipe:
        ::dup2(out_pipe[1], 1);
        break;
      case StdoutKind::kDevFull:
        ::dup2(::open("/dev/full", O_WRONLY), 1);
        break;
      case StdoutKind::kClosed:
        ::close(1);
        break;
      case StdoutKind::kFile:
        ::dup2(::open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        break;
    }
    ::dup2(err_pipe[1], 2);
    // Drops the inherited pipe ends. A program that kept the write end of its own input would
    // never see end of file there, and one that kept the read end of its output would never find
    // that pipe broken.
    for (int fd = 3; fd < 64; ++fd) ::close(fd);
    if (options.in_child) options.in_child();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }

  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  CloseIfOpen(in_pipe[0]);
  int keys_fd = in_pipe[1];
  // The write end stays open after the bytes are sent, so the program finds no end of file after
  // them while the loop below runs.
  if (keys_fd >= 0 && options.stdin_after.empty()) WriteToProgram(keys_fd, options.stdin_bytes);
  bool keys_sent = options.stdin_after.empty();
  int out_fd = out_pipe[0];
  int err_fd = err_pipe[0];
  if (options.stdout_kind == StdoutKind::kClosedPipe) CloseIfOpen(out_fd);
  int unread_fd = -1;
  // Takes the read end out of the poll loop but keeps it open, so the program's writes block once
  // the pipe is full instead of failing.
  if (options.stdout_kind == StdoutKind::kUnreadPipe) std::swap(unread_fd, out_fd);

  RunResult result;
  // Taken before the delay, which therefore counts: a timeout of 10 seconds with a read_delay of 2
  // leaves 8 for the loop.
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  std::this_thread::sleep_for(options.read_delay);
  if (options.signal_after_delay != 0) ::kill(pid, options.signal_after_delay);
  // Ends when both streams are closed, not when the program exits: a child of it that still holds
  // one keeps the loop going until the deadline.
  while (out_fd >= 0 || err_fd >= 0) {
    // poll skips a negative descriptor and reports no events for it, so a finished stream can stay
    // in the array.
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The result then has SIGKILL as its signal, along with whatever output had come.
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int k = 0; k < 2; ++k) {
      int& fd = k == 0 ? out_fd : err_fd;
      if (fd < 0 || fds[k].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fd, buffer, sizeof(buffer));
      if (n <= 0) {
        CloseIfOpen(fd);
      } else {
        (k == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        // Searches all the output so far, so a text split over two reads is still found; keys_sent
        // keeps the bytes from going in twice.
        if (k == 0 && !keys_sent && result.out.find(options.stdin_after) != std::string::npos) {
          WriteToProgram(keys_fd, options.stdin_bytes);
          keys_sent = true;
        }
        // The program's next write to standard output then meets a broken pipe, while the loop
        // goes on reading standard error.
        if (k == 0 && !options.close_stdout_after.empty() &&
            result.out.find(options.close_stdout_after) != std::string::npos) {
          CloseIfOpen(out_fd);
        }
      }
    }
  }
  // All ends are closed before waitpid, which has no deadline: a program still blocked on its
  // input or output gets end of file or a broken pipe.
  CloseIfOpen(out_fd);
  CloseIfOpen(err_fd);
  CloseIfOpen(unread_fd);
  CloseIfOpen(keys_fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (!stdin_file.empty()) std::filesystem::remove(stdin_file);
  return result;
}

RunResult RunVarnhold(const std::filesystem::path& dir) {
  RunOptions options;
  options.dir = dir;
  return Run(options);
}

std::filesystem::path WriteTemplate(const std::filesystem::path& dir) {
  RunOptions options;
  options.dir = dir;
  options.program = TemplateToolBinary();
  const RunResult run = Run(options);
  if (run.exit_code != 0) {
    throw std::runtime_error("varnhold-template failed (exit code " +
                             std::to_string(run.exit_code) + "): " + run.err);
  }
  return dir / "UL_BLANK.DBF";
}

// copy_file throws when the program is already there, so each call needs a prefix without one.
std::filesystem::path InstallUnder(const std::filesystem::path& prefix, bool with_template) {
  const std::filesystem::path program = prefix / "bin" / "varnhold";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(VarnholdBinary(), program);
  if (with_template) {
    // The directory must exist first, since the template tool is run inside it and writes its file
    // there.
    std::filesystem::create_directories(prefix / "share" / "varnhold");
    WriteTemplate(prefix / "share" / "varnhold");
  }
  return program;
}

void WriteSampleUserLog(const std::filesystem::path& dir, int users, const std::string& content,
                        int seed) {
  RunOptions options;
  options.dir = dir;
  options.program = SampleToolBinary();
  // No shell is involved, so content stays one argument even with spaces in it.
  options.args = {"--users", std::to_string(users), "--seed", std::to_string(seed), "--content",
                  content};
  const RunResult run = Run(options);
  if (run.exit_code != 0) {
    throw std::runtime_error("varnhold-sample failed (exit code " + std::to_string(run.exit_code) +
                             "): " + run.err);
  }
}

// Either step throws when its tool fails, so a normal return means both exited with 0.
void PrepareRun(const std::filesystem::path& dir, int users) {
  WriteTemplate(dir);
  WriteSampleUserLog(dir, users);
}

}  // namespace varnhold::testing

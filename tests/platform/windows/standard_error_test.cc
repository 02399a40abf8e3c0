// Standard error on Windows: when the console's lines may go unseen, and
// the lines written there.

#include "platform/standard_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace varnhold {
namespace {

// Points the process's standard output and error at files and pipes the tests open, then checks
// what the platform code decides and writes. SetUp keeps the real handles and TearDown puts them
// back before it closes the others, so the process is not left with a closed standard handle. The
// helpers enter what they open in opened_, which owns it until TearDown; tests only borrow the
// handles. A test that closes one early must also take it out of opened_.
class StandardErrorWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
    error_ = ::GetStdHandle(STD_ERROR_HANDLE);
  }
  void TearDown() override {
    ::SetStdHandle(STD_OUTPUT_HANDLE, output_);
    ::SetStdHandle(STD_ERROR_HANDLE, error_);
    for (HANDLE handle : opened_) ::CloseHandle(handle);
  }

  HANDLE Open(const std::string& name) {
    // OPEN_ALWAYS keeps an existing file, and sharing for writing lets a second Open of one name
    // succeed while the first handle is still open. The case "the same file opened again" needs
    // both: two separate handles, one file.
    const HANDLE handle = ::CreateFileA((dir_ / name).string().c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << name;
    opened_.push_back(handle);
    return handle;
  }
  HANDLE Duplicate(HANDLE handle) {
    HANDLE copy = nullptr;
    EXPECT_NE(::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0,
                                FALSE, DUPLICATE_SAME_ACCESS),
              0);
    opened_.push_back(copy);
    return copy;
  }
  HANDLE PipeWriteEnd() {
    HANDLE read_end = nullptr, write_end = nullptr;
    EXPECT_NE(::CreatePipe(&read_end, &write_end, nullptr, 0), 0);
    // The read end stays open as long as the write end, so the pipe does not lose its reader
    // during a test.
    opened_.push_back(read_end);
    opened_.push_back(write_end);
    return write_end;
  }

  testing::TempDir dir_;
  HANDLE output_ = nullptr;
  HANDLE error_ = nullptr;
  std::vector<HANDLE> opened_;
};

TEST_F(StandardErrorWindows, LinesMayGoUnseenUnlessBothGoToTheSameFile) {
  // These two handles serve several rows, so a row differs from its neighbours only in how its
  // error handle relates to them. All handles are opened while the table is built, before any
  // standard handle is replaced.
  const HANDLE log = Open("log");
  const HANDLE pipe = PipeWriteEnd();
  const struct {
    const char* what;
    HANDLE output;
    HANDLE error;
    bool unseen;
  } cases[] = {
      {"output and error to two files", log, Open("errors"), true},
      {"error a copy of output's handle (2>&1)", log, Duplicate(log), false},
      {"error the same file opened again", log, Open("log"), false},
      {"both the same pipe", pipe, Duplicate(pipe), false},
      {"two pipes", pipe, PipeWriteEnd(), true},
      {"output closed", nullptr, Open("errors"), true},
      {"error closed: nowhere to say it", log, nullptr, false},
  };
  for (const auto& c : cases) {
    ::SetStdHandle(STD_OUTPUT_HANDLE, c.output);
    ::SetStdHandle(STD_ERROR_HANDLE, c.error);
    EXPECT_EQ(ConsoleLinesMayGoUnseen(), c.unseen) << c.what;
  }
}

TEST_F(StandardErrorWindows, ALineEndsWithCrLfAndALongLineIsWrittenWhole) {
  const std::string long_text(300, 'x');
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"varnhold: USERLOG.DBF holds 3 of 5 records",
       "varnhold: USERLOG.DBF holds 3 of 5 records\r\n"},
      {"", "\r\n"},
      {long_text, long_text + "\r\n"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Each case gets a file of its own, err0 to err2, so what is read back is that case's line
    // alone.
    const std::string name = "err" + std::to_string(i++);
    const HANDLE file = Open(name);
    ::SetStdHandle(STD_ERROR_HANDLE, file);
    StandardErrorWriteLine(c.text);
    ::CloseHandle(file);
    // Open put this handle last, so this removes the one just closed. Left in, TearDown would
    // close its value a second time, by when it might name another handle.
    opened_.pop_back();
    EXPECT_EQ(testing::AsText(testing::ReadBytes(dir_ / name)), c.written) << c.text.size();
  }
  ::SetStdHandle(STD_ERROR_HANDLE, nullptr);
  StandardErrorWriteLine("dropped");  // no standard error: nothing happens
}

}  // namespace
}  // namespace varnhold

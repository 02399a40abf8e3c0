// The Win32 error codes and the I/O result codes they become.

#include "platform/windows/host_error_codes.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace varnhold {
namespace {

TEST(HostErrorCodes, Win32ErrorsMapOntoTheCodesTheMessagesName) {
  const struct {
    std::uint32_t win32_error;
    std::uint16_t code;
  } cases[] = {
      {2, 2},      // file not found
      {3, 3},      // path not found
      {123, 3},    // a name the file system cannot hold
      {267, 3},    // a directory on the path is not one
      {4, 4},      // too many open files
      {5, 5},      // access denied: a read-only file, a directory
      {32, 5},     // sharing violation: another program holds the file open
      {33, 5},     // lock violation: another program has locked part of it
      {6, 6},      // invalid handle
      {12, 7},     // invalid access code
      {87, 7},     // invalid parameter
      {15, 15},    // invalid drive
      {16, 16},    // the current directory
      {17, 17},    // not the same device
      {112, 101},  // disk full
      {39, 101},   // disk full, at the handle
      {223, 101},  // file too large
      {19, 150},   // write-protected disk
      {21, 152},   // drive not ready
      {29, 160},   // write fault
      {30, 161},   // read fault
      {31, 162},   // general failure
      {109, 160},  // broken pipe: the reader went away
      {232, 160},  // the pipe is being closed
      {233, 160},  // the pipe has no reader
      {8, 162},    // anything unlisted (here: not enough memory) is a general failure
      {0, 162},
  };
  for (const auto& c : cases) EXPECT_EQ(IoCodeForHostError(c.win32_error), c.code) << c.win32_error;
}

TEST(HostErrorCodes, EachWin32ErrorIsListedOnce) {
  for (std::size_t i = 0; i < kHostErrorCodes.size(); ++i) {
    for (std::size_t j = i + 1; j < kHostErrorCodes.size(); ++j)
      EXPECT_NE(kHostErrorCodes[i].host_error, kHostErrorCodes[j].host_error) << i << " " << j;
  }
}

}  // namespace
}  // namespace varnhold

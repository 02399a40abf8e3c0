// The errno values and the I/O result codes they become.

#include "platform/posix/host_error_codes.h"

#include <gtest/gtest.h>

namespace varnhold {
namespace {

TEST(HostErrorCodes, HostErrorsMapOntoTheCodesTheMessagesName) {
  const struct {
    int host_error;
    std::uint16_t code;
  } cases[] = {
      {ENOENT, 2},   {ENOTDIR, 3}, {EMFILE, 4},      {ENFILE, 4}, {EACCES, 5},   {EPERM, 5},
      {EISDIR, 5},   {EROFS, 5},   {EWOULDBLOCK, 5}, {EBADF, 6},  {ENOSPC, 101}, {EFBIG, 101},
      {EDQUOT, 101}, {ENXIO, 152}, {EPIPE, 160},     {EIO, 162},  {ENOMEM, 162},  // anything
                                                                                  // unlisted: a
                                                                                  // general failure
                                                                                  // of the device
  };
  for (const auto& c : cases) EXPECT_EQ(IoCodeForHostError(c.host_error), c.code) << c.host_error;
}

}  // namespace
}  // namespace varnhold

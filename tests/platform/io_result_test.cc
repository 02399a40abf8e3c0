// The pending I/O result code.

#include "platform/io_result.h"

#include <gtest/gtest.h>

namespace varnhold {
namespace {

TEST(IoResult, TakingTheResultClearsIt) {
  SetIoResult(101);
  EXPECT_EQ(TakeIoResult(), 101);
  EXPECT_EQ(TakeIoResult(), 0);
}

}  // namespace
}  // namespace varnhold

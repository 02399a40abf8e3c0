// The pending I/O result code of the data files' operations.

#include "run/data_files.h"

#include <gtest/gtest.h>

namespace varnhold {
namespace {

TEST(PendingIoResult, TakingTheResultClearsIt) {
  SetIoResult(101);
  EXPECT_EQ(TakeIoResult(), 101);
  EXPECT_EQ(TakeIoResult(), 0);
}

}  // namespace
}  // namespace varnhold

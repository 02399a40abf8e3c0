// The pending I/O result code of the data files' operations, and why a
// refused file was refused.

#include "run/data_files.h"

#include <gtest/gtest.h>

namespace varnhold {
namespace {

TEST(PendingIoResult, TakingTheResultClearsIt) {
  SetIoResult(101);
  EXPECT_EQ(TakeIoResult(), 101);
  EXPECT_EQ(TakeIoResult(), 0);
}

// Why a file was refused goes with code 5 only, and is taken with it.
TEST(PendingIoResult, ARefusalGoesWithAccessDeniedAlone) {
  SetIoResult(OpenResult{0, AccessRefusal::kNamedPipe});
  TestIoResult("USERLOG.BBS");
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(IoDenial.why, AccessRefusal::kNone);
  EXPECT_EQ(IoDenial.file_name, "");
  SetIoResult(OpenResult{kIoAccessDenied, AccessRefusal::kNamedPipe});
  EXPECT_EQ(TakeIoResult(), kIoAccessDenied);
  TestIoResult("USERLOG.BBS");  // the refusal was taken with its code
  EXPECT_EQ(IoDenial.why, AccessRefusal::kNone);
}

}  // namespace
}  // namespace varnhold

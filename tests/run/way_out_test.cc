// The lines the way out adds on standard error, as they are composed.

#include "run/way_out.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace varnhold {
namespace {

// A user log whose read came short: as it is when the run ends, however it
// changed since it was counted.
TEST(UnconvertedTailLine, SaysWhatTheUserLogIsNow) {
  const struct {
    std::int64_t read;  // the bytes read when the read came short
    std::int64_t size;  // its size now
    std::string line;
  } cases[] = {
      {1000, 1000,
       "varnhold: USERLOG.BBS is 1000 bytes long, not a whole number of 512-byte records: its "
       "last 488 bytes were not converted"},
      {513, 513,
       "varnhold: USERLOG.BBS is 513 bytes long, not a whole number of 512-byte records: its "
       "last 1 bytes were not converted"},
      // Cut below what was read, or to the end of the last record read.
      {512, 100,
       "varnhold: USERLOG.BBS shrank during the run: it is now 100 bytes long, and 512 bytes of "
       "it had been read"},
      {1100, 600,
       "varnhold: USERLOG.BBS shrank during the run: it is now 600 bytes long, and 1100 bytes of "
       "it had been read"},
      {1024, 1024,
       "varnhold: USERLOG.BBS shrank during the run: it is now 1024 bytes long, and 1024 bytes of "
       "it had been read"},
      {0, 0,
       "varnhold: USERLOG.BBS shrank during the run: it is now 0 bytes long, and 0 bytes of it "
       "had been read"},
      // Longer again than where the read ended: rewritten while it was read.
      {1280, 1536,
       "varnhold: USERLOG.BBS changed during the run: a read of it ended at byte 1280, and it is "
       "now 1536 bytes long: its last 512 bytes were not converted"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnconvertedTailLine(c.read, c.size).view(), c.line) << c.read << " " << c.size;
  }
}

}  // namespace
}  // namespace varnhold

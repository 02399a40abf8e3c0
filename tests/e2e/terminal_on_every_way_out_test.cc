// Every way out of a run on a terminal leaves the terminal's modes as they
// were before it, and its colours the user's own again: the normal end,
// each fatal error, a stop by the user and the run-time error stop (faults
// from the shim).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/files.h"
#include "support/host_needs.h"
#include "support/pty_run.h"
#include "support/run_binary.h"
#include "support/screen.h"
#include "support/table_check.h"
#include "support/temp_dir.h"

namespace varnhold::testing {
namespace {

TEST(TerminalOnEveryWayOut, ModesAndColoursAreRestored) {
  VARNHOLD_SKIP_UNLESS_HOST_HAS(kTerminal);
  const struct {
    const char* what;
    bool template_present;
    std::size_t template_size;  // 0: as the template tool writes it
    const char* fault;          // a plan for the shim, or empty
    std::string keys;
    int exit_code;
  } cases[] = {
      {"normal end", true, 0, "", "", 0},
      {"missing template", false, 0, "", "", 1},
      {"template of the wrong size", true, 4000, "", "", 2},
      {"record write fails", true, 0, "write:42:EIO", "", 4},
      {"stopped by Esc", true, 0, "", "\x1b", 9},
      {"console write fails", true, 0, "console:7:EIO", "", 162},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteSampleUserLog(dir.path(), 3);
    if (c.template_present) {
      WriteTemplate(dir.path());
      if (c.template_size != 0) {
        Bytes bytes = ReadBytes(dir / "UL_BLANK.DBF");
        bytes.resize(c.template_size, 0);
        WriteBytes(dir / "UL_BLANK.DBF", bytes);
      }
    }
    PtyOptions options;
    options.dir = dir.path();
    options.keys_before_start = c.keys;
    const std::string plan = c.fault;
    options.in_child = [&] {
      if (plan.empty()) return;
      ::setenv("LD_PRELOAD", FaultShimLibrary().c_str(), 1);
      ::setenv("VARNHOLD_FAULT", plan.c_str(), 1);
      std::string asan = "verify_asan_link_order=0";
      if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
      ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    };
    const PtyResult result = RunOnPty(options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(SameModes(result.modes_before, result.modes_after));
    const Screen screen = RenderScreen(result.output, /*line_feed_returns=*/false);
    EXPECT_EQ(screen.cleared_in, (Colours{7, 0}));
    EXPECT_EQ(screen.colours, Colours{});
  }
}

}  // namespace
}  // namespace varnhold::testing

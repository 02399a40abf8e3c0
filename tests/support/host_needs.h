// What an end-to-end test needs of the host that runs the programs under
// test, beyond running one in a fresh directory with files for its standard
// input and output. The tests run against every host's programs (this
// build's, the Windows build's under Wine, the DOS build's under DOSBox and
// on FreeDOS under QEMU); a test that needs what a host does not have skips
// there and says why.

#ifndef VARNHOLD_TESTS_SUPPORT_HOST_NEEDS_H_
#define VARNHOLD_TESTS_SUPPORT_HOST_NEEDS_H_

#include <gtest/gtest.h>

#include "support/programs_under_test.h"

namespace varnhold::testing {

enum class HostNeed {
  kTerminal,            // a POSIX terminal (a pseudo-terminal): its modes, keys and shells
  kSignals,             // POSIX signals sent to the program while it runs
  kFaultShim,           // the fault shim, which the dynamic linker loads (LD_PRELOAD)
  kPipesWhileRunning,   // its standard input or output read or written while it runs
  kDescriptorFlags,     // POSIX flags (O_NONBLOCK) set on its standard output
  kClosedHandles,       // a standard handle closed when it starts
  kFailingOutput,       // standard output that fails: a full device, a closed pipe or handle
  kStandardErrorFiles,  // standard error redirected, to a file of its own or with output
  kLinks,               // links, hard or symbolic, between the names of its directory
  kLinksBetweenFiles,   // a link to one of its files under the name of another
  kOutputIntoItsFiles,  // its standard output redirected into a file of its directory
  kSpecialFiles,        // named pipes, sockets, devices or leases in place of a file
  kMounts,              // a file system mounted for the test (a full tmpfs, a read-only mount)
  kCompanionTools,      // the host's own varnhold-template and varnhold-sample
  kInstalledTree,       // the program run from an installed tree beside its template
  kOtherUsers,          // a run as another user, for permission bits that bind
  kFileSizeLimit,       // a file size limit set for the process (RLIMIT_FSIZE)
  kNamesInOtherCase,    // two names in one directory that differ in case alone
  kLongRuns,            // tens of thousands of records converted within a test's minute
};

// Why the host of the programs under test cannot give need, or nullptr
// when it can.
const char* WhyHostLacks(HostNeed need);
inline bool HostHas(HostNeed need) { return WhyHostLacks(need) == nullptr; }

}  // namespace varnhold::testing

// Skips the running test, saying why, unless the host of the programs under
// test has need. Use at the start of a test body or of a fixture's SetUp.
#define VARNHOLD_SKIP_UNLESS_HOST_HAS(need)                                         \
  if (const char* varnhold_why =                                                    \
          ::varnhold::testing::WhyHostLacks(::varnhold::testing::HostNeed::need)) { \
    GTEST_SKIP() << varnhold_why;                                                   \
  }                                                                                 \
  static_assert(true)

#endif  // VARNHOLD_TESTS_SUPPORT_HOST_NEEDS_H_

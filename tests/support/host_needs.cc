// Which host has what the end-to-end tests need: one table.

#include "support/host_needs.h"

#include <array>

namespace varnhold::testing {
namespace {

struct HostNeedRow {
  HostNeed need;
  bool windows;     // the Windows build under Wine has it
  bool dos;         // the DOS build under DOSBox has it
  const char* why;  // what is missing where a host lacks it
};

constexpr std::array<HostNeedRow, 18> kHostNeeds = {{
    {HostNeed::kTerminal, false, false,
     "needs a POSIX terminal; the consoles of Wine and of DOSBox have tests of their own "
     "(tests/wine, tests/dos)"},
    {HostNeed::kSignals, false, false, "sends POSIX signals, which Windows and DOS do not have"},
    {HostNeed::kFaultShim, false, false,
     "fails file actions through the fault shim, which only this host's dynamic linker loads"},
    {HostNeed::kPipesWhileRunning, true, false,
     "reads or writes the program's pipes while it runs; DOSBox hands its output back once "
     "it has ended, and DOS's pipes are files"},
    {HostNeed::kDescriptorFlags, false, false,
     "sets POSIX flags on the program's output, which Windows and DOS do not have"},
    {HostNeed::kClosedHandles, true, false,
     "starts the program with a standard handle closed, which DOS's shell cannot"},
    {HostNeed::kFailingOutput, true, false,
     "gives the program an output that fails (a full device, a closed pipe or handle), which "
     "DOSBox's redirection into a file of its own cannot"},
    {HostNeed::kStandardErrorFiles, true, false,
     "redirects standard error, which DOS's shell leaves on the console (the DOSBox harness "
     "takes it into a file of its own)"},
    {HostNeed::kLinks, true, false,
     "links names of the directory, which DOS's file systems cannot (DOSBox shows a host's "
     "link as a file of its own)"},
    // DOSBox shows such a link as a second file, alike in all that DOS sees.
    {HostNeed::kLinksBetweenFiles, true, true, "links one of its files under another name"},
    {HostNeed::kOutputIntoItsFiles, true, false,
     "redirects standard output into a file of the program's directory, which the DOSBox "
     "harness takes into a file of its own (tests/dos/drive_test.py has these cases)"},
    {HostNeed::kSpecialFiles, false, false,
     "puts a POSIX named pipe, socket, device or lease in place of a file; Windows and DOS "
     "have none of them in a folder"},
    {HostNeed::kMounts, true, false,
     "mounts a file system for the run; the full disk and the read-only drive of DOSBox have "
     "tests of their own (tests/dos)"},
    {HostNeed::kCompanionTools, true, false,
     "runs the companion tools, which the DOS build does not have (the Linux build's write the "
     "DOS tests' files)"},
    {HostNeed::kInstalledTree, false, false,
     "runs the POSIX program from an installed tree; the Windows zip and the DOS zip have "
     "tests of their own"},
    {HostNeed::kOtherUsers, false, false,
     "runs the program as another user, whose permission bits Wine and DOSBox do not keep"},
    {HostNeed::kFileSizeLimit, false, false,
     "sets a file size limit, which the program under Wine or DOSBox does not meet as a "
     "Windows or DOS program would (a small file system stands for it)"},
    {HostNeed::kNamesInOtherCase, false, false,
     "puts two names that differ in case alone in one directory, which the file systems of "
     "Windows and DOS take for one name"},
}};

}  // namespace

const char* WhyHostLacks(HostNeed need) {
  const ProgramHost host = HostOfPrograms();
  if (host == ProgramHost::kThisHost) return nullptr;
  for (const HostNeedRow& row : kHostNeeds) {
    if (row.need != need) continue;
    const bool has = host == ProgramHost::kWindows ? row.windows : row.dos;
    return has ? nullptr : row.why;
  }
  return nullptr;
}

}  // namespace varnhold::testing

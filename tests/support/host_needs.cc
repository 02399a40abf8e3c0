// Which host has what the end-to-end tests need: one table.

#include "support/host_needs.h"

#include <array>

namespace varnhold::testing {
namespace {

// Tells whether the host that the programs under test run on lacks a given need, and if so gives a
// sentence saying why. WhyHostLacks first finds out the host, then looks the need up in constant
// tables, where the first matching row decides. A FreeDOS machine is checked against its own short
// table before the general one, so it has the lacks of the DOS column plus its own. Nothing here
// changes at run time, and a null answer means that nothing is known to be missing.
struct HostNeedRow {
  HostNeed need;
  bool windows;     // the Windows build under Wine has it
  bool dos;         // the DOS build under DOSBox has it
  bool web;         // the web build's program under node has it
  // Returned only where the host's flag is false. A row with three true flags can leave it empty,
  // but once a flag turns false it needs a text, since an empty string is still a non-null answer.
  const char* why;  // what is missing where a host lacks it
};

// The flags stand in the order windows, dos, web, and swapping two of them still compiles. The
// kLinks row, true, false, true, gives null for Windows and the web and its text for DOS. The
// array size must grow with each added row.
constexpr std::array<HostNeedRow, 19> kHostNeeds = {{
    {HostNeed::kTerminal, false, false, false,
     "needs a POSIX terminal; the consoles of Wine and of DOSBox, and the page's console pane, "
     "have tests of their own (tests/wine, tests/dos, tests/web)"},
    {HostNeed::kSignals, false, false, false,
     "sends POSIX signals, which Windows, DOS and the page do not have (the page's Stop button "
     "has tests of its own, tests/web)"},
    {HostNeed::kFaultShim, false, false, false,
     "fails file actions through the fault shim, which only this host's dynamic linker loads "
     "into a program of its own"},
    {HostNeed::kPipesWhileRunning, true, false, false,
     "reads or writes the program's pipes while it runs; DOSBox hands its output back once "
     "it has ended, DOS's pipes are files, and the web host takes its keys from the page (under "
     "node, from a file)"},
    {HostNeed::kDescriptorFlags, false, false, false,
     "sets POSIX flags on the program's output, which Windows, DOS and the page do not have"},
    {HostNeed::kClosedHandles, true, false, false,
     "starts the program with a standard handle closed, which DOS's shell cannot, and which "
     "the page does not have"},
    {HostNeed::kFailingOutput, true, false, false,
     "gives the program an output that fails (a full device, a closed pipe or handle), which "
     "DOSBox's redirection into a file of its own cannot, nor the page's console pane"},
    {HostNeed::kStandardErrorFiles, true, false, true,
     "redirects standard error, which DOS's shell leaves on the console (the DOSBox harness "
     "takes it into a file of its own)"},
    {HostNeed::kLinks, true, false, true,
     "links names of the directory, which DOS's file systems cannot (DOSBox shows a host's "
     "link as a file of its own)"},
    // DOSBox shows such a link as a second file, alike in all that DOS sees.
    {HostNeed::kLinksBetweenFiles, true, true, true, "links one of its files under another name"},
    {HostNeed::kOutputIntoItsFiles, true, false, false,
     "redirects standard output into a file of the program's directory, which the DOSBox "
     "harness takes into a file of its own (tests/dos/drive_test.py has these cases), and "
     "which the page's console pane never is"},
    {HostNeed::kSpecialFiles, false, false, false,
     "puts a POSIX named pipe, socket, device or lease in place of a file; Windows and DOS "
     "have none of them in a folder, nor the page among the files it is given"},
    {HostNeed::kMounts, true, false, true,
     "mounts a file system for the run; the full disk and the read-only drive of DOSBox have "
     "tests of their own (tests/dos)"},
    {HostNeed::kCompanionTools, true, false, false,
     "runs the companion tools, which the DOS and web builds do not have (the Linux build's "
     "write their tests' files)"},
    {HostNeed::kInstalledTree, false, false, false,
     "runs the POSIX program from an installed tree; the Windows zip and the DOS zip have "
     "tests of their own, and the page installs nothing"},
    {HostNeed::kOtherUsers, false, false, true,
     "runs the program as another user, whose permission bits Wine and DOSBox do not keep"},
    {HostNeed::kFileSizeLimit, false, false, false,
     "sets a file size limit, which the program under Wine, DOSBox or node does not meet as a "
     "Windows, DOS or web program would (a small file system stands for it)"},
    {HostNeed::kNamesInOtherCase, false, false, true,
     "puts two names that differ in case alone in one directory, which the file systems of "
     "Windows and DOS take for one name"},
    {HostNeed::kLongRuns, true, true, true, ""},
}};

// What the DOS build on FreeDOS under QEMU lacks beyond what DOS lacks
// under DOSBox.
struct FreeDosLack {
  HostNeed need;
  const char* why;
};

constexpr std::array<FreeDosLack, 1> kFreeDosLacks = {{
    {HostNeed::kLongRuns,
     "converts tens of thousands of records, which takes minutes on FreeDOS under QEMU (some "
     "430 records a second); DOSBox runs it"},
}};

}  // namespace

// The text returned is a string literal, so the caller may keep the pointer and must not free it.
const char* WhyHostLacks(HostNeed need) {
  const ProgramHost host = HostOfPrograms();
  // This host has no column in the table; without this return it would be judged by the web column
  // below.
  if (host == ProgramHost::kThisHost) return nullptr;
  // This must come before the general table: kLongRuns has its dos flag set there, so that lookup
  // alone would answer null on FreeDOS too. A need not listed here goes on to the general table.
  if (host == ProgramHost::kDos && MachineOfDosPrograms() == DosMachine::kFreeDos) {
    for (const FreeDosLack& lack : kFreeDosLacks) {
      if (lack.need == need) return lack.why;
    }
  }
  for (const HostNeedRow& row : kHostNeeds) {
    if (row.need != need) continue;
    // Whatever is neither Windows nor DOS reads the web column, so a further host needs a column
    // and a branch of its own.
    const bool has = host == ProgramHost::kWindows ? row.windows
                     : host == ProgramHost::kDos   ? row.dos
                                                   : row.web;
    return has ? nullptr : row.why;
  }
  // A need without a row gets the same answer as one the host has.
  return nullptr;
}

}  // namespace varnhold::testing

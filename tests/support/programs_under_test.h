// Which programs the end-to-end tests run: the ones this build made, the
// Windows build of them run through Wine, the DOS build's VARNHOLD.COM run
// under DOSBox or on FreeDOS under QEMU, or the web build's program run
// under node; and how those write a line end.

#ifndef VARNHOLD_TESTS_SUPPORT_PROGRAMS_UNDER_TEST_H_
#define VARNHOLD_TESTS_SUPPORT_PROGRAMS_UNDER_TEST_H_

#include <string>
#include <string_view>

namespace varnhold::testing {

// Where the programs under test run.
enum class ProgramHost { kThisHost, kWindows, kDos, kWeb };

// The machine that runs the DOS build's programs.
enum class DosMachine { kDosBox, kFreeDos };

// VARNHOLD_WINDOWS_PROGRAMS in the environment names the directory of the
// Windows build's launchers (varnhold, varnhold-template and
// varnhold-sample), each running its .exe under Wine; VARNHOLD_DOS_PROGRAMS
// that of the DOS build's launcher of varnhold, running VARNHOLD.COM under
// DOSBox, or VARNHOLD_FREEDOS_PROGRAMS that of the one running it on FreeDOS
// under QEMU; VARNHOLD_WEB_PROGRAMS that of the web build's launcher of
// varnhold, running its WebAssembly program under node. None of them: the
// programs as this build put them.
ProgramHost HostOfPrograms();
DosMachine MachineOfDosPrograms();

// varnhold as the host of the programs runs it; the companion tools are
// this build's for DOS and the web host, which have none of their own.
std::string VarnholdBinary();
std::string TemplateToolBinary();
std::string SampleToolBinary();

// Whether the programs under test are the Windows build.
bool ProgramsAreWindows();

// text with every line end as varnhold under test writes it: LF as it
// stands (this host and the web host), or CR LF for the Windows and DOS
// builds, on a console and redirected alike.
std::string AsWritten(std::string_view text);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_PROGRAMS_UNDER_TEST_H_

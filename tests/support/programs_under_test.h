// Which programs the end-to-end tests run: the ones this build made, or the
// Windows build of them run through Wine, and how those write a line end.

#ifndef VARNHOLD_TESTS_SUPPORT_PROGRAMS_UNDER_TEST_H_
#define VARNHOLD_TESTS_SUPPORT_PROGRAMS_UNDER_TEST_H_

#include <string>
#include <string_view>

namespace varnhold::testing {

// When the environment names a directory in VARNHOLD_WINDOWS_PROGRAMS, the
// programs are the launchers in it (varnhold, varnhold-template and
// varnhold-sample), each running its .exe under Wine; otherwise the programs
// as this build put them.
std::string VarnholdBinary();
std::string TemplateToolBinary();
std::string SampleToolBinary();

// Whether the programs under test are the Windows build.
bool ProgramsAreWindows();

// text with every line end as the programs under test write it: LF as it
// stands, or CR LF for the Windows build, on a console and redirected alike.
std::string AsWritten(std::string_view text);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_PROGRAMS_UNDER_TEST_H_

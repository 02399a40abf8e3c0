// The programs under test, from the build or from the launchers of the
// Windows, DOS or web build.

#include "support/programs_under_test.h"

#include <cstdlib>
#include <filesystem>

namespace varnhold::testing {
namespace {

// The directory named by the environment variable, or empty.
std::string DirectoryIn(const char* variable) {
  const char* dir = std::getenv(variable);
  return dir == nullptr ? std::string() : std::string(dir);
}

std::string WindowsPrograms() { return DirectoryIn("VARNHOLD_WINDOWS_PROGRAMS"); }
std::string DosBoxPrograms() { return DirectoryIn("VARNHOLD_DOS_PROGRAMS"); }
std::string FreeDosPrograms() { return DirectoryIn("VARNHOLD_FREEDOS_PROGRAMS"); }
std::string DosPrograms() {
  const std::string dosbox = DosBoxPrograms();
  return dosbox.empty() ? FreeDosPrograms() : dosbox;
}
std::string WebPrograms() { return DirectoryIn("VARNHOLD_WEB_PROGRAMS"); }

// The launcher of name for the host of the programs, or the program as this
// build put it (also for a tool that the DOS and web builds do not have).
std::string Program(const char* built, const char* name, bool only_windows_has_it) {
  std::string launchers = WindowsPrograms();
  if (launchers.empty() && !only_windows_has_it) launchers = DosPrograms();
  if (launchers.empty() && !only_windows_has_it) launchers = WebPrograms();
  return launchers.empty() ? std::string(built)
                           : (std::filesystem::path(launchers) / name).string();
}

}  // namespace

ProgramHost HostOfPrograms() {
  if (!WindowsPrograms().empty()) return ProgramHost::kWindows;
  if (!DosPrograms().empty()) return ProgramHost::kDos;
  if (!WebPrograms().empty()) return ProgramHost::kWeb;
  return ProgramHost::kThisHost;
}

DosMachine MachineOfDosPrograms() {
  return DosBoxPrograms().empty() && !FreeDosPrograms().empty() ? DosMachine::kFreeDos
                                                                : DosMachine::kDosBox;
}

std::string VarnholdBinary() { return Program(VARNHOLD_BINARY, "varnhold", false); }
std::string TemplateToolBinary() {
  return Program(VARNHOLD_TEMPLATE_TOOL, "varnhold-template", true);
}
std::string SampleToolBinary() { return Program(VARNHOLD_SAMPLE_TOOL, "varnhold-sample", true); }

bool ProgramsAreWindows() { return HostOfPrograms() == ProgramHost::kWindows; }

std::string AsWritten(std::string_view text) {
  const ProgramHost host = HostOfPrograms();
  if (host == ProgramHost::kThisHost || host == ProgramHost::kWeb) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace varnhold::testing

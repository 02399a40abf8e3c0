// The programs under test, from the build or from the Windows launchers.

#include "support/programs_under_test.h"

#include <cstdlib>
#include <filesystem>

namespace varnhold::testing {
namespace {

// The directory of the Windows launchers, or empty.
std::string WindowsPrograms() {
  const char* dir = std::getenv("VARNHOLD_WINDOWS_PROGRAMS");
  return dir == nullptr ? std::string() : std::string(dir);
}

std::string Program(const char* built, const char* name) {
  const std::string windows = WindowsPrograms();
  return windows.empty() ? std::string(built) : (std::filesystem::path(windows) / name).string();
}

}  // namespace

std::string VarnholdBinary() { return Program(VARNHOLD_BINARY, "varnhold"); }
std::string TemplateToolBinary() { return Program(VARNHOLD_TEMPLATE_TOOL, "varnhold-template"); }
std::string SampleToolBinary() { return Program(VARNHOLD_SAMPLE_TOOL, "varnhold-sample"); }

bool ProgramsAreWindows() { return !WindowsPrograms().empty(); }

std::string AsWritten(std::string_view text) {
  if (!ProgramsAreWindows()) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace varnhold::testing

// HandleArguments: --help, --version, and the usage error.

#include "run/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/standard_error.h"
#include "run/program_version.h"
#include "text/bounded_text.h"

namespace varnhold {

const std::string_view kUsageText =
    "Usage: varnhold [--help | --version]\n"
    "\n"
    "Converts the TBBS user log USERLOG.BBS into the dBASE III table USERLOG.DBF,\n"
    "taking the table's header from the empty table UL_BLANK.DBF (3970 bytes).\n"
    "All three files are looked for in the current directory, their names\n"
    "matched without regard to case; an existing USERLOG.DBF is replaced.\n"
    "varnhold takes no other arguments: change to the user log's directory first.\n"
    "\n"
    "Esc or Ctrl-C stops a run, as do SIGINT, SIGTERM and SIGHUP; USERLOG.DBF then\n"
    "holds the records converted so far.\n"
    "\n"
    "Exit codes:\n"
    "  0      the conversion ran to its end\n"
    "  1      UL_BLANK.DBF or USERLOG.BBS is missing\n"
    "  2      UL_BLANK.DBF is not 3970 bytes long\n"
    "  4      a file operation failed\n"
    "  9      stopped by Esc, Ctrl-C or a signal\n"
    "  64     an argument other than these\n"
    "  other  the console could not be written, or a file action failed\n"
    "         that has no test of its own (\"Runtime error NNN at ...\")\n"
    "\n"
    "Companion tools:\n"
    "  varnhold-template  writes UL_BLANK.DBF; a ready one is installed in\n"
    "                     share/varnhold/\n"
    "  varnhold-sample    writes a made-up USERLOG.BBS to try varnhold on\n"
    "\n"
    "  -h, --help     print this text\n"
    "  -V, --version  print the name and version\n";

namespace {

inline constexpr std::uint8_t kExitUsage = 64;
// The longest part of a stray argument that the usage error shows.
inline constexpr std::size_t kMaxShownArgument = 200;

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool IsVersion(std::string_view argument) { return argument == "--version" || argument == "-V"; }

}  // namespace

void HandleArguments(int argc, const char* const* argv) {
  if (argc <= 1) return;
  if (argc == 2 && IsHelp(argv[1])) {
    ConsoleWrite(kUsageText);
    ExitProcess(0);
  }
  if (argc == 2 && IsVersion(argv[1])) {
    BoundedText<64> version("varnhold ");
    version.Append(kProgramVersion);
    ConsoleWriteLine(version);
    ExitProcess(0);
  }
  // The first argument that is neither, else the one too many.
  std::string_view stray = argv[argc - 1];
  for (int i = 1; i < argc; ++i) {
    if (!IsHelp(argv[i]) && !IsVersion(argv[i])) {
      stray = argv[i];
      break;
    }
  }
  // The argument is shown with its control characters as '?', so that it
  // can neither end the line early nor send the terminal a sequence.
  BoundedText<kMaxShownArgument + 128> line(kStandardErrorPrefix);
  line.Append("unexpected argument \"");
  const std::string_view shown(stray.data(), std::min(stray.size(), kMaxShownArgument));
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    line.Append(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  if (stray.size() > kMaxShownArgument) line.Append("...");
  line.Append("\"; usage: varnhold [--help | --version], in the directory of USERLOG.BBS");
  StandardErrorWriteLine(line);
  ExitProcess(kExitUsage);
}

}  // namespace varnhold

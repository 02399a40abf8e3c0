// HandleArguments: --help, --version, and the usage error.

#include "run/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "platform/host_texts.h"
#include "platform/install_location.h"
#include "platform/process.h"
#include "platform/standard_error.h"
#include "run/program_version.h"
#include "text/bounded_text.h"

namespace varnhold {

namespace {

constexpr std::string_view kUsageStart =
    "Usage: varnhold [--help | --version]\n"
    "\n"
    "Converts the TBBS user log USERLOG.BBS into the dBASE III table USERLOG.DBF,\n"
    "taking the table's header from the empty table UL_BLANK.DBF (3970 bytes).\n"
    "All three files are looked for in the current directory, their names\n"
    "matched without regard to case; an existing USERLOG.DBF is replaced.\n"
    "varnhold takes no other arguments: change to the user log's directory first.\n"
    "\n";

constexpr std::string_view kInstalledTemplate =
    "A ready UL_BLANK.DBF is installed with varnhold; copy it there with:\n"
    "  ";

constexpr std::string_view kExitCodesStart =
    "\n"
    "Exit codes:\n"
    "  0      the conversion ran to its end\n"
    "  1      UL_BLANK.DBF or USERLOG.BBS is missing\n"
    "  2      UL_BLANK.DBF is not 3970 bytes long\n"
    "  4      a file operation failed\n"
    "  9      ";

constexpr std::string_view kMoreExitCodes = "  64     an argument other than these\n";

constexpr std::string_view kUsageEnd =
    "  other  the console could not be written, or a file action failed\n"
    "         that has no test of its own (\"Runtime error NNN at ...\")\n"
    "\n";

constexpr std::string_view kOptions =
    "  -h, --help     print this text\n"
    "  -V, --version  print the name and version\n";
constexpr std::string_view kOptionsWithSlashes =
    "  -h, --help, /?     print this text\n"
    "  -V, --version, /V  print the name and version\n";

inline constexpr std::uint8_t kExitUsage = 64;
// The longest part of a stray argument that the usage error shows.
inline constexpr std::size_t kMaxShownArgument = 200;

bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || (kHostTexts.slash_options && argument == "/?");
}
bool IsVersion(std::string_view argument) {
  return argument == "--version" || argument == "-V" ||
         (kHostTexts.slash_options && (argument == "/V" || argument == "/v"));
}

// Writes an answer and ends the process: with exit code 0, or as the
// run-time error stop when the answer cannot be written.
[[noreturn]] void Answer(std::string_view text) {
  if (const IoCode code = ConsoleWriteAnswer(text); code != 0)
    RuntimeErrorStop(code, "console output", kStandardErrorPrefix);
  ExitProcess(0);
}

}  // namespace

UsageText Usage() {
  UsageText usage(kUsageStart);
  if (const CopyCommand copy = InstalledTemplateCopyCommand(); !copy.empty()) {
    usage.Append(kInstalledTemplate);
    // (Its size stated as at most the capacity, which GCC cannot see for itself.)
    usage.Append(
        std::string_view(copy.view().data(), std::min(copy.size(), CopyCommand::kCapacity)));
    usage.Append('\n');
  } else {
    usage.Append(kHostTexts.no_installed_template);
  }
  usage.Append('\n');
  usage.Append(kHostTexts.stopping);
  usage.Append(kExitCodesStart);
  usage.Append(kHostTexts.stopped_exit);
  usage.Append('\n');
  usage.Append(kMoreExitCodes);
  usage.Append(kHostTexts.own_exits);
  usage.Append(kUsageEnd);
  usage.Append(kHostTexts.companion_tools);
  usage.Append(kHostTexts.slash_options ? kOptionsWithSlashes : kOptions);
  return usage;
}

void HandleArguments(int argc, const char* const* argv) {
  if (argc <= 1) return;
  LetWritesToClosedPipesFail();
  if (argc == 2 && IsHelp(argv[1])) Answer(Usage());
  if (argc == 2 && IsVersion(argv[1])) {
    BoundedText<64> version("varnhold ");
    version.Append(kProgramVersion);
    version.Append('\n');
    Answer(version);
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

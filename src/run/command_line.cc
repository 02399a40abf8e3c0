// HandleArguments: --help, --version, and the usage error.

#include "run/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/console.h"
#include "platform/host_facts.h"
#include "platform/install_location.h"
#include "platform/process.h"
#include "platform/standard_error.h"
#include "run/program_version.h"
#include "text/bounded_text.h"
#include "text/text_format.h"

namespace varnhold {

namespace {

// The help's lines are at most as long as its longest fixed one.
constexpr std::size_t kHelpWidth = 78;

constexpr std::string_view kUsageStart = "Usage: varnhold ";

// What the program does, after the usage line.
constexpr std::string_view kWhatItDoes =
    "\n"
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
    "  9      stopped by ";

constexpr std::string_view kMoreExitCodes = "  64     an argument other than these\n";
constexpr std::string_view kBreakKeyExitCode = "  255    ended at once by Ctrl-Break\n";

constexpr std::string_view kUsageEnd =
    "  other  the console could not be written, or a file action failed\n"
    "         that has no test of its own (\"Runtime error NNN at ...\")\n";

constexpr std::string_view kCompanionTools =
    "\n"
    "Companion tools:\n"
    "  varnhold-template  writes UL_BLANK.DBF\n"
    "  varnhold-sample    writes a made-up USERLOG.BBS to try varnhold on\n";

constexpr std::string_view kOptions =
    "\n"
    "  -h, --help     print this text\n"
    "  -V, --version  print the name and version\n";
constexpr std::string_view kOptionsWithSlashes =
    "\n"
    "  -h, --help, /?     print this text\n"
    "  -V, --version, /V  print the name and version\n";

// The words on what else stops a run: in the usage's paragraph on stopping,
// after "Esc or Ctrl-C stops a run", and in its line of exit code 9.
struct StopWords {
  std::string_view as_also;
  std::string_view stopped_by;
};

constexpr StopWords WordsOn(OtherStops stops) {
  switch (stops) {
    case OtherStops::kSignals:
      return {", as do SIGINT, SIGTERM and SIGHUP", "Esc, Ctrl-C or a signal"};
    case OtherStops::kConsoleWindowClosed:
      return {", as does closing the console window",
              "Esc, Ctrl-C or the closing of the console window"};
    case OtherStops::kStopButton:
      return {", as does the page's Stop button", "Esc, Ctrl-C or the Stop button"};
    case OtherStops::kNone:
      break;
  }
  return {"", "Esc or Ctrl-C"};
}

inline constexpr std::uint8_t kExitUsage = 64;
// The longest part of a stray argument that the usage error shows.
inline constexpr std::size_t kMaxShownArgument = 200;

bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" ||
         (kHostFacts.slash_switches && argument == "/?");
}
bool IsVersion(std::string_view argument) {
  return argument == "--version" || argument == "-V" ||
         (kHostFacts.slash_switches && (argument == "/V" || argument == "/v"));
}

// The arguments as the usage's first line and the usage error name them, in
// the switches of the host's own commands.
std::string_view Synopsis() {
  return kHostFacts.slash_switches ? "[/? | /V]" : "[--help | --version]";
}

// Appends the pieces to usage as one paragraph: their words, joined, each
// line as many of them as fit in kHelpWidth characters (a blank past which
// the line would run on becomes its end), and a line end after it. (Written
// once, as the paragraphs' words depend on the host.)
void AppendParagraph(UsageText& usage, std::initializer_list<std::string_view> pieces) {
  std::size_t line_start = usage.size();
  for (const std::string_view piece : pieces) usage.Append(piece);
  std::size_t blank = 0;  // the last blank of the line so far; 0: none
  for (std::size_t i = line_start; i < usage.size(); ++i) {
    if (usage[i] == ' ') blank = i;
    if (i - line_start >= kHelpWidth && blank > line_start) {
      usage[blank] = '\n';
      line_start = blank + 1;
    }
  }
  usage.Append('\n');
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
  usage.Append(Synopsis());
  usage.Append(kWhatItDoes);
  if (const CopyCommand copy = InstalledTemplateCopyCommand(); !copy.empty()) {
    usage.Append(kInstalledTemplate);
    // (Its size stated as at most the capacity, which GCC cannot see for itself.)
    usage.Append(FirstChars(copy, CopyCommand::kCapacity));
    usage.Append('\n');
  } else if (kHostFacts.built_in_template) {
    AppendParagraph(usage,
                    {"The page has a template built in, used when no UL_BLANK.DBF is given."});
  } else {
    constexpr std::string_view kNone = "No ready UL_BLANK.DBF is installed with this varnhold;";
    if (kHostFacts.companion_tools) {
      AppendParagraph(usage, {kNone, " varnhold-template writes one."});
    } else {
      AppendParagraph(usage, {kNone, " ", kHostFacts.ready_template_source, " holds one."});
    }
  }
  usage.Append('\n');
  const StopWords stop_words = WordsOn(kHostFacts.other_stops);
  AppendParagraph(usage, {"Esc or Ctrl-C stops a run", stop_words.as_also,
                          "; USERLOG.DBF then holds the records converted so far.",
                          kHostFacts.break_key ? " Ctrl-Break ends a run at once." : ""});
  usage.Append(kExitCodesStart);
  usage.Append(stop_words.stopped_by);
  usage.Append('\n');
  usage.Append(kMoreExitCodes);
  if (kHostFacts.break_key) usage.Append(kBreakKeyExitCode);
  usage.Append(kUsageEnd);
  if (kHostFacts.companion_tools) usage.Append(kCompanionTools);
  if (!kHostFacts.one_screen_console)
    usage.Append(kHostFacts.slash_switches ? kOptionsWithSlashes : kOptions);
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
  line.Append("\"; usage: varnhold ");
  line.Append(Synopsis());
  line.Append(", in the directory of USERLOG.BBS");
  StandardErrorWriteLine(line);
  ExitProcess(kExitUsage);
}

}  // namespace varnhold

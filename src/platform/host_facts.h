// What the program's words need to know of the host it runs on, as facts:
// the usage and the hints (run/command_line.cc, run/way_out.cc,
// run/name_choice.cc) are written once, from these. Each host has its row
// here, known when the program is compiled, so that no host carries the
// words of another's facts. Two more facts come with the services they
// belong to: the line end (kLineEnd, shared/line_with_end.h) and the command
// that copies the installed template (InstalledTemplateCopyCommand,
// install_location.h).

#ifndef VARNHOLD_PLATFORM_HOST_FACTS_H_
#define VARNHOLD_PLATFORM_HOST_FACTS_H_

#include <cstdint>
#include <string_view>

namespace varnhold {

// What asks a run to stop besides Esc and Ctrl-C, which do on every host.
enum class OtherStops : std::uint8_t {
  kNone,                 // nothing else (DOS)
  kSignals,              // SIGINT, SIGTERM and SIGHUP (POSIX)
  kConsoleWindowClosed,  // the closing of the console window (Windows)
  kStopButton,           // the page's Stop button (the web host)
};

struct HostFacts {
  // The host's own commands take switches with a slash: /? and /V (or /v)
  // are taken beside --help and --version, and the usage names them.
  // Elsewhere a slash starts a path, and such an argument is a usage error.
  bool slash_switches;
  OtherStops other_stops;
  // Ctrl-Break ends a run at once, with exit code 255.
  bool break_key;
  // The companion tools, varnhold-template and varnhold-sample, are built
  // for the host.
  bool companion_tools;
  // Where a host without the companion tools has a ready UL_BLANK.DBF
  // from, as the usage names it ("the DOS zip of varnhold"); empty where
  // it has them.
  std::string_view ready_template_source;
  // The host gives a run a template of its own when none is given (the
  // page's built-in one): a template given is to be of the right size, or
  // left out.
  bool built_in_template;
  // The console is one screen that keeps no line scrolled off it (DOS's
  // 80 by 25): the usage leaves out its list of options, which its first
  // line names, so that the whole of it, first line too, stays in view
  // (24 lines, and the shell's prompt after them).
  bool one_screen_console;
  // The file system holds names that differ in case alone (USERLOG.BBS and
  // userlog.bbs): a run then says which of them it reads.
  bool names_differ_in_case;
};

// This host's facts.
#if defined(VARNHOLD_HOST_DOS)
inline constexpr HostFacts kHostFacts = {
    .slash_switches = true,
    .other_stops = OtherStops::kNone,
    .break_key = true,
    .companion_tools = false,
    .ready_template_source = "the DOS zip of varnhold",
    .built_in_template = false,
    .one_screen_console = true,
    .names_differ_in_case = false,
};
#elif defined(_WIN32)
inline constexpr HostFacts kHostFacts = {
    .slash_switches = true,
    .other_stops = OtherStops::kConsoleWindowClosed,
    .break_key = true,
    .companion_tools = true,
    .ready_template_source = {},
    .built_in_template = false,
    .one_screen_console = false,
    .names_differ_in_case = false,
};
#elif defined(VARNHOLD_HOST_WEB)
inline constexpr HostFacts kHostFacts = {
    .slash_switches = false,
    .other_stops = OtherStops::kStopButton,
    .break_key = false,
    .companion_tools = false,
    .ready_template_source = {},
    .built_in_template = true,
    .one_screen_console = false,
    .names_differ_in_case = true,
};
#else  // POSIX
inline constexpr HostFacts kHostFacts = {
    .slash_switches = false,
    .other_stops = OtherStops::kSignals,
    .break_key = false,
    .companion_tools = true,
    .ready_template_source = {},
    .built_in_template = false,
    .one_screen_console = false,
    .names_differ_in_case = true,
};
#endif

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_HOST_FACTS_H_

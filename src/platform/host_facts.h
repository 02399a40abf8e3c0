// What the program's words need to know of the host it runs on, as facts:
// the usage and the hints (run/command_line.cc, run/way_out.cc) are written
// once, from these. Each host defines kHostFacts once, beside its other
// primitives. Two more facts come with the services they belong to: the
// line end (kLineEnd, shared/line_with_end.h) and the command that copies
// the installed template (InstalledTemplateCopyCommand, install_location.h).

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
};

struct HostFacts {
  // The host's own commands take switches with a slash: /? and /V (or /v)
  // are taken beside --help and --version, and the usage names them
  // (Windows, DOS). Elsewhere a slash starts a path, and such an argument
  // is a usage error.
  bool slash_switches;
  OtherStops other_stops;
  // Ctrl-Break ends a run at once, with exit code 255 (Windows, DOS).
  bool break_key;
  // The companion tools, varnhold-template and varnhold-sample, are built
  // for the host (POSIX, Windows).
  bool companion_tools;
  // Where a host without the companion tools has a ready UL_BLANK.DBF
  // from, as the usage names it ("the DOS zip of varnhold"); empty where
  // it has them.
  std::string_view ready_template_source;
  // The console is one screen that keeps no line scrolled off it (DOS's
  // 80 by 25): the usage leaves out its list of options, which its first
  // line names, so that the whole of it, first line too, stays in view
  // (24 lines, and the shell's prompt after them).
  bool one_screen_console;
};

// This host's facts.
extern const HostFacts kHostFacts;

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_HOST_FACTS_H_

// The few words of the program's help and hints that depend on the host:
// how a run is stopped there, what the exit codes of a stop stand for,
// whether the host's users ask with slashes (/? and /V), and how a template
// is had where the companion tools are not built (DOS). Each host defines
// them once, beside its other primitives.

#ifndef VARNHOLD_PLATFORM_HOST_TEXTS_H_
#define VARNHOLD_PLATFORM_HOST_TEXTS_H_

#include <string_view>

namespace varnhold {

struct HostTexts {
  // How a run is stopped, and what the table then holds: whole lines.
  std::string_view stopping;
  // The usage's line for exit code 9, after the code and its blanks.
  std::string_view stopped_exit;
  // The usage's lines for the host's own further exit codes, whole lines
  // in the same columns ("  255    ..."); empty when there are none.
  std::string_view own_exits;
  // Whether /? asks for the usage and /V (or /v) for the version, as the
  // host's own commands take them (Windows, DOS), beside --help and
  // --version; elsewhere such an argument is a usage error.
  bool slash_options;
  // The usage's lines when no template is installed with the program.
  std::string_view no_installed_template;
  // The usage's lines on the companion tools, after an empty line; empty
  // where there are none.
  std::string_view companion_tools;
  // The hint after a missing or wrong template, before the command that
  // copies the installed one: how to have one here.
  std::string_view template_hint;
};

// This host's texts.
extern const HostTexts kHostTexts;

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_HOST_TEXTS_H_

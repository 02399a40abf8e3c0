// The few words of the program's help that depend on the host: how a run
// is stopped there, and what the exit codes of a stop stand for. Each host
// defines them once, beside its other primitives.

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
};

// This host's texts.
extern const HostTexts kHostTexts;

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_HOST_TEXTS_H_

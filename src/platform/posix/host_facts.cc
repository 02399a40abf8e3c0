// What the words of the usage and the hints need to know of a POSIX host.

#include "platform/host_facts.h"

namespace varnhold {

const HostFacts kHostFacts = {
    .slash_switches = false,
    .other_stops = OtherStops::kSignals,
    .break_key = false,
    .companion_tools = true,
    .ready_template_source = {},
    .one_screen_console = false,
};

}  // namespace varnhold

// What the words of the usage and the hints need to know of Windows: its
// slashes, its console window and its break key.

#include "platform/host_facts.h"

namespace varnhold {

const HostFacts kHostFacts = {
    .slash_switches = true,
    .other_stops = OtherStops::kConsoleWindowClosed,
    .break_key = true,
    .companion_tools = true,
    .ready_template_source = {},
    .one_screen_console = false,
};

}  // namespace varnhold

// What the words of the usage and the hints need to know of DOS: its
// slashes, its break key, its one screen, and the ready template of the
// zip, as the companion tools are not built for DOS.

#include "platform/host_facts.h"

namespace varnhold {

const HostFacts kHostFacts = {
    .slash_switches = true,
    .other_stops = OtherStops::kNone,
    .break_key = true,
    .companion_tools = false,
    .ready_template_source = "the DOS zip of varnhold",
    .one_screen_console = true,
};

}  // namespace varnhold

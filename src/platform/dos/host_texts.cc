// The help's words for DOS: the keyboard's keys, its break key, and the
// slashes of DOS's own commands.

#include "platform/host_texts.h"

namespace varnhold {

const HostTexts kHostTexts = {
    "Esc or Ctrl-C stops a run; USERLOG.DBF then holds the records converted so\n"
    "far. Ctrl-Break ends a run at once.\n",
    "stopped by Esc or Ctrl-C",
    "  255    ended at once by Ctrl-Break\n",
    true,
};

}  // namespace varnhold

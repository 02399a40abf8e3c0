// The help's words for Windows: the console's keys, its window and its
// break key.

#include "platform/host_texts.h"

#include "platform/shared/companion_tool_texts.h"

namespace varnhold {

const HostTexts kHostTexts = {
    "Esc or Ctrl-C stops a run, as does closing the console window; USERLOG.DBF\n"
    "then holds the records converted so far. Ctrl-Break ends a run at once.\n",
    "stopped by Esc, Ctrl-C or the closing of the console window",
    "  255    ended at once by Ctrl-Break\n",
    true,
    kNoTemplateButTheTool,
    kCompanionToolLines,
    kTemplateToolHint,
};

}  // namespace varnhold

// The help's words for a POSIX host: keys and signals.

#include "platform/host_texts.h"

#include "platform/shared/companion_tool_texts.h"

namespace varnhold {

const HostTexts kHostTexts = {
    "Esc or Ctrl-C stops a run, as do SIGINT, SIGTERM and SIGHUP; USERLOG.DBF then\n"
    "holds the records converted so far.\n",
    "stopped by Esc, Ctrl-C or a signal",
    "",
    false,
    kNoTemplateButTheTool,
    kCompanionToolLines,
    kTemplateToolHint,
};

}  // namespace varnhold

// The help's and hints' words for the web host: the page's Stop button and
// Esc, and the page's built-in template.

#include "platform/host_texts.h"

namespace varnhold {

const HostTexts kHostTexts = {
    "Esc or the page's Stop button stops a run; USERLOG.DBF then holds the records\n"
    "converted so far.\n",
    "stopped by Esc or the Stop button",
    "",
    false,
    "The page has a template built in, used when no UL_BLANK.DBF is given.\n",
    "",
    "give a UL_BLANK.DBF of exactly 3970 bytes, or none to use the page's built-in template",
};

}  // namespace varnhold

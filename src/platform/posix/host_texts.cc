// The help's words for a POSIX host: keys and signals.

#include "platform/host_texts.h"

namespace varnhold {

const HostTexts kHostTexts = {
    "Esc or Ctrl-C stops a run, as do SIGINT, SIGTERM and SIGHUP; USERLOG.DBF then\n"
    "holds the records converted so far.\n",
    "stopped by Esc, Ctrl-C or a signal",
    "",
    false,
    "No ready UL_BLANK.DBF is installed with this varnhold; varnhold-template\n"
    "writes one.\n",
    "Companion tools:\n"
    "  varnhold-template  writes UL_BLANK.DBF\n"
    "  varnhold-sample    writes a made-up USERLOG.BBS to try varnhold on\n"
    "\n",
    "make UL_BLANK.DBF here with varnhold-template",
};

}  // namespace varnhold

// The help's words for DOS: the keyboard's keys, its break key, the
// slashes of DOS's own commands, and the ready template of the zip, as the
// companion tools are not built for DOS.

#include "platform/host_texts.h"

namespace varnhold {

const HostTexts kHostTexts = {
    "Esc or Ctrl-C stops a run; USERLOG.DBF then holds the records converted so\n"
    "far. Ctrl-Break ends a run at once.\n",
    "stopped by Esc or Ctrl-C",
    "  255    ended at once by Ctrl-Break\n",
    true,
    "No ready UL_BLANK.DBF is beside this VARNHOLD.COM; the DOS zip of varnhold\n"
    "holds one.\n",
    "",
    "copy a ready UL_BLANK.DBF here (the DOS zip of varnhold holds one)",
};

}  // namespace varnhold

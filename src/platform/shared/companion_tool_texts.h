// The words of the help and hints on the template and the companion tools,
// for a host whose build has varnhold-template and varnhold-sample (POSIX,
// Windows); each such host's texts (host_texts.h) take them from here.

#ifndef VARNHOLD_PLATFORM_SHARED_COMPANION_TOOL_TEXTS_H_
#define VARNHOLD_PLATFORM_SHARED_COMPANION_TOOL_TEXTS_H_

#include <string_view>

namespace varnhold {

inline constexpr std::string_view kNoTemplateButTheTool =
    "No ready UL_BLANK.DBF is installed with this varnhold; varnhold-template\n"
    "writes one.\n";

inline constexpr std::string_view kCompanionToolLines =
    "Companion tools:\n"
    "  varnhold-template  writes UL_BLANK.DBF\n"
    "  varnhold-sample    writes a made-up USERLOG.BBS to try varnhold on\n"
    "\n";

inline constexpr std::string_view kTemplateToolHint =
    "make UL_BLANK.DBF here with varnhold-template";

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_COMPANION_TOOL_TEXTS_H_

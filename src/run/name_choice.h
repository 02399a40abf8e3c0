// The line that tells which of several files a run reads, where the names
// of more than one file match a data file's name without regard to case
// (USERLOG.BBS and userlog.bbs, on a file system that holds both).

#ifndef VARNHOLD_RUN_NAME_CHOICE_H_
#define VARNHOLD_RUN_NAME_CHOICE_H_

#include <string_view>

namespace varnhold {

// When other entries match the input name without regard to case, one line
// on standard error that names the one read and the others, for example
// "varnhold: converting USERLOG.BBS, not userlog.bbs, whose name differs
// from it only in case", with doing ("converting") as the reading; else
// nothing.
void TellWhichNameIsRead(std::string_view name, std::string_view doing);

}  // namespace varnhold

#endif  // VARNHOLD_RUN_NAME_CHOICE_H_

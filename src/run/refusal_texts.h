// What standard error says after "File access denied: NAME": why the file
// was refused and what to do about it, one row for each cause the host or
// the run can tell. The table is the one place of these texts.

#ifndef VARNHOLD_RUN_REFUSAL_TEXTS_H_
#define VARNHOLD_RUN_REFUSAL_TEXTS_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/open_result.h"

namespace varnhold {

// One row: the line is "varnhold: ", the refused file's name, before, then
// the input it reached when names_input, then after.
struct RefusalText {
  AccessRefusal why;
  std::string_view before;
  bool names_input;
  std::string_view after;
};

inline constexpr std::array<RefusalText, 11> kRefusalTexts = {{
    {AccessRefusal::kDirectory, " is a directory, not a regular file: rename it or move it away",
     false, ""},
    {AccessRefusal::kNamedPipe,
     " is a named pipe (FIFO), not a regular file: put a regular file in its place", false, ""},
    {AccessRefusal::kSocket, " is a socket, not a regular file: put a regular file in its place",
     false, ""},
    {AccessRefusal::kDevice, " is a device, not a regular file: put a regular file in its place",
     false, ""},
    {AccessRefusal::kUnreadableFile, " may not be read by this user: give read permission on it",
     false, ""},
    {AccessRefusal::kReadOnlyFile, " is read-only: make it writable, or remove it", false, ""},
    {AccessRefusal::kDirectoryNotWritable,
     " cannot be made: this directory is not writable to this user; make it writable, or run "
     "varnhold in a directory that is, with copies of USERLOG.BBS and UL_BLANK.DBF",
     false, ""},
    {AccessRefusal::kReadOnlyFileSystem,
     " is on a read-only file system or drive: copy USERLOG.BBS and UL_BLANK.DBF to a writable "
     "one and run varnhold there",
     false, ""},
    {AccessRefusal::kHeldByAnotherProgram,
     " is held open by another program: close it there, then run again", false, ""},
    {AccessRefusal::kSameFileAsAnInput, " is the same file as ", true,
     " (a link to it): writing the table would destroy that input; remove the link and run "
     "again"},
    {AccessRefusal::kStandardOutput,
     " is standard output too: the shell emptied it for the screen's text before the run "
     "began; send standard output to another file and run again",
     false, ""},
}};

// Every cause but kNone has exactly one row.
constexpr bool EachCauseHasOneRow() {
  for (std::size_t cause = 1; cause <= static_cast<std::size_t>(AccessRefusal::kStandardOutput);
       ++cause) {
    int rows = 0;
    for (const RefusalText& row : kRefusalTexts) {
      if (static_cast<std::size_t>(row.why) == cause) ++rows;
    }
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EachCauseHasOneRow());

}  // namespace varnhold

#endif  // VARNHOLD_RUN_REFUSAL_TEXTS_H_

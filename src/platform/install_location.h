// Where the files installed with the program are.

#ifndef VARNHOLD_PLATFORM_INSTALL_LOCATION_H_
#define VARNHOLD_PLATFORM_INSTALL_LOCATION_H_

#include <cstddef>

#include "text/bounded_text.h"

namespace varnhold {

// The longest path InstalledTemplatePath gives; a longer one counts as none.
// DOS names a path in at most 128 characters, and its stack is small.
#if defined(VARNHOLD_HOST_DOS)
inline constexpr std::size_t kMaxInstalledPath = 128;
#else
inline constexpr std::size_t kMaxInstalledPath = 4096;
#endif
using InstalledPath = BoundedText<kMaxInstalledPath>;

// The ready UL_BLANK.DBF installed with the running program, found relative
// to the program's own file, with links to it followed: on POSIX, for a
// program PREFIX/bin/varnhold, PREFIX/share/varnhold/UL_BLANK.DBF; on
// Windows and DOS, UL_BLANK.DBF in the program's own folder, whatever its name's
// characters. Returned as the host names it, for the console (on Windows in
// the console's output code page, the ANSI one without a console, and by its
// short 8.3 form when that code page cannot show the long one), only when it
// is a regular file; empty when there is none, when the program's own file
// cannot be found, when the path is longer than kMaxInstalledPath, or when
// it cannot be shown.
InstalledPath InstalledTemplatePath();

// The command that copies the installed template into the current
// directory, as the user's shell takes it: on POSIX "cp PATH ." with PATH
// quoted for a POSIX shell where it needs to be, on Windows
// "copy "PATH" .", on DOS "copy PATH .". Empty when InstalledTemplatePath is.
using CopyCommand = BoundedText<2 * kMaxInstalledPath + 16>;
CopyCommand InstalledTemplateCopyCommand();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_INSTALL_LOCATION_H_

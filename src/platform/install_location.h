// Where the files installed with the program are.

#ifndef VARNHOLD_PLATFORM_INSTALL_LOCATION_H_
#define VARNHOLD_PLATFORM_INSTALL_LOCATION_H_

#include <string>

namespace varnhold {

// The ready UL_BLANK.DBF installed with the running program, found relative
// to the program's own file, with links to it followed: on POSIX, for a
// program PREFIX/bin/varnhold, PREFIX/share/varnhold/UL_BLANK.DBF; on
// Windows, UL_BLANK.DBF in the program's own folder. Returned as the host
// names it, only when it is a regular file; empty when there is none or the
// program's own file cannot be found.
std::string InstalledTemplatePath();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_INSTALL_LOCATION_H_

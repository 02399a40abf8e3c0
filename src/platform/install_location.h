// Where the files installed with the program are.

#ifndef VARNHOLD_PLATFORM_INSTALL_LOCATION_H_
#define VARNHOLD_PLATFORM_INSTALL_LOCATION_H_

#include <string>

namespace varnhold {

// The ready UL_BLANK.DBF installed with the running program, found relative
// to the program's own file (share/varnhold/ beside its bin/ on POSIX, the
// program's own folder on Windows); empty when there is none.
std::string InstalledTemplatePath();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_INSTALL_LOCATION_H_

// The program's name and version, as the banner and --version show them,
// and the name its lines on standard error begin with.

#ifndef VARNHOLD_RUN_PROGRAM_VERSION_H_
#define VARNHOLD_RUN_PROGRAM_VERSION_H_

#include <string_view>

namespace varnhold {

inline constexpr std::string_view kProgramTitle = "Varnhold";
inline constexpr std::string_view kProgramVersion = "1.0";
inline constexpr std::string_view kReleaseDate = "04/09/94";
inline constexpr std::string_view kStandardErrorPrefix = "varnhold: ";

}  // namespace varnhold

#endif  // VARNHOLD_RUN_PROGRAM_VERSION_H_

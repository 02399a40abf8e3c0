// The installed template on POSIX: share/varnhold/ beside the bin/ that
// holds the running program, found through /proc/self/exe.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/install_location.h"

namespace varnhold {

std::string InstalledTemplatePath() {
  std::string program(4096, '\0');
  const ssize_t size = ::readlink("/proc/self/exe", program.data(), program.size());
  if (size <= 0 || static_cast<std::size_t>(size) >= program.size()) return {};
  program.resize(static_cast<std::size_t>(size));
  // PREFIX/bin/varnhold -> PREFIX/share/varnhold/UL_BLANK.DBF
  const std::size_t program_slash = program.rfind('/');
  if (program_slash == std::string::npos) return {};
  const std::size_t bin_slash =
      program_slash == 0 ? std::string::npos : program.rfind('/', program_slash - 1);
  if (bin_slash == std::string::npos) return {};
  const std::string prefix = program.substr(0, bin_slash);
  std::string path = prefix + "/share/varnhold/UL_BLANK.DBF";
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return path;
}

}  // namespace varnhold

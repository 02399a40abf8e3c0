// The installed template on POSIX: share/varnhold/ beside the bin/ that
// holds the running program, found through /proc/self/exe.

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/install_location.h"

namespace varnhold {

InstalledPath InstalledTemplatePath() {
  char program[kMaxInstalledPath];
  const ssize_t size = ::readlink("/proc/self/exe", program, sizeof program);
  // readlink() adds no NUL and cuts a long target silently, so a full buffer is refused as
  // possibly incomplete.
  if (size <= 0 || static_cast<std::size_t>(size) >= sizeof program) return {};
  const std::string_view program_path(program, static_cast<std::size_t>(size));
  // PREFIX/bin/varnhold -> PREFIX/share/varnhold/UL_BLANK.DBF
  const std::size_t program_slash = program_path.rfind('/');
  // With the slash at 0 there is no directory to strip, and program_slash - 1 below would wrap
  // round to npos.
  if (program_slash == std::string_view::npos || program_slash == 0) return {};
  const std::size_t bin_slash = program_path.rfind('/', program_slash - 1);
  if (bin_slash == std::string_view::npos) return {};
  constexpr std::string_view kInstalledTemplate = "/share/varnhold/UL_BLANK.DBF";
  // For /usr/bin/varnhold bin_slash is 4, and 4 + 28 gives 32 characters; for /bin/varnhold it is
  // 0 and the prefix is empty.
  if (bin_slash + kInstalledTemplate.size() >= kMaxInstalledPath) return {};
  InstalledPath path(std::string_view(program, bin_slash));
  path.Append(kInstalledTemplate);
  char host_path[kMaxInstalledPath + 1];
  const std::string_view chars = path.view();
  chars.copy(host_path, chars.size());
  host_path[chars.size()] = '\0';
  struct stat st;
  // stat() follows links, so a link to a regular file passes.
  if (::stat(host_path, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return path;
}

}  // namespace varnhold

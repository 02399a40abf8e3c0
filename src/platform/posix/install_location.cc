// The installed template on POSIX: share/varnhold/ beside the bin/ that
// holds the running program, found through /proc/self/exe.

#include "platform/install_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace varnhold {
namespace {

// Appends name as a shell word: as it is when it holds nothing a shell
// would take apart, else in single quotes.
void AppendShellWord(CopyCommand& command, std::string_view name) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+:@%";
  if (!name.empty() && name.find_first_not_of(kPlain) == std::string_view::npos) {
    command.Append(name);
    return;
  }
  command.Append('\'');
  for (const char c : name) {
    if (c == '\'') {
      command.Append("'\\''");
    } else {
      command.Append(c);
    }
  }
  command.Append('\'');
}

}  // namespace

InstalledPath InstalledTemplatePath() {
  char program[kMaxInstalledPath];
  const ssize_t size = ::readlink("/proc/self/exe", program, sizeof program);
  if (size <= 0 || static_cast<std::size_t>(size) >= sizeof program) return {};
  const std::string_view program_path(program, static_cast<std::size_t>(size));
  // PREFIX/bin/varnhold -> PREFIX/share/varnhold/UL_BLANK.DBF
  const std::size_t program_slash = program_path.rfind('/');
  if (program_slash == std::string_view::npos || program_slash == 0) return {};
  const std::size_t bin_slash = program_path.rfind('/', program_slash - 1);
  if (bin_slash == std::string_view::npos) return {};
  constexpr std::string_view kInstalledTemplate = "/share/varnhold/UL_BLANK.DBF";
  if (bin_slash + kInstalledTemplate.size() >= kMaxInstalledPath) return {};
  InstalledPath path(std::string_view(program, bin_slash));
  path.Append(kInstalledTemplate);
  char host_path[kMaxInstalledPath + 1];
  const std::string_view chars = path.view();
  std::copy_n(chars.data(), chars.size(), host_path);
  host_path[chars.size()] = '\0';
  struct stat st;
  if (::stat(host_path, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return path;
}

CopyCommand InstalledTemplateCopyCommand() {
  const InstalledPath installed = InstalledTemplatePath();
  if (installed.empty()) return {};
  CopyCommand command("cp ");
  AppendShellWord(command, installed);
  command.Append(" .");
  return command;
}

}  // namespace varnhold

// The installed template on DOS: UL_BLANK.DBF beside the running program,
// whose full path DOS puts behind the environment's strings.

#include "platform/install_location.h"

#include "platform/dos/dos_calls.h"
#include "platform/dos/program_segment.h"

namespace varnhold {

InstalledPath InstalledTemplatePath() {
  constexpr std::string_view kTemplateName = "UL_BLANK.DBF";
  char path[kMaxInstalledPath + 1];
  const std::size_t length = dos::FindProgramPath(path, sizeof(path));
  if (length == 0 || length >= kMaxInstalledPath) return {};
  const std::string_view program(path, length);
  const std::size_t folder_end = program.find_last_of("\\/:");
  const std::size_t name_start = folder_end == std::string_view::npos ? 0 : folder_end + 1;
  if (name_start + kTemplateName.size() > kMaxInstalledPath) return {};
  kTemplateName.copy(path + name_start, kTemplateName.size());
  path[name_start + kTemplateName.size()] = '\0';
  const auto attributes = dos::DosGetAttributes(path);
  if (!attributes.ok() || (attributes.value & dos::kAttributeDirectory) != 0) return {};
  return InstalledPath(std::string_view(path, name_start + kTemplateName.size()));
}

// DOS's names hold no blank: the path needs no quotes.
CopyCommand InstalledTemplateCopyCommand() {
  const InstalledPath installed = InstalledTemplatePath();
  if (installed.empty()) return {};
  CopyCommand command("copy ");
  command.Append(installed);
  command.Append(" .");
  return command;
}

}  // namespace varnhold

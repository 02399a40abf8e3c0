// The web host installs nothing beside the program: the page has its
// template built in, and gives it to each run itself.

#include "platform/install_location.h"

namespace varnhold {

InstalledPath InstalledTemplatePath() { return {}; }

CopyCommand InstalledTemplateCopyCommand() { return {}; }

}  // namespace varnhold

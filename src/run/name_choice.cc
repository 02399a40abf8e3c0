// TellWhichNameIsRead.

#include "run/name_choice.h"

#include <cstdint>

#include "platform/file_names.h"
#include "platform/host_facts.h"
#include "platform/standard_error.h"
#include "run/program_version.h"
#include "text/bounded_text.h"
#include "text/text_format.h"

namespace varnhold {

// Returns without any lookup where the host's names do not differ in case. One variant is named
// and the rest are only counted, which bounds the line's length.
void TellWhichNameIsRead(std::string_view name, std::string_view doing) {
  if (!kHostFacts.names_differ_in_case) return;
  const OtherCaseVariants others = OtherCaseVariantsOf(name);
  if (others.count == 0) return;
  // Sized for two names: the one read and the first variant.
  BoundedText<2 * HostName::kCapacity + 128> line(kStandardErrorPrefix);
  line.Append(doing);
  line.Append(' ');
  line.Append(ResolveName(name));
  line.Append(", not ");
  line.Append(others.first);
  if (others.count == 1) {
    line.Append(", whose name differs from it only in case");
  } else {
    line.Append(" and ");
    // The first variant is already named, so 2 variants give "and 1 other" and 3 give "and 2
    // others".
    line.Append(NumberText(static_cast<std::int64_t>(others.count - 1)));
    line.Append(others.count == 2 ? " other" : " others");
    line.Append(", whose names differ from it only in case");
  }
  StandardErrorWriteLine(line);
}

}  // namespace varnhold

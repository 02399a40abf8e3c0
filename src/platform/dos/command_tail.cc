// Splitting the command tail in place of a C library's start-up code.

#include "platform/dos/command_tail.h"

namespace varnhold::dos {

std::size_t SplitCommandTail(std::string_view tail, char* text, char** args, std::size_t max_args) {
  std::size_t count = 0;
  bool inside = false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i];
    const bool blank = c == ' ' || c == '\t';
    text[i] = blank ? '\0' : c;
    if (!blank && !inside && count < max_args) args[count++] = text + i;
    inside = !blank;
  }
  text[tail.size()] = '\0';
  args[count] = nullptr;
  return count;
}

}  // namespace varnhold::dos

// The command tail split into arguments, as main takes them. DOS hands a
// program the text after its name as one line; arguments are the runs of
// characters between blanks and tabs (DOS has no quoting).

#ifndef VARNHOLD_PLATFORM_DOS_COMMAND_TAIL_H_
#define VARNHOLD_PLATFORM_DOS_COMMAND_TAIL_H_

#include <cstddef>
#include <string_view>

namespace varnhold::dos {

// The most arguments a command tail of 127 characters can hold, argv[0]
// not counted.
inline constexpr std::size_t kMaxTailArguments = 64;

// Copies tail into text with a NUL after each argument, and points args[0]
// to args[count - 1] at them; args[count] is null. Returns count: the
// number of arguments, at most max_args. REQUIRES: text holds tail.size()
// + 1 characters, args holds max_args + 1 pointers.
std::size_t SplitCommandTail(std::string_view tail, char* text, char** args, std::size_t max_args);

}  // namespace varnhold::dos

#endif  // VARNHOLD_PLATFORM_DOS_COMMAND_TAIL_H_

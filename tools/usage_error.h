// The companion tools' usage error: one line on standard error that names
// the option or the value at fault, and varnhold's own exit code for it.

#ifndef VARNHOLD_TOOLS_USAGE_ERROR_H_
#define VARNHOLD_TOOLS_USAGE_ERROR_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace varnhold::tools {

// The exit code of a usage error, as varnhold's.
inline constexpr int kExitUsage = 64;

// The longest part of an argument that a usage error shows.
inline constexpr std::size_t kMaxShownArgument = 200;

// An argument as a usage error shows it: its control characters as '?', so
// that it can neither end the line early nor send the terminal a sequence,
// and cut after kMaxShownArgument bytes with "...".
inline std::string ShownArgument(std::string_view argument) {
  std::string shown;
  for (const char c : argument.substr(0, kMaxShownArgument)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (argument.size() > kMaxShownArgument) shown += "...";
  return shown;
}

// Writes "PROGRAM: WHAT" as one line to standard error and returns
// kExitUsage, for main to return.
inline int UsageError(const char* program, std::string_view what) {
  std::fprintf(stderr, "%s: %.*s\n", program, static_cast<int>(what.size()), what.data());
  return kExitUsage;
}

}  // namespace varnhold::tools

#endif  // VARNHOLD_TOOLS_USAGE_ERROR_H_

// Telling one key from the next in a terminal's input.

#include "platform/shared/terminal_keys.h"

#include "platform/console.h"

namespace varnhold {
namespace {

constexpr bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Control sequence bytes: parameters and intermediates, then one final byte.
constexpr bool IsSequenceMiddle(unsigned char c) { return c >= 0x20 && c <= 0x3F; }
constexpr bool IsSequenceFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

std::size_t TerminalKeyLength(std::string_view input) {
  if (input.empty()) return 0;
  if (input[0] != kKeyEscape) return 1;
  if (input.size() == 1) return 0;  // Esc alone so far
  const auto second = static_cast<unsigned char>(input[1]);
  if (IsControl(second)) return 1;  // Esc, then a key of its own
  if (second == '[') {
    for (std::size_t i = 2; i < input.size(); ++i) {
      const auto c = static_cast<unsigned char>(input[i]);
      if (IsSequenceFinal(c)) return i + 1;
      // A byte that cannot be part of the sequence ends it, unfinished.
      if (!IsSequenceMiddle(c)) return i;
    }
    return 0;
  }
  if (second == 'O') {
    if (input.size() < 3) return 0;
    return IsSequenceFinal(static_cast<unsigned char>(input[2])) ? 3 : 2;  // else Alt and "O"
  }
  return 2;
}

}  // namespace varnhold

// The keys of a terminal as their bytes arrive. A terminal sends most keys
// as one byte, but the cursor, editing and function keys, and letters typed
// with Alt, as an escape sequence: Esc (27) and the bytes after it. The
// program sees each such key as one key code, 0, as a console reports a key
// that has no character of its own, so that only Esc itself reads as 27.

#ifndef VARNHOLD_PLATFORM_SHARED_TERMINAL_KEYS_H_
#define VARNHOLD_PLATFORM_SHARED_TERMINAL_KEYS_H_

#include <cstddef>
#include <string_view>

namespace varnhold {

// The key code of an escape sequence.
inline constexpr char kKeySequence = 0;

// The number of bytes at the front of input that make its first key, or 0
// when they do not end a key yet: input is empty, or it ends inside an
// escape sequence (a lone Esc included: a sequence may follow it). The
// sequences: Esc "[" with parameter and intermediate bytes (0x20 to 0x3F)
// up to a final byte (0x40 to 0x7E); Esc "O" and one final byte; Esc and
// one other character (Alt and that character). Esc before a control character or
// another Esc is a key of its own.
std::size_t TerminalKeyLength(std::string_view input);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_TERMINAL_KEYS_H_

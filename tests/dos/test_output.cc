// Standard output of the test programs, through DOS's write call.

#include "test_output.h"

#include "platform/dos/dos_calls.h"

namespace varnhold::dos::testing {
namespace {

// Fills text from the last digit back, so leading zeros stay: 0x2B with 4 digits gives "002B".
// digits must be 1 to 16, the size of text; higher bits of value beyond them are dropped.
void PrintHex(std::uint64_t value, int digits) {
  char text[16];
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  }
  Print({text, static_cast<std::size_t>(digits)});
}

}  // namespace

void Print(std::string_view text) {
  // The length goes to DOS as 16 bits, so a text must stay below 65536 bytes; it needs no NUL at
  // its end.
  DosWrite(kStandardOutput, text.data(), static_cast<std::uint16_t>(text.size()));
}

void PrintLine(std::string_view text) {
  Print(text);
  Print("\r\n");
}

void PrintNumber(std::int32_t value) {
  char text[12];
  int n = sizeof(text);
  // Negated as unsigned, since -2147483648 has no positive std::int32_t; its 10 digits and the
  // sign take 11 of the 12 bytes.
  auto magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The test comes last so that 0 still gives one digit.
  do {
    text[--n] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[--n] = '-';
  Print({text + n, sizeof(text) - static_cast<std::size_t>(n)});
}

void PrintHexWord(std::uint16_t value) { PrintHex(value, 4); }

void PrintValue(std::string_view label, std::int32_t value) {
  Print(label);
  Print(": ");
  PrintNumber(value);
  PrintLine();
}

void PrintText(std::string_view label, std::string_view text) {
  Print(label);
  Print(": [");
  Print(text);
  PrintLine("]");
}

void Expect(std::string_view label, std::uint64_t got, std::uint64_t expected) {
  Print(label);
  if (got == expected) {
    PrintLine(": ok");
    return;
  }
  Print(": got 0x");
  PrintHex(got, 16);
  Print(" expected 0x");
  PrintHex(expected, 16);
  PrintLine();
}

}  // namespace varnhold::dos::testing

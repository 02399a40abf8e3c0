// What the DOS test programs print on standard output, with DOS's CR LF:
// texts, numbers and checks of values against the expected ones.

#ifndef VARNHOLD_TESTS_DOS_TEST_OUTPUT_H_
#define VARNHOLD_TESTS_DOS_TEST_OUTPUT_H_

#include <cstdint>
#include <string_view>

namespace varnhold::dos::testing {

void Print(std::string_view text);
void PrintLine(std::string_view text = {});
// Decimal, a minus sign first for a negative value.
void PrintNumber(std::int32_t value);
// Four hexadecimal digits.
void PrintHexWord(std::uint16_t value);
// "label: value" and a line end.
void PrintValue(std::string_view label, std::int32_t value);
void PrintText(std::string_view label, std::string_view text);

// "label: ok" when got is expected, else "label: got 0x... expected 0x...",
// hexadecimal made with shifts alone (the divisions may be what is tested).
void Expect(std::string_view label, std::uint64_t got, std::uint64_t expected);

}  // namespace varnhold::dos::testing

#endif  // VARNHOLD_TESTS_DOS_TEST_OUTPUT_H_

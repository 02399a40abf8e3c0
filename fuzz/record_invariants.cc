// The invariants of a decoded user and of an encoded record.

#include "record_invariants.h"

#include <cstdio>
#include <cstdlib>

#include "table/column_layout.h"
#include "table/output_record.h"

namespace varnhold::fuzz {
namespace {

// Checks the two results of converting a record: CheckDecodedUser looks at the decoded fields and
// CheckOutputRecord at the encoded bytes, column by column. Both return an empty string when every
// rule holds and otherwise describe the first broken one, which the caller can pass to Fail to
// stop the process. The small text tests at the top are shared where both stages keep the same
// form, as for dates.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text, so a caller that needs at least one digit has to test for that itself.
bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Tests the form, not the calendar: 19991399 passes, 20000101 does not.
bool IsDateText(std::string_view text) {
  return text.size() == 8 && text.substr(0, 2) == "19" && AllDigits(text);
}

bool IsFlagText(std::string_view text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    if (c != 'X' && c != '.') return false;
  }
  return true;
}

// Blanks, then an optional minus, then one digit or more, filling the column.
bool IsRightAlignedNumber(std::string_view text) {
  // For "  -12" i stops at 2, the minus moves it to 3 and "12" is left. A column of blanks or a
  // lone "-" leaves nothing and fails, and so does "12 ", because the trailing blank is not a
  // digit.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') ++i;
  const std::string_view digits = text.substr(i);
  return !digits.empty() && AllDigits(digits);
}

}  // namespace

std::string CheckDecodedUser(const DecodedUserFields& u) {
  struct Run {
    const char* name;
    std::string_view text;
    std::size_t limit;
  };
  // Each limit is the greatest length allowed, so a text of exactly 30 characters still passes.
  const Run runs[] = {
      {"Text0First", u.Text0First, 30}, {"Text0Second", u.Text0Second, 30},
      {"Text256[0]", u.Text256[0], 30}, {"Text256[1]", u.Text256[1], 30},
      {"Text256[2]", u.Text256[2], 30}, {"Text256[3]", u.Text256[3], 30},
      {"Text256[4]", u.Text256[4], 30}, {"Text256[5]", u.Text256[5], 30},
      {"Text256[6]", u.Text256[6], 30}, {"Text50", u.Text50, 8},
      {"Text170", u.Text170, 64},
  };
  for (const Run& run : runs) {
    if (run.text.size() > run.limit) return std::string(run.name) + " is too long";
    // The search covers the text's whole counted length, so a NUL in the middle is found as well
    // as one at the end.
    if (run.text.find('\0') != std::string_view::npos)
      return std::string(run.name) + " holds a NUL";
  }
  // These fields hold one value twice, so the decoder must have filled both alike.
  if (u.Text0FirstCopy.view() != u.Text0First.view())
    return "Text0FirstCopy differs from Text0First";
  if (u.Word67Again != u.Word67) return "Word67Again differs from Word67";
  for (const FlagString* flags : {&u.Flags59, &u.Flags60, &u.Flags128, &u.Flags129}) {
    if (!IsFlagText(*flags)) return "a flag text is not X and .";
  }
  for (const Stamp& stamp : u.Stamps) {
    if (!IsDateText(stamp.StampDate)) return "a stamp date is not 19 and six digits";
    if (!AllDigits(stamp.StampTime.view())) return "a stamp time is not four digits";
  }
  if (!IsDateText(u.Date243) || !IsDateText(u.Date440)) return "a date is not 19 and six digits";
  // The flags are whole bytes, so a bit that was masked but not shifted down would show up here as
  // 2, 4 or more.
  const std::uint8_t flags[] = {
      u.Bit62_0, u.Bit62_1, u.Bit62_2, u.Bit62_7,  u.Bit72_0,  u.Bit72_1,  u.Bit72_2,  u.Bit72_3,
      u.Bit72_4, u.Bit72_5, u.Bit72_6, u.Bit238_7, u.Bit242_4, u.Bit242_7, u.Bit246_0, u.Bit246_1};
  for (std::uint8_t flag : flags) {
    if (flag > 1) return "a flag is not 0 or 1";
  }
  if (u.Bits242_01 > 3 || u.Bits242_56 > 3) return "a 2-bit number is above 3";
  return {};
}

std::string CheckOutputRecord(std::string_view record) {
  // This comes first because the column offsets below count on a full record: substr throws when
  // an offset lies past the end.
  if (record.size() != kRecordLength) return "the record is not 836 bytes";
  if (record[0] != ' ') return "byte 0 is not blank";
  for (const Column& column : kColumns) {
    const std::string_view text =
        record.substr(static_cast<std::size_t>(column.offset), column.width);
    const std::string where = std::string(" in column ") + std::string(column.name);
    switch (column.type) {
      case 'N':
        if (!IsRightAlignedNumber(text)) return "not a right-aligned number" + where;
        break;
      case 'L':
        // Comparing the whole text also requires the column to be one character wide.
        if (text != "T" && text != "F") return "not T or F" + where;
        break;
      case 'D':
        if (!IsDateText(text)) return "not 19 and six digits" + where;
        break;
      // Columns of other types are accepted with any content.
      default:
        break;
    }
  }
  return {};
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  // Aborting, unlike a normal exit, raises a signal that the fuzzing engine reports as a crash,
  // keeping the input that caused it.
  std::abort();
}

}  // namespace varnhold::fuzz

// The CSV rows of the table's records, column by column from kColumns.

#include "table/csv_rows.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace varnhold {
namespace {

constexpr std::string_view kRowEnd = "\r\n";
constexpr std::string_view kNeverSetDate = "19000000";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

constexpr int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Eight digits YYYYMMDD that name a day that exists.
constexpr bool IsCalendarDate(std::string_view text) {
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
  const int year = Number(text.substr(0, 4));
  const int month = Number(text.substr(4, 2));
  const int day = Number(text.substr(6, 2));
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
}

// Copies text to the front of out: a loop, as the values are short (in
// WebAssembly a call of memcpy costs more than such a copy).
std::size_t Put(std::string_view text, std::span<char> out) {
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i];
  return text.size();
}

constexpr bool IsBlank(char c) { return c == ' '; }
constexpr bool IsBlankOrNul(char c) { return c == ' ' || c == '\0'; }
constexpr bool IsBlankOrZero(char c) { return c == ' ' || c == '0'; }

// text without the characters at either end for which strip holds.
template <typename Strip>
constexpr std::string_view Trimmed(std::string_view text, Strip strip) {
  while (!text.empty() && strip(text.front())) text.remove_prefix(1);
  while (!text.empty() && strip(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t TextValue(std::string_view raw, std::span<char> out) {
  while (!raw.empty() && IsBlankOrNul(raw.back())) raw.remove_suffix(1);
  std::size_t size = 0;
  for (const char c : raw) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out[size++] = c;
    } else {
      size += Utf8OfCodePage437(byte, out.subspan(size));
    }
  }
  return size;
}

std::size_t DateValue(std::string_view raw, std::span<char> out) {
  if (raw == kNeverSetDate || Trimmed(raw, IsBlankOrZero).empty()) return 0;
  if (!IsCalendarDate(raw)) return Put(Trimmed(raw, IsBlank), out);
  std::size_t size = Put(raw.substr(0, 4), out);
  out[size++] = '-';
  size += Put(raw.substr(4, 2), out.subspan(size));
  out[size++] = '-';
  return size + Put(raw.substr(6, 2), out.subspan(size));
}

std::size_t FlagValue(char raw, std::span<char> out) {
  if (std::string_view("TtYy").find(raw) != std::string_view::npos) return Put("T", out);
  if (std::string_view("FfNn").find(raw) != std::string_view::npos) return Put("F", out);
  return 0;
}

// A field must be quoted when it holds one of these (bytes below 0x80,
// which no byte of a character of two or three bytes in UTF-8 is).
constexpr bool NeedsQuotes(std::string_view value) {
  for (const char c : value) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

// value into out as a quoted field, its double quotes doubled.
std::size_t PutQuoted(std::string_view value, std::span<char> out) {
  std::size_t size = 0;
  out[size++] = '"';
  for (const char c : value) {
    if (c == '"') out[size++] = '"';
    out[size++] = c;
  }
  out[size++] = '"';
  return size;
}

}  // namespace

std::size_t CsvValue(const Column& column, RecordView record, std::span<char> out) {
  const std::string_view raw(record.data() + column.offset, column.width);
  switch (column.type) {
    case 'C':
      return TextValue(raw, out);
    case 'D':
      return DateValue(raw, out);
    case 'L':
      return FlagValue(raw[0], out);
    default:
      return Put(Trimmed(raw, IsBlank), out);
  }
}

std::size_t CsvHeaderRow(std::span<char> out) {
  std::size_t size = 0;
  for (const Column& column : kColumns) {
    if (size > 0) out[size++] = ',';
    size += Put(column.name, out.subspan(size));
  }
  return size + Put(kRowEnd, out.subspan(size));
}

std::size_t CsvRecordRow(RecordView record, std::span<char> out) {
  std::size_t size = 0;
  for (const Column& column : kColumns) {
    if (&column != &kColumns.front()) out[size++] = ',';
    // The value where it goes; quoted after all when it must be.
    const std::size_t length = CsvValue(column, record, out.subspan(size));
    const std::string_view value(out.data() + size, length);
    if (!NeedsQuotes(value)) {
      size += length;
      continue;
    }
    char copy[kMaxCsvValue];
    value.copy(copy, length);
    size += PutQuoted(std::string_view(copy, length), out.subspan(size));
  }
  return size + Put(kRowEnd, out.subspan(size));
}

}  // namespace varnhold

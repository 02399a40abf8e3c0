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

std::size_t Put(std::string_view text, std::span<char> out) {
  std::copy(text.begin(), text.end(), out.begin());
  return text.size();
}

std::string_view Trimmed(std::string_view text, std::string_view strip) {
  const std::size_t first = text.find_first_not_of(strip);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(strip) - first + 1);
}

std::size_t TextValue(std::string_view raw, std::span<char> out) {
  const std::size_t end = raw.find_last_not_of(std::string_view(" \0", 2));
  std::size_t size = 0;
  if (end == std::string_view::npos) return 0;
  for (const char c : raw.substr(0, end + 1))
    size += Utf8OfCodePage437(static_cast<std::uint8_t>(c), out.subspan(size));
  return size;
}

std::size_t DateValue(std::string_view raw, std::span<char> out) {
  if (raw == kNeverSetDate || Trimmed(raw, " 0").empty()) return 0;
  if (!IsCalendarDate(raw)) return Put(Trimmed(raw, " "), out);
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

// value into out as a CSV field: quoted where it must be.
std::size_t PutField(std::string_view value, std::span<char> out) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return Put(value, out);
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
      return Put(Trimmed(raw, " "), out);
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
  char value[kMaxCsvValue];
  std::size_t size = 0;
  for (const Column& column : kColumns) {
    if (&column != &kColumns.front()) out[size++] = ',';
    const std::size_t length = CsvValue(column, record, value);
    size += PutField(std::string_view(value, length), out.subspan(size));
  }
  return size + Put(kRowEnd, out.subspan(size));
}

}  // namespace varnhold

// The page's calls into the program (build/web/varnhold.html): a
// conversion over the web host, the built-in template, and the table's
// records as the CSV rows of its download and its preview. The records and
// the rows pass through buffers of a fixed size, a chunk at a time, so that
// what the program's memory holds does not grow with the table.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/process.h"
#include "run/conversion_driver.h"
#include "table/column_layout.h"
#include "table/csv_rows.h"
#include "table/output_record.h"
#include "table/template_image.h"
#include "text/text_format.h"

namespace varnhold {
namespace {

// The records of one chunk, as the table holds them, and the text made of
// them: for every record, a CSV row of at most kMaxCsvRow bytes.
inline constexpr std::size_t kChunkRecords = 256;
std::array<char, kChunkRecords * kRecordLength> chunk_records;
std::array<char, kChunkRecords * kMaxCsvRow> chunk_text;

// What the page filters the preview by: a part of the users' names.
inline constexpr std::size_t kMaxQuery = 255;
std::array<char, kMaxQuery> query;

TemplateBytes built_in_template;

// The user's name, as the preview's filter looks for it: the first text of
// bytes 0-49.
constexpr const Column& NameColumn() {
  for (const Column& column : kColumns) {
    if (column.name == "TEXT0") return column;
  }
  return kColumns[0];
}
static_assert(NameColumn().name == "TEXT0");

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char a, char b) { return AsciiLower(a) == AsciiLower(b); }) != text.end();
}

RecordView RecordOfChunk(std::size_t k) {
  return RecordView(chunk_records.data() + k * kRecordLength, kRecordLength);
}

int AsInt(std::size_t size) { return static_cast<int>(size); }

std::size_t Records(int count) {
  return std::min(static_cast<std::size_t>(std::max(count, 0)), kChunkRecords);
}

}  // namespace
}  // namespace varnhold

using varnhold::kChunkRecords;

extern "C" {

// One conversion in the current directory of the page's files. It never
// returns: its end hands the exit code to the page (platform/web).
[[noreturn]] void varnhold_page_convert() {
  varnhold::StartPlatform();
  varnhold::RunConversion();
}

// The 3970 bytes that varnhold-template writes by default on that day.
const std::uint8_t* varnhold_page_template(int year, int month, int day) {
  varnhold::built_in_template =
      varnhold::BuildTemplateImage({year, month, day}, varnhold::DateColumnType::kDate);
  return varnhold::built_in_template.data();
}

// The chunk's buffers: the page puts up to varnhold_page_chunk_records()
// records into varnhold_page_records(), and reads what the calls below
// write from varnhold_page_text().
char* varnhold_page_records() { return varnhold::chunk_records.data(); }
int varnhold_page_chunk_records() { return static_cast<int>(kChunkRecords); }
const char* varnhold_page_text() { return varnhold::chunk_text.data(); }
char* varnhold_page_query() { return varnhold::query.data(); }
int varnhold_page_max_query() { return static_cast<int>(varnhold::kMaxQuery); }

// The columns, one line each: name, type and width, as "TEXT0,C,30\n".
int varnhold_page_columns() {
  std::size_t size = 0;
  const std::span<char> out(varnhold::chunk_text);
  for (const varnhold::Column& column : varnhold::kColumns) {
    const std::string_view name = column.name;
    size += name.copy(out.data() + size, name.size());
    out[size++] = ',';
    out[size++] = column.type;
    out[size++] = ',';
    const auto width = varnhold::NumberText(column.width);
    size += width.view().copy(out.data() + size, width.size());
    out[size++] = '\n';
  }
  return varnhold::AsInt(size);
}

// The CSV's header row; its size.
int varnhold_page_csv_header() {
  return varnhold::AsInt(varnhold::CsvHeaderRow(varnhold::chunk_text));
}

// The CSV rows of the first count records of the chunk, one after the
// other; their size.
int varnhold_page_csv_rows(int count) {
  std::size_t size = 0;
  for (std::size_t k = 0; k < varnhold::Records(count); ++k)
    size += varnhold::CsvRecordRow(varnhold::RecordOfChunk(k),
                                   std::span(varnhold::chunk_text).subspan(size));
  return varnhold::AsInt(size);
}

// For each of the first count records of the chunk, one byte of the text
// buffer: 1 when its user's name holds the query's query_size bytes (UTF-8,
// ASCII letters in either case), else 0. Their number of 1s.
int varnhold_page_name_matches(int count, int query_size) {
  const std::string_view part(
      varnhold::query.data(),
      std::min(static_cast<std::size_t>(std::max(query_size, 0)), varnhold::kMaxQuery));
  char name[varnhold::kMaxCsvValue];
  int matches = 0;
  for (std::size_t k = 0; k < varnhold::Records(count); ++k) {
    const std::size_t size =
        varnhold::CsvValue(varnhold::NameColumn(), varnhold::RecordOfChunk(k), name);
    const bool match = varnhold::ContainsIgnoringAsciiCase(std::string_view(name, size), part);
    varnhold::chunk_text[k] = match ? 1 : 0;
    matches += match ? 1 : 0;
  }
  return matches;
}

}  // extern "C"

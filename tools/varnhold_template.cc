// varnhold-template: writes the template UL_BLANK.DBF that varnhold takes
// its table header from, or lists the table's columns.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <variant>

#include "answers.h"
#include "output_path.h"
#include "platform/process.h"
#include "standard_output.h"
#include "table/column_layout.h"
#include "table/template_image.h"
#include "usage_error.h"

namespace {

// Either writes a template file or prints the column table, as the arguments choose. For the file,
// main settles the last-update date, has the whole image built in memory from that date and the
// date column type, and writes it in one go. For the listing, it walks varnhold's own column
// table, wording each column's source and rule, and flushes standard output at the end to learn
// whether the text arrived. The two paths share only the argument loop.
constexpr std::string_view kUsage =
    "Usage: varnhold-template [--dates-as-text] [PATH | --output PATH]\n"
    "       varnhold-template --columns\n"
    "       varnhold-template --help | --version\n"
    "\n"
    "Writes PATH (default UL_BLANK.DBF in the current directory): the empty\n"
    "dBASE III table of 3970 bytes whose 123 columns varnhold fills. An\n"
    "existing one is replaced.\n"
    "\n"
    "  --dates-as-text  type the 12 date columns C (width 8) instead of D, for\n"
    "                   readers that reject or alter dates that are not\n"
    "                   calendar dates; the converted bytes are the same\n"
    "  --output PATH    the file to write, as PATH alone names it\n"
    "  --columns        print the column table (Markdown) and write nothing\n"
    "  -h, --help       print this text\n"
    "  -V, --version    print the name and version\n"
    "\n"
    "The last-update date in the header is today's (UTC), or that of\n"
    "SOURCE_DATE_EPOCH when it is set: whole seconds since 1970, up to the\n"
    "end of 2155.\n"
    "\n"
    "Exit codes: 0 written, 1 not written (standard error says why), 64 a\n"
    "usage error (standard error names the option or the value at fault).\n";

// The header holds years 1900 to 2155 (year - 1900 in a byte); a time
// since 1970 can only reach the later end of that.
constexpr int kLastHeaderYear = 2155;

// Today's date (UTC), or that of SOURCE_DATE_EPOCH: whole seconds since
// 1970, digits only. False when SOURCE_DATE_EPOCH is not such a number or
// gives a year the header cannot hold.
bool UpdateDateToUse(varnhold::UpdateDate& date) {
  std::time_t when = std::time(nullptr);
  // An empty SOURCE_DATE_EPOCH counts as unset and leaves the current time in use.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    const std::string_view digits = epoch;
    // Eighteen digits reach at most 10^18 - 1, which fits a signed 64-bit number, so strtoll below
    // cannot overflow and errno needs no look. The digit test also keeps out signs and blanks,
    // which strtoll would accept.
    if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    when = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
  }
  std::tm parts{};
  // The null test matters for large values: a year that does not fit an int makes gmtime_r fail.
  // The last second accepted is 5869583999; 5869584000 is the start of 2156 and is refused.
  if (gmtime_r(&when, &parts) == nullptr || parts.tm_year + 1900 > kLastHeaderYear) return false;
  // The tm fields count years from 1900 and months from 0: for SOURCE_DATE_EPOCH=0 they are 70, 0
  // and 1, which gives 1970, 1, 1. On false, date is left as it was.
  date = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  return true;
}

constexpr const char* kProgram = "varnhold-template";

int UsageError(std::string_view what) { return varnhold::tools::UsageError(kProgram, what); }

// Whatever is neither text nor number is worded as a flag, so a further kind of rule would need
// its own test before the last line.
const char* RuleName(const varnhold::ColumnRule& rule) {
  if (std::holds_alternative<varnhold::TextRule>(rule)) return "text, left-aligned";
  if (std::holds_alternative<varnhold::NumberRule>(rule)) return "number, right-aligned";
  return "flag, T or F";
}

// Prints the source as the listing words it: "byte 62, bit 0", "bytes 0-49,
// text 1 (again)", "bytes 74-76: month, day, year", "bytes 124-127, 159-161, 241".
void PrintSource(const varnhold::ColumnSource& source) {
  using varnhold::SourceReading;
  const bool one_byte = source.run_count == 1 && source.runs[0].first == source.runs[0].last;
  std::fputs(one_byte ? "byte " : "bytes ", stdout);
  for (std::size_t i = 0; i < source.run_count; ++i) {
    if (i > 0) std::fputs(", ", stdout);
    std::printf("%d", source.runs[i].first);
    if (source.runs[i].last != source.runs[i].first) std::printf("-%d", source.runs[i].last);
  }
  switch (source.reading) {
    case SourceReading::kAsStored:
      break;
    case SourceReading::kText:
      std::printf(", text %d", source.text);
      break;
    // Worded from the high bit down, unlike kBits: with bits 0 and 7 this prints "bits 7 to 0",
    // while kBits prints "bits 0-7".
    case SourceReading::kFlagText:
      std::printf(", bits %d to %d", source.high_bit, source.low_bit);
      break;
    case SourceReading::kBits:
      if (source.low_bit == source.high_bit) {
        std::printf(", bit %d", source.low_bit);
      } else {
        std::printf(", bits %d-%d", source.low_bit, source.high_bit);
      }
      break;
    case SourceReading::kDate:
      std::fputs(": month, day, year", stdout);
      break;
    case SourceReading::kTime:
      std::fputs(": hour, minute", stdout);
      break;
    case SourceReading::kRaisedAboveNine:
      std::fputs(", plus 1 when above 9", stdout);
      break;
  }
  if (source.again) std::fputs(" (again)", stdout);
}

void PrintColumns() {
  std::printf("| # | Name | Type | Width | Offset | User log bytes | Rule |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  int number = 1;
  for (const varnhold::Column& column : varnhold::kColumns) {
    // A string_view need not end in NUL, so the name is printed by length, which printf wants as
    // an int. The row stays open for PrintSource, which goes on in the same stream.
    std::printf("| %d | %.*s | %c | %d | %d | ", number++, static_cast<int>(column.name.size()),
                column.name.data(), column.type, column.width, column.offset);
    PrintSource(column.source);
    std::printf(" | %s |\n", RuleName(column.rule));
  }
}

}  // namespace

int main(int argc, char** argv) {
  varnhold::LetWritesToClosedPipesFail();
  varnhold::tools::AnswerRequest answer;
  varnhold::tools::OutputPath output("UL_BLANK.DBF");
  auto dates = varnhold::DateColumnType::kDate;
  bool columns = false;
  // Every argument is looked at before anything is done, so that a bad one
  // is refused wherever it stands.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string error;
    if (answer.Take(arg)) continue;
    if (output.Take(argc, argv, i, error)) {
      if (!error.empty()) return UsageError(error);
    } else if (arg == "--columns") {
      columns = true;
    } else if (arg == "--dates-as-text") {
      dates = varnhold::DateColumnType::kText;
    } else {
      return UsageError("unknown option " + varnhold::tools::ShownArgument(arg));
    }
  }
  if (answer.asked()) return answer.Give(kProgram, argc - 1, kUsage);
  if (columns) {
    // Counts the arguments rather than checking which ones were given, so a path, --dates-as-text
    // or a second --columns is refused alike.
    if (argc != 2) return UsageError("--columns writes nothing and takes nothing else");
    PrintColumns();
    // The prints above do not check their results; a failed one is caught here and becomes exit
    // code 1.
    return varnhold::tools::FinishStandardOutput(kProgram);
  }

  varnhold::UpdateDate update{};
  // Asked only when a file is to be written, so --columns works even with a bad SOURCE_DATE_EPOCH,
  // and asked before fopen, so a refusal leaves an existing file untouched.
  if (!UpdateDateToUse(update)) {
    return UsageError(
        "SOURCE_DATE_EPOCH must be whole seconds since 1970, digits only, up to the end of 2155");
  }
  const varnhold::TemplateBytes bytes = varnhold::BuildTemplateImage(update, dates);
  const char* path = output.path().c_str();
  std::FILE* out = std::fopen(path, "wb");
  // The order matters: each step runs only if the one before it succeeded, so errno is that of the
  // step that failed. The image may sit in the stream's buffer until fclose, whose result
  // therefore counts as part of the write.
  if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path, std::strerror(errno));
    return 1;
  }
  return 0;
}

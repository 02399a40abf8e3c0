// varnhold-template: writes the template UL_BLANK.DBF that varnhold takes
// its table header from, or lists the table's columns.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "table/column_layout.h"
#include "table/template_image.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: varnhold-template [--dates-as-text] [PATH]\n"
    "       varnhold-template --columns\n"
    "\n"
    "Writes PATH (default UL_BLANK.DBF in the current directory): the empty\n"
    "dBASE III table of 3970 bytes whose 123 columns varnhold fills.\n"
    "\n"
    "  --dates-as-text  type the 12 date columns C (width 8) instead of D, for\n"
    "                   readers that reject or alter dates that are not\n"
    "                   calendar dates; the converted bytes are the same\n"
    "  --columns        print the column table (Markdown) and write nothing\n"
    "  --help           print this text\n"
    "\n"
    "The last-update date in the header is today's (UTC), or that of\n"
    "SOURCE_DATE_EPOCH when it is set.\n";

varnhold::UpdateDate Today() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
  }
  std::tm parts{};
  gmtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

const char* RuleName(varnhold::ColumnRule rule) {
  switch (rule) {
    case varnhold::ColumnRule::kText:
      return "text, left-aligned";
    case varnhold::ColumnRule::kNumber:
      return "number, right-aligned";
    case varnhold::ColumnRule::kFlag:
      return "flag, T or F";
  }
  return "";
}

void PrintColumns() {
  std::printf("| # | Name | Type | Width | Offset | User log bytes | Rule |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  int number = 1;
  for (const varnhold::Column& column : varnhold::kColumns) {
    std::printf("| %d | %.*s | %c | %d | %d | %.*s | %s |\n", number++,
                static_cast<int>(column.name.size()), column.name.data(), column.type, column.width,
                column.offset, static_cast<int>(column.source.size()), column.source.data(),
                RuleName(column.rule));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "UL_BLANK.DBF";
  auto dates = varnhold::DateColumnType::kDate;
  bool path_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
    if (arg == "--columns") {
      PrintColumns();
      return 0;
    }
    if (arg == "--dates-as-text") {
      dates = varnhold::DateColumnType::kText;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "varnhold-template: unknown option %s\n\n%s", argv[i], kUsage.data());
      return 2;
    } else if (path_given) {
      std::fprintf(stderr, "varnhold-template: only one PATH, please\n\n%s", kUsage.data());
      return 2;
    } else {
      path = arg;
      path_given = true;
    }
  }

  const varnhold::TemplateBytes bytes = varnhold::BuildTemplateImage(Today(), dates);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "varnhold-template: cannot write %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

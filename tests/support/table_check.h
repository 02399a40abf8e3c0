// What makes a USERLOG.DBF a sound dBASE III table, checked from its bytes
// alone, and the screens a run leaves, as the design draws them.

#ifndef VARNHOLD_TESTS_SUPPORT_TABLE_CHECK_H_
#define VARNHOLD_TESTS_SUPPORT_TABLE_CHECK_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

namespace varnhold::testing {

inline constexpr std::size_t kTableHeaderBytes = 3969;  // 32 + 123 x 32 + 1
inline constexpr std::size_t kTableRecordBytes = 836;   // 1 deletion flag + 835

// A table of exactly records records: size 3969 + 836 x records, bytes 4-7
// that count, header length 3969 and record length 836 in the header, the
// header terminator 0x0D, and a blank deletion flag on every record.
::testing::AssertionResult IsValidTable(const Bytes& table, std::uint32_t records);

// bytes with the record count at 4-7 set to count (bytes shorter than 8 stay).
Bytes WithRecordCount(Bytes bytes, std::uint32_t count);

// The rendered screen of output, trailing empty lines dropped.
std::vector<std::string> ScreenLines(std::string_view output);

inline constexpr std::string_view kBannerLine = "Varnhold, Version 1.0, 04/09/94";
inline constexpr std::string_view kConvertingLine = "Converting TBBS user data to xBase format....";
inline constexpr std::string_view kProgressPrefix = "Currently converting record # ";

// "Currently converting record # " and the count field as the last redraw
// left it: the digits and blanks up to 8 columns, nothing before a record.
std::string ProgressLine(std::int64_t shown);

// The screen of a run that stopped in the appending phase with shown records
// drawn, before any error line: banner, count line, converting line, progress.
std::vector<std::string> AppendingScreen(std::int64_t users, std::int64_t shown);

// The last progress count a screen shows; -1 when it has none.
std::int64_t ShownProgress(const std::vector<std::string>& screen);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_TABLE_CHECK_H_

// The messages for failed file operations, and ReportIoError, which turns a
// failed operation's I/O result code into a FatalError with exit code 4.

#ifndef VARNHOLD_DIAG_IO_ERROR_REPORT_H_
#define VARNHOLD_DIAG_IO_ERROR_REPORT_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "diag/fatal_error.h"
#include "text/bounded_text.h"

namespace varnhold {

inline constexpr std::size_t kMaxReportedName = 20;

// One row of the message table: the message is before, then the file name
// when names_file, then after.
struct IoMessage {
  std::uint8_t code;
  std::uint8_t kind;  // kProgramError or kPlainMessage
  std::string_view before;
  bool names_file;
  std::string_view after;
};

inline constexpr std::array<IoMessage, 17> kIoMessages = {{
    {0, kPlainMessage, "error zero ", true, ""},
    {2, kPlainMessage, "File: ", true, " not found"},
    {3, kPlainMessage, "Path not found: ", true, ""},
    {4, kPlainMessage, "Too many files open", false, ""},
    {5, kPlainMessage, "File access denied: ", true, ""},
    {6, kPlainMessage, "File handle error", false, ""},
    {7, kPlainMessage, "Invalid file access code", false, ""},
    {15, kPlainMessage, "Invalid drive number: ", true, ""},
    {16, kPlainMessage, "Can't remove current directory: ", true, ""},
    {17, kPlainMessage, "Can't rename across drives", false, ""},
    {100, kProgramError, "Tried to read beyond eof", false, ""},
    {101, kPlainMessage, "The disk seems to be full!!", false, ""},
    {102, kProgramError, "File not assigned", false, ""},
    {103, kProgramError, "File not open", false, ""},
    {104, kProgramError, "File not open for input", false, ""},
    {105, kProgramError, "File not open for output", false, ""},
    {106, kPlainMessage, "Invalid numeric format in input file ", true, ""},
}};

struct IoErrorMessage {
  std::uint8_t kind;
  BoundedText<255> text;
};

// The kind and message for code and the file name (cut to 20 characters);
// a code without a row gives "unknown I/O error (<code>) filename: <name>".
IoErrorMessage ComposeIoErrorMessage(std::uint8_t code, std::string_view file_name);

// FatalError with the message of code, for file_name, exit code 4 and
// follow_up.
[[noreturn]] void ReportIoError(std::uint8_t code, std::string_view file_name,
                                void (*follow_up)() = nullptr);

}  // namespace varnhold

#endif  // VARNHOLD_DIAG_IO_ERROR_REPORT_H_

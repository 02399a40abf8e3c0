// The one road out for every failure the program detects: one message line
// on the console, the data files closed, the process ended with a code.

#ifndef VARNHOLD_DIAG_FATAL_ERROR_H_
#define VARNHOLD_DIAG_FATAL_ERROR_H_

#include <cstdint>
#include <string_view>

#include "text/bounded_text.h"

namespace varnhold {

// Kinds of failure; the kind decides how the message is composed from the
// detail and whether it carries the "<< ERROR >> " prefix.
inline constexpr std::uint8_t kMissingFile = 1;
inline constexpr std::uint8_t kWrongTemplateSize = 2;
inline constexpr std::uint8_t kProgramError = 98;
inline constexpr std::uint8_t kPlainMessage = 99;
inline constexpr std::uint8_t kUserAbort = 255;

// Exit codes of the failures the program detects.
inline constexpr std::uint8_t kExitMissingFile = 1;
inline constexpr std::uint8_t kExitWrongTemplateSize = 2;
inline constexpr std::uint8_t kExitFileFailure = 4;
inline constexpr std::uint8_t kExitUserAbort = 9;

inline constexpr std::string_view kErrorPrefix = "<< ERROR >> ";
inline constexpr std::size_t kMaxDetail = 60;

// The console line for kind and detail, without its line end: the prefix
// (every kind but kUserAbort) and the message the kind composes from the
// detail's first 60 characters.
BoundedText<255> FatalErrorLine(std::uint8_t kind, std::string_view detail);

// Writes two line ends and FatalErrorLine(kind, detail) with a line end.
// When the console's lines may go unseen (standard output is not a terminal
// and standard error is another file), writes "varnhold: " and the same line
// to standard error too. Then runs follow_up, when given, for the lines that
// say on standard error what to do next, and ends the process with
// exit_code: the exit clean-up (LeaveDataFiles) closes UL_BLANK.DBF,
// USERLOG.DBF and USERLOG.BBS where open, leaving USERLOG.DBF a valid table
// of the records written once its header is whole. Composes the message in
// TokenBuffer.
[[noreturn]] void FatalError(std::uint8_t kind, std::uint8_t exit_code, std::string_view detail,
                             void (*follow_up)() = nullptr);

}  // namespace varnhold

#endif  // VARNHOLD_DIAG_FATAL_ERROR_H_

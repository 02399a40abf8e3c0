// The conversion run: USERLOG.BBS and the template UL_BLANK.DBF, in the
// current directory, into USERLOG.DBF, in a fixed order, with its console
// lines, its two counters and the abort key.

#ifndef VARNHOLD_RUN_CONVERSION_DRIVER_H_
#define VARNHOLD_RUN_CONVERSION_DRIVER_H_

#include <cstdint>

namespace varnhold {

// The whole 512-byte records of USERLOG.BBS. Set once by CountUsers; the
// header's record count. (64 bits: no user log can make it overflow.)
extern std::int64_t UserCount;

// The output records written so far. Set to 0 first; EncodeUserRecord adds
// 1 after each record written. (64 bits: the true count past 32767.)
extern std::int64_t RecordsOutput;

// The key code CheckAbortKey read last. Nothing else reads it.
extern char LastKey;

// The run, start to end: banner, presence check, user count, header,
// every record, closing line. Ends the process, with exit code 0 after a
// complete conversion, or earlier through FatalError or the run-time stop.
[[noreturn]] void RunConversion();

// Clears the screen to a black background and writes the banner.
void ShowBanner();

// Returns only when UL_BLANK.DBF and then USERLOG.BBS exist (exit code 1).
void CheckFilesPresent();

// UserCount := the size of USERLOG.BBS divided by 512 (0 when it cannot be
// opened for the size).
void CountUsers();

// Redraws RecordsOutput in its 8-column field, the cursor left at its start.
// After the screen was given back to the shell (ConsoleResumed), the whole
// progress line instead: a carriage return (in the background a line end),
// the label and the field.
void ShowProgress();

// Polls the keyboard once, never waiting: Ctrl-C or Esc (or a stop signal)
// ends the run with exit code 9; any other key is read and ignored. After
// a resume (the poll may be where the run is stopped and resumed) the
// progress line is drawn again first.
void CheckAbortKey();

// Ends the run as Ctrl-C or Esc does: "Abort requested by user......" and
// exit code 9. For CheckAbortKey, and for a file action whose wait a stop
// signal cut short.
[[noreturn]] void StopAsRequested();

}  // namespace varnhold

#endif  // VARNHOLD_RUN_CONVERSION_DRIVER_H_

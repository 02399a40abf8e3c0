// The way out of a run, which every ending reaches: USERLOG.DBF sealed, the
// data files closed, and what the person at the shell needs to know next
// told on standard error.

#ifndef VARNHOLD_RUN_WAY_OUT_H_
#define VARNHOLD_RUN_WAY_OUT_H_

#include <cstdint>

#include "text/bounded_text.h"

namespace varnhold {

// Called by RunConversion once its closing line is written: the run is
// complete, and its closes are tested.
void MarkRunComplete();

// The exit clean-up, the one place where USERLOG.DBF is sealed: RunConversion
// registers it with SetExitCleanup and ExitProcess runs it once, whether the
// run completes, FatalError ends it or the run-time error stop does. Closes
// UL_BLANK.DBF where open, seals USERLOG.DBF while it is still open
// (SealOutputTable), then closes USERLOG.DBF and USERLOG.BBS. After a complete
// run they are closed by CloseDataFiles, which reports a failed close like
// any failed file action (exit code 4). On every other way out the closes
// are not tested. A run that does not end complete then says what the table
// holds (TellWhatTheTableHolds).
void LeaveDataFiles();

// Follow-ups for FatalError: lines on standard error after the error line.
// Once the header was whole and the table sealed, the records it holds and
// the user records found: "USERLOG.DBF holds N of M records".
void TellWhatTheTableHolds();
// For a missing UL_BLANK.DBF, or one of the wrong size: how to make one,
// and the installed copy.
void TellHowToGetATemplate();
// For a missing USERLOG.BBS: where to run, and that names are matched
// without regard to case.
void TellWhereToRun();
// For a file refused with code 5 (IoStatus): why (IoDenial, when the host
// or the run could tell), and what to do about it. Other codes, or no
// cause told: nothing.
void TellWhyAccessWasDenied();
// For a short read of USERLOG.BBS (code 100): UnconvertedTailLine of the
// bytes read and the size it has now. Other codes: nothing.
void TellUnconvertedTail();

// The line for a user log whose read came short after read bytes, and whose
// size is now size: when it ends where the read ended, its size and how many
// bytes at its end are no whole record and were not converted; when it is
// now no longer than what was read (and no part of a record is left), that
// it shrank during the run, to what size; when it is now longer, that it
// changed, and how many bytes from the last whole record read on were not
// converted.
BoundedText<255> UnconvertedTailLine(std::int64_t read, std::int64_t size);

}  // namespace varnhold

#endif  // VARNHOLD_RUN_WAY_OUT_H_

// The way out of a run, which every ending reaches: USERLOG.DBF sealed, the
// data files closed, and what the person at the shell needs to know next
// told on standard error.

#ifndef VARNHOLD_RUN_WAY_OUT_H_
#define VARNHOLD_RUN_WAY_OUT_H_

#include <cstdint>

#include "text/bounded_text.h"

namespace varnhold {

// Sets the way out up for a run: nothing sealed yet, and LeaveDataFiles the
// exit clean-up. Called first by RunConversion, so that every run starts
// afresh, also where a host runs more than one in a process (a web page).
void StartWayOut();

// Makes USERLOG.DBF a valid table of the records written (SealOutputTable),
// once a run: true when it was sealed by this call, and the count it holds
// is then kept for TellWhatTheTableHolds. Called by RunConversion before the
// tested closes of a complete run, and by LeaveDataFiles on every other way
// out. Never reports and never ends the run.
bool SealTable();

// The exit clean-up, which ExitProcess runs on every way out. It only seals
// and closes, untested: UL_BLANK.DBF where open, then USERLOG.DBF sealed
// while it is still open (SealTable), then USERLOG.DBF and USERLOG.BBS where
// open. When it sealed the table (the run did not complete) it says what
// the table holds. It never reports a failure and never reaches FatalError
// or ExitProcess. A complete run has closed every file itself, tested
// (CloseDataFiles), before it ends: the clean-up then finds nothing to do.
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

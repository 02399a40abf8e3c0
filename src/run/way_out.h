// The way out of a run, which every ending reaches: USERLOG.DBF sealed, the
// data files closed, and what the person at the shell needs to know next
// told on standard error.

#ifndef VARNHOLD_RUN_WAY_OUT_H_
#define VARNHOLD_RUN_WAY_OUT_H_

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
// For a missing UL_BLANK.DBF: how to make one, and the installed copy.
void TellHowToGetATemplate();
// For a short read of USERLOG.BBS (code 100): its size, and how many bytes at
// its end are no whole record and were not converted. Other codes: nothing.
void TellUnconvertedTail();

}  // namespace varnhold

#endif  // VARNHOLD_RUN_WAY_OUT_H_

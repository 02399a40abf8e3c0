// Job control on POSIX. Stopped, from outside (SIGTSTP) or by the
// terminal's suspend key, the job gives the terminal its modes and the
// screen its colours back before it stops. In the foreground again, whether
// continued there (SIGCONT) or handed the terminal by a shell that sends no
// continue to a job that runs (bash's fg after bg, or after "varnhold &"),
// it takes them again, and the console notes the resume for the run's
// redraw. In the background it leaves them to the shell.

#ifndef VARNHOLD_PLATFORM_POSIX_JOB_CONTROL_H_
#define VARNHOLD_PLATFORM_POSIX_JOB_CONTROL_H_

namespace varnhold {

// The handler of SIGTSTP: gives the terminal back, then stops the process
// as the signal's default action would. Installed with SIGCONT blocked in
// it; the continue's handler takes the terminal again once it returns.
extern "C" void OnStop(int signal_number);

// The handler of SIGCONT: takes the terminal again in the foreground.
extern "C" void OnContinue(int signal_number);

// Once the console and the keyboard have started: a job that starts in the
// background takes the terminal when it comes to the foreground.
void StartJobControl();

// Called at each key poll. While the terminal is the shell's (the job was
// stopped, or runs in the background), looks whether the job is the
// terminal's foreground one again, at most every 100 ms by the monotonic
// clock (read without a system call), and then takes the terminal as after
// a continue in the foreground. Otherwise does nothing.
void LookForTheForeground();

// The terminal's suspend key was read: throws away the keys typed after it
// (FlushInputAsAtSuspend), then stops the process group with SIGTSTP, as the
// terminal does. Returns once the job is continued.
void SuspendAsTheTerminalWould();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_JOB_CONTROL_H_

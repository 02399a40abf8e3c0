// The terminal on standard input while the program takes its keys from it:
// its modes saved and raw mode set (no echo, no line buffering, no signal
// keys; input modes only), given back on the way out and before the job is
// stopped, and taken again, saved anew, when the job is in the foreground
// again. A job in the background does not take the terminal's modes: the
// foreground job has it, and a shell puts its own modes back when it takes
// the terminal from a stopped job (bash does; dash leaves them as the job
// left them). Everything here is safe in a signal handler.

#ifndef VARNHOLD_PLATFORM_POSIX_TERMINAL_MODES_H_
#define VARNHOLD_PLATFORM_POSIX_TERMINAL_MODES_H_

namespace varnhold {

// Keys are to come from the terminal on standard input: takes it now when
// the process is in the foreground, else at the first continue in the
// foreground.
void UseTerminalForKeys();

// True while the terminal is in raw mode for this process, in the
// foreground: keys may be read from it.
bool TerminalHeld();

// True when the terminal is held and key is its own suspend key (Ctrl-Z
// unless stty says otherwise), as the modes found before raw mode had it:
// the key that stops the job when the terminal reads its signal keys
// itself. False for every key when those modes had the signal keys off.
bool IsSuspendKey(char key);

// What the terminal does with its input on its suspend key, before the
// stop: the keys not yet read are thrown away, unless the modes found say
// NOFLSH. REQUIRES: the terminal is held.
void FlushInputAsAtSuspend();

// Puts the terminal's saved modes back when this process holds it and is
// in the foreground; it is held no longer either way.
void ReleaseTerminal();

// On the way out: as ReleaseTerminal, and the terminal is never taken again.
void EndTerminalUse();

// After the process has continued (or a stop did not happen): in the
// foreground, takes the terminal again, saving its modes anew unless they
// are still the raw modes this process set; in the background, holds it no
// longer and leaves its modes alone, unless they are still the raw modes
// this process set (a stop that no handler saw, SIGSTOP, under a shell that
// does not put its own modes back): the modes found are given back then.
void RetakeTerminal();

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_POSIX_TERMINAL_MODES_H_

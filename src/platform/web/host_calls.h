// The web host's calls into its JavaScript side (host_library.js), which
// is either the page that runs the program (its console pane, its Stop
// button and Esc key) or node, when the program runs there as a command.

#ifndef VARNHOLD_PLATFORM_WEB_HOST_CALLS_H_
#define VARNHOLD_PLATFORM_WEB_HOST_CALLS_H_

#include <cstddef>

extern "C" {

// The standard streams a write goes to.
inline constexpr int kWebStandardOutput = 1;
inline constexpr int kWebStandardError = 2;

// Starts a run afresh: no key waiting, no stop requested, and under node
// the keys that standard input holds (when it is a regular file) queued.
void varnhold_host_start();

// Writes all of the size bytes at bytes to stream: to the page's console
// pane or its lines below it, or under node to the process's descriptor.
// 0, or the I/O result code of a write that failed.
int varnhold_host_write(int stream, const char* bytes, std::size_t size);

// Clears the page's console pane; under node, whose console is a stream
// of text, nothing.
void varnhold_host_clear_screen();

// The next key code waiting (Esc from the page), or -1 when there is none.
// In the page this is where the run yields to the page now and then, so
// that it can draw and take the Stop button and keys.
int varnhold_host_key();

// 1 once the page's Stop button was pressed in this run, else 0.
int varnhold_host_stop_requested();

// 1 when the console's lines may go unseen: under node, standard output is
// no terminal and standard error another file. Never in the page.
int varnhold_host_lines_may_go_unseen();

// Ends the run with code: the page's call of the run gets it back; under
// node the process ends with it.
[[noreturn]] void varnhold_host_end(int code);

}  // extern "C"

#endif  // VARNHOLD_PLATFORM_WEB_HOST_CALLS_H_

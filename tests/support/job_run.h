// Runs varnhold as a job of a small shell with job control, on a
// pseudo-terminal of its own session: the run is stopped from outside and
// then continued in the foreground or in the background, as a user at a
// shell does with kill -TSTP, fg and bg.

#ifndef VARNHOLD_TESTS_SUPPORT_JOB_RUN_H_
#define VARNHOLD_TESTS_SUPPORT_JOB_RUN_H_

#include <termios.h>

#include <filesystem>
#include <string>

namespace varnhold::testing {

enum class Resume { kForeground, kBackground };

struct JobOptions {
  std::filesystem::path dir;
  int stop_signal = 0;  // sent to the job once it has drawn the count 10
  Resume resume = Resume::kForeground;
  // Typed once the job, continued in the foreground, has put the terminal
  // in raw mode again (or after 10 seconds without it).
  std::string keys_after_resume;
  // Typed while the job is stopped, into the shell's own modes: they wait
  // for the job's first key test once it runs again.
  std::string keys_while_stopped;
  // The stop waits until the job is held in a write to the terminal, which
  // the shell no longer reads: it then stops in drawing its count, and its
  // next step once continued is the key test of the next record.
  bool stop_in_a_held_write = false;
};

struct JobResult {
  bool started = false;         // the count 10 was drawn
  bool stopped = false;         // the stop signal stopped the job
  bool raw_again = false;       // continued in the foreground, it took the terminal again
  bool stopped_at_end = false;  // it stopped again instead of ending (and was killed)
  int exit_code = -1;
  int signal = 0;
  termios modes_before{};          // the shell's modes
  termios modes_after{};           // once the job has ended
  std::string output;              // what the terminal received
  std::size_t output_at_stop = 0;  // how much of it had come once the job had stopped
};

// Like a shell: the job gets the terminal; once it is stopped the shell takes
// the terminal back and puts its own modes back; fg gives the terminal to the
// job again and continues it, bg only continues it.
JobResult RunAsJob(const JobOptions& options);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_JOB_RUN_H_

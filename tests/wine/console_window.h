// Runs the Windows varnhold.exe in Wine's own console window, on an X server
// of its own (Xvfb), as a user at a Windows console runs it: keys are typed
// into the window (xdotool), and the console's screen is read back by the
// helper console_screen.exe, which runs the program and copies the screen.

#ifndef VARNHOLD_TESTS_WINE_CONSOLE_WINDOW_H_
#define VARNHOLD_TESTS_WINE_CONSOLE_WINDOW_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varnhold::testing {

// What is missing on this machine for the console window tests, or empty.
std::string ConsoleWindowMissing();

class ConsoleWindow {
 public:
  // Starts an X server on a free display, then wineconsole with varnhold.exe
  // in dir, its standard output into a pipe when output_to_pipe; started()
  // says whether its window has appeared.
  explicit ConsoleWindow(const std::filesystem::path& dir, bool output_to_pipe = false);
  // Ends whatever of the run and of the X server is still running.
  ~ConsoleWindow();
  ConsoleWindow(const ConsoleWindow&) = delete;
  ConsoleWindow& operator=(const ConsoleWindow&) = delete;

  bool started() const { return !window_.empty(); }
  const std::string& why_not_started() const { return why_not_; }

  // Waits until the screen satisfies done (true), or the time is up.
  bool WaitForScreen(const std::function<bool(const std::vector<std::string>&)>& done,
                     std::chrono::seconds timeout = std::chrono::seconds(60));
  // The screen as last copied: its rows, trailing blanks and empty rows
  // dropped, without the helper's closing "exit N" line.
  std::vector<std::string> Screen() const;

  // Keys as xdotool names them ("Escape", "ctrl+c", "Left", "a"), each
  // pressed and released in the window.
  void PressKeys(const std::vector<std::string>& keys);
  // Asks the window to close, as its close button does.
  void Close();

  // Waits for the end of the run; its exit code, as wineconsole gives it
  // back, or -1 when it did not end in time.
  int WaitForExit(std::chrono::seconds timeout = std::chrono::seconds(120));

 private:
  std::vector<std::string> ReadScreen(bool* ended) const;
  std::string Xdotool(const std::vector<std::string>& args) const;

  std::filesystem::path dir_;
  std::filesystem::path screen_file_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t console_ = -1;
  std::string window_;
  std::string why_not_;
};

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_WINE_CONSOLE_WINDOW_H_

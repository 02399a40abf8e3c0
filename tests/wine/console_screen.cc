// console_screen.exe SCREEN_FILE [--output-to-pipe] PROGRAM [ARGUMENT...]
//
// A Windows helper of the console window tests: runs PROGRAM on its own
// console, the one Wine's console window shows (with --output-to-pipe, its
// standard output goes into a pipe that the helper reads and drops, its
// standard input and error stay the console's), and copies that console's
// screen to SCREEN_FILE, read back with ReadConsoleOutputCharacter, while
// PROGRAM runs and once more when it has ended. SCREEN_FILE holds one line
// per row of the screen buffer, its trailing blanks dropped, then a line
// "exit N" once PROGRAM has ended; it is replaced whole at each copy, so a
// reader never sees half of one. The helper ends with PROGRAM's exit code.
// Built for Windows only, with MinGW-w64, by the tests of label windows.

#include <windows.h>

#include <string>

namespace {

// The rows of the console's screen buffer, as text.
std::string ScreenText(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return "(no screen buffer)\n";
  std::string text;
  const SHORT last_row = info.dwSize.Y;
  std::string row(static_cast<std::size_t>(info.dwSize.X), ' ');
  for (SHORT y = 0; y < last_row; ++y) {
    DWORD read = 0;
    if (!ReadConsoleOutputCharacterA(console, row.data(), static_cast<DWORD>(row.size()),
                                     COORD{0, y}, &read)) {
      read = 0;
    }
    std::string line = row.substr(0, read);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

void WriteWhole(const std::wstring& path, const std::string& text) {
  const std::wstring partial = path + L".partial";
  const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The command line after the helper's own first words.
std::wstring ProgramCommandLine(const wchar_t* line, int words) {
  for (int skip = 0; skip < words; ++skip) {
    while (*line == L' ') ++line;
    bool quoted = false;
    while (*line != L'\0' && (quoted || *line != L' ')) {
      if (*line == L'"') quoted = !quoted;
      ++line;
    }
  }
  while (*line == L' ') ++line;
  return line;
}

// Reads the pipe of PROGRAM's standard output to its end, dropping it.
DWORD WINAPI DrainPipe(void* pipe) {
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
  }
  return 0;
}

BOOL WINAPI KeepRunning(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 120;
  const std::wstring screen_file = argv[1];
  // The console's Ctrl-C and Ctrl-Break do not end the helper, only PROGRAM
  // (a handler of its own, as the ignoring of Ctrl-C would be inherited).
  SetConsoleCtrlHandler(KeepRunning, TRUE);
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  const bool output_to_pipe = std::wstring(argv[2]) == L"--output-to-pipe";
  std::wstring command = ProgramCommandLine(GetCommandLineW(), output_to_pipe ? 3 : 2);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  HANDLE pipe_read = nullptr;
  HANDLE pipe_write = nullptr;
  if (output_to_pipe) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&pipe_read, &pipe_write, &inherited, 0)) return 122;
    SetHandleInformation(pipe_read, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = pipe_write;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, output_to_pipe ? TRUE : FALSE, 0,
                      nullptr, nullptr, &startup, &process)) {
    WriteWhole(screen_file, "(cannot start the program)\nexit 121\n");
    return 121;
  }
  CloseHandle(process.hThread);
  if (output_to_pipe) {
    CloseHandle(pipe_write);
    CloseHandle(CreateThread(nullptr, 0, DrainPipe, pipe_read, 0, nullptr));
  }
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    WriteWhole(screen_file, ScreenText(console));
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hProcess);
  WriteWhole(screen_file, ScreenText(console) + "exit " + std::to_string(exit_code) + "\n");
  return static_cast<int>(exit_code);
}

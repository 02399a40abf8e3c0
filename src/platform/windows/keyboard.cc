// Keys on Windows: key events of the console while the run owns its input,
// the bytes that have arrived from a pipe or can be read from a file.

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "platform/shared/keyboard_host.h"
#include "platform/shared/process_host.h"
#include "platform/windows/console_key.h"
#include "platform/windows/console_output.h"

namespace varnhold {
namespace {

enum class KeySource { kNone, kConsole, kPipe, kFile };

KeySource key_source = KeySource::kNone;
HANDLE input = nullptr;
bool input_ended = false;  // end of a file: no key will come
bool console_mode_saved = false;
DWORD saved_console_mode = 0;

// A console key held down arrives once with a repeat count: the key and
// the presses of it still to be given out.
char repeated_key = 0;
WORD repeats_left = 0;

// Bytes read from a file and not yet taken as keys.
char pending[32];
DWORD pending_start = 0;
DWORD pending_end = 0;

// A pipe cannot be asked everywhere whether it holds bytes (Wine's pipes
// refuse PeekNamedPipe): a thread of its own waits on it and hands what it
// reads to the run through this ring, written only by that thread at
// pipe_in and only by the run at pipe_out.
char pipe_ring[64];
std::atomic<std::uint32_t> pipe_in{0};
std::atomic<std::uint32_t> pipe_out{0};

DWORD WINAPI ReadPipe(void*) {
  for (;;) {
    const std::uint32_t in = pipe_in.load(std::memory_order_relaxed);
    if (in - pipe_out.load(std::memory_order_acquire) == sizeof(pipe_ring)) {
      ::Sleep(10);  // the ring is full: the run takes a key per record
      continue;
    }
    char byte;
    DWORD read = 0;
    if (::ReadFile(input, &byte, 1, &read, nullptr) == 0 || read == 0) return 0;  // ended
    pipe_ring[in % sizeof(pipe_ring)] = byte;
    pipe_in.store(in + 1, std::memory_order_release);
  }
}

bool ReadPipeKey(char& key) {
  const std::uint32_t out = pipe_out.load(std::memory_order_relaxed);
  if (out == pipe_in.load(std::memory_order_acquire)) return false;
  key = pipe_ring[out % sizeof(pipe_ring)];
  pipe_out.store(out + 1, std::memory_order_release);
  return true;
}

// Takes console input events until one is a key press. False when none is
// waiting.
bool ReadConsoleKey(char& key) {
  if (repeats_left > 0) {
    --repeats_left;
    key = repeated_key;
    return true;
  }
  for (;;) {
    DWORD waiting = 0;
    if (::GetNumberOfConsoleInputEvents(input, &waiting) == 0 || waiting == 0) return false;
    INPUT_RECORD record;
    DWORD read = 0;
    if (::ReadConsoleInputA(input, &record, 1, &read) == 0 || read == 0) return false;
    const ConsoleKey console_key = ConsoleKeyOf(record);
    if (console_key.kind == ConsoleKeyKind::kNone) continue;
    // The break key is the console's break, whether the console signals it
    // as its event (Windows) or hands it over as a key (Wine).
    if (console_key.kind == ConsoleKeyKind::kBreak) {
      NoteConsoleBreak();
      EndAtConsoleBreak();
    }
    key = console_key.code;
    repeated_key = key;
    repeats_left = static_cast<WORD>(console_key.repeats - 1);
    return true;
  }
}

// Reads what a file holds behind the pending bytes. An end of input sets
// input_ended.
bool ReadMore() {
  if (input_ended) return false;
  pending_start = 0;
  pending_end = 0;
  DWORD read = 0;
  if (::ReadFile(input, pending, sizeof(pending), &read, nullptr) == 0 || read == 0) {
    input_ended = true;
    return false;
  }
  pending_end = read;
  return true;
}

bool ReadFileKey(char& key) {
  if (pending_start == pending_end && !ReadMore()) return false;
  key = pending[pending_start++];
  return true;
}

bool OutputIsPipe() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  return output != nullptr && output != INVALID_HANDLE_VALUE &&
         ::GetFileType(output) == FILE_TYPE_PIPE;
}

}  // namespace

void StartKeyboard(bool stdin_open) {
  if (!stdin_open) return;
  input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(input, &mode) != 0) {
    // With output into a pipe, the program at its other end may be reading
    // this same console: its modes and its keys are left to that program,
    // and Ctrl-C arrives as the console's event.
    if (OutputIsPipe()) return;
    // Ctrl-C becomes a key (no processed input); no echo, no line editing;
    // and keys come as key events, not as the escape sequences of a
    // terminal (in which a cursor key would begin with Esc).
    const DWORD raw = mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                                 ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
    if (::SetConsoleMode(input, raw) == 0) return;
    saved_console_mode = mode;
    console_mode_saved = true;
    key_source = KeySource::kConsole;
    return;
  }
  switch (::GetFileType(input)) {
    case FILE_TYPE_PIPE: {
      const HANDLE reader = ::CreateThread(nullptr, 0, ReadPipe, nullptr, 0, nullptr);
      if (reader == nullptr) break;
      ::CloseHandle(reader);
      key_source = KeySource::kPipe;
      break;
    }
    case FILE_TYPE_DISK:
    case FILE_TYPE_CHAR:  // a device such as NUL: reads end at once
      key_source = KeySource::kFile;
      break;
    default:
      break;
  }
}

void RestoreKeyboard() {
  if (!console_mode_saved) return;
  console_mode_saved = false;
  ::SetConsoleMode(input, saved_console_mode);
}

bool PollKey(char& key) {
  switch (key_source) {
    case KeySource::kConsole:
      return ReadConsoleKey(key);
    case KeySource::kPipe:
      return ReadPipeKey(key);
    case KeySource::kFile:
      return ReadFileKey(key);
    case KeySource::kNone:
      break;
  }
  return false;
}

}  // namespace varnhold

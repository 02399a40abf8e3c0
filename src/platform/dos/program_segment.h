// The program segment prefix: the 256 bytes that DOS puts in front of a .COM
// program, at offset 0 of its segment. It holds the command tail, the
// segment of the program's environment (whose strings end with the
// program's own path), the first segment beyond the program's memory and
// the job file table, which maps the program's handles onto DOS's open
// files.

#ifndef VARNHOLD_PLATFORM_DOS_PROGRAM_SEGMENT_H_
#define VARNHOLD_PLATFORM_DOS_PROGRAM_SEGMENT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnhold::dos {

// The text typed after the program's name, without the redirections that
// the shell took (PSP:80h its length, 81h the text, which a CR ends).
std::string_view CommandTail();

// The first segment beyond the memory DOS gave the program (PSP:2).
std::uint16_t MemoryEndSegment();

// The segment of the environment block (PSP:2Ch): NAME=value strings, each
// ending in NUL, an empty one after the last; then (DOS 3 and later) a word
// count and the program's full path. 0 when the program has none.
std::uint16_t EnvironmentSegment();

// Copies the value of the environment variable name (compared exactly: DOS
// keeps names in upper case) into value with a NUL after it, cut to
// capacity - 1 characters. Returns the length of the whole value, or -1
// when the variable is not there. REQUIRES: capacity >= 1.
int FindEnvironmentVariable(std::string_view name, char* value, std::size_t capacity);

// Copies the program's own full path (as DOS found it: "C:\DIR\PROG.COM")
// into path with a NUL after it, cut to capacity - 1 characters. Returns
// its length, 0 when the environment holds no path. REQUIRES: capacity >= 1.
std::size_t FindProgramPath(char* path, std::size_t capacity);

// The job file table's entry for handle: the number of DOS's open file
// behind it, 0FFh for a handle not open (also past the table's end). Two
// handles with one entry are the same open file (handle 2 a copy of 1, as
// DOS starts them, unless a redirection gave one of them a file of its own).
std::uint8_t JobFileTableEntry(std::uint16_t handle);

}  // namespace varnhold::dos

#endif  // VARNHOLD_PLATFORM_DOS_PROGRAM_SEGMENT_H_

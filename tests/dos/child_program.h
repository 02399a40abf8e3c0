// What the harness's DOS helpers that run another program share: the words
// of their command tail, the memory they give back, DOS's EXEC of the
// child and the child's exit code.

#ifndef VARNHOLD_TESTS_DOS_CHILD_PROGRAM_H_
#define VARNHOLD_TESTS_DOS_CHILD_PROGRAM_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnhold::dos::testing {

// The words of a command tail, one at a time, with what is left after each.
class TailReader {
 public:
  explicit TailReader(std::string_view tail) : rest_(tail) {}

  // The next word copied into word with a NUL after it (cut to capacity - 1);
  // false when none is left.
  bool Next(char* word, std::size_t capacity);
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// 4Ah: the program's memory block becomes paragraphs long; DOS's error, or 0.
std::uint16_t ResizeOwnMemory(std::uint16_t paragraphs);

// Gives back all of the program's memory block but its own 64 KB segment,
// whose top its stack is at, so that a child can be loaded.
void KeepOwnSegmentOnly();

// 4B00h: runs program (a full path with .COM or .EXE) with tail as its
// command tail (cut to 126 characters), a copy of this environment and this
// program's file control blocks. DOS's error, or 0 once the child has ended.
std::uint16_t RunChild(const char* program, std::string_view tail);

// 4Dh: how the child that ended last did: its exit code, and how it ended
// (0 normally, 1 Ctrl-C, 2 critical error, 3 resident).
struct ChildEnd {
  std::uint8_t code;
  std::uint8_t how;
};
ChildEnd LastChildEnd();

// A text file written whole: name created, text written, closed; false on
// any failure.
bool WriteWholeFile(const char* name, std::string_view text);

}  // namespace varnhold::dos::testing

#endif  // VARNHOLD_TESTS_DOS_CHILD_PROGRAM_H_

// File names as the program's file system matched them: without regard to
// the case of ASCII letters. Names are plain names in the current directory.

#ifndef VARNHOLD_PLATFORM_FILE_NAMES_H_
#define VARNHOLD_PLATFORM_FILE_NAMES_H_

#include <cstddef>
#include <string_view>

#include "text/bounded_text.h"

namespace varnhold {

using HostName = BoundedText<255>;

// The directory entry that stands for name: name itself when an entry of
// exactly that name exists, else the entry equal to it ignoring ASCII case
// (the first in byte order when there are several), else name unchanged.
HostName ResolveName(std::string_view name);

// The entries of the current directory, other than ResolveName(name), whose
// names equal name ignoring ASCII case: how many, and the first of them in
// byte order. Only a file system that holds names differing in case alone
// (POSIX) can have any; elsewhere there are none.
struct OtherCaseVariants {
  std::size_t count = 0;
  HostName first;
};
OtherCaseVariants OtherCaseVariantsOf(std::string_view name);

// True when the current directory holds an entry of any kind (file,
// directory, device, a link to one of these) whose name matches name as
// ResolveName matches. A link is followed: one whose target does not exist
// stands for no file.
bool NameExists(std::string_view name);

// True when both names (matched as ResolveName matches) exist and reach the
// same file, through a link of either kind. Where the host has no call that
// tells (DOS), two files that are the same in all it can see of them are
// taken to be one.
bool NamesSameFile(std::string_view a, std::string_view b);

// True when standard output is the regular file that name (matched as
// ResolveName matches) reaches: a shell's > NAME has emptied it before the
// program started, and the console's text goes into it.
bool StandardOutputIsFile(std::string_view name);

// Equality ignoring the case of ASCII letters; other bytes compare as they are.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_FILE_NAMES_H_

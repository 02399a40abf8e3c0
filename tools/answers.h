// The answers both tools give about themselves: --help (-h) and --version
// (-V), each asked for alone, whatever else the command line holds.

#ifndef VARNHOLD_TOOLS_ANSWERS_H_
#define VARNHOLD_TOOLS_ANSWERS_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "run/program_version.h"
#include "standard_output.h"
#include "usage_error.h"

namespace varnhold::tools {

// What the command line asks the tool about itself, if anything.
class AnswerRequest {
 public:
  // True when argument asks for an answer; the first one asked for is kept.
  bool Take(std::string_view argument) {
    const bool help = argument == "--help" || argument == "-h";
    if (!help && argument != "--version" && argument != "-V") return false;
    if (option_.empty()) {
      option_ = argument;
      help_ = help;
    }
    return true;
  }

  bool asked() const { return !option_.empty(); }

  // For a command line of argument_count arguments that asked for an
  // answer (asked()): with nothing else on it, writes usage or "PROGRAM
  // VERSION" to standard output and returns 0, or 1 when that cannot be
  // written (FinishStandardOutput); with anything else, even a second
  // answer, it is a usage error that names the option ("-V takes nothing
  // else") and nothing is written.
  int Give(const char* program, int argument_count, std::string_view usage) const {
    if (argument_count != 1)
      return UsageError(program, std::string(option_) + " takes nothing else");
    if (help_) {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
    } else {
      std::printf("%s %.*s\n", program, static_cast<int>(kProgramVersion.size()),
                  kProgramVersion.data());
    }
    return FinishStandardOutput(program);
  }

 private:
  std::string_view option_;
  bool help_ = false;
};

}  // namespace varnhold::tools

#endif  // VARNHOLD_TOOLS_ANSWERS_H_

// The file a companion tool writes: named once, as a plain PATH or as
// --output PATH, both tools alike.

#ifndef VARNHOLD_TOOLS_OUTPUT_PATH_H_
#define VARNHOLD_TOOLS_OUTPUT_PATH_H_

#include <string>
#include <string_view>

#include "usage_error.h"

namespace varnhold::tools {

class OutputPath {
 public:
  // The file written when the command line names none, in the current
  // directory.
  explicit OutputPath(std::string_view default_name) : path_(default_name) {}

  // When arguments[i] names the file (a plain argument, or --output with the
  // next argument, i then moved onto it), takes it and returns true; error
  // is then set when it names it wrongly: --output without a PATH, or with
  // what could be an option ("-..."), an empty PATH, or a second one. An
  // option other than --output is not taken.
  bool Take(int argument_count, char** arguments, int& i, std::string& error) {
    const std::string_view argument = arguments[i];
    std::string_view path = argument;
    if (argument == "--output") {
      if (i + 1 >= argument_count || arguments[i + 1][0] == '\0') {
        error = "--output needs a path";
        return true;
      }
      path = arguments[++i];
      // An option in its place is not taken for a file's name.
      if (path[0] == '-') {
        error = "--output needs a path; write one that begins with - as ./" + ShownArgument(path);
        return true;
      }
    } else if (argument.empty()) {
      error = "PATH is empty: name the file to write, or leave PATH out";
      return true;
    } else if (argument[0] == '-') {
      return false;
    }
    if (given_) {
      error = "only one PATH, please: " + ShownArgument(path) + " is a second one";
    } else {
      path_ = path;
      given_ = true;
    }
    return true;
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool given_ = false;
};

}  // namespace varnhold::tools

#endif  // VARNHOLD_TOOLS_OUTPUT_PATH_H_

// A fresh temporary directory for one test, removed with everything in it.

#ifndef VARNHOLD_TESTS_SUPPORT_TEMP_DIR_H_
#define VARNHOLD_TESTS_SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <string>

namespace varnhold::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_TEMP_DIR_H_

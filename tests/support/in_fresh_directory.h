// A test that works in a fresh temporary directory, as the program does when
// a user runs it beside its files: the working directory for the test's run,
// the previous one again afterwards.

#ifndef VARNHOLD_TESTS_SUPPORT_IN_FRESH_DIRECTORY_H_
#define VARNHOLD_TESTS_SUPPORT_IN_FRESH_DIRECTORY_H_

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace varnhold::testing {

class InFreshDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  TempDir dir_;

 private:
  std::filesystem::path previous_;
};

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_IN_FRESH_DIRECTORY_H_

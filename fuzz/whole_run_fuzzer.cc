// Fuzzes whole runs: the input is a USERLOG.BBS of any length and content,
// converted by the real varnhold in a directory of its own. Every run must
// end with code 0 (a whole number of records) or 4 (a trailing part of a
// record, read beyond the end), and leave a sound table of exactly the whole
// records, each the encoding of its user record.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "record_invariants.h"
#include "table/output_header.h"
#include "table/output_record.h"
#include "table/output_record_encoder.h"
#include "table/template_image.h"
#include "userlog/user_record.h"
#include "userlog/user_record_decoder.h"

namespace {

using varnhold::fuzz::Fail;

constexpr const char* kFileNames[] = {"UL_BLANK.DBF", "USERLOG.BBS", "USERLOG.DBF"};

std::string& DirectoryPath() {
  static std::string dir;
  return dir;
}

void RemoveDirectory() {
  for (const char* name : kFileNames) ::unlink((DirectoryPath() + "/" + name).c_str());
  ::rmdir(DirectoryPath().c_str());
}

// The directory the runs take place in, made at the first run and removed
// when the fuzzer ends.
const std::string& Directory() {
  if (DirectoryPath().empty()) {
    char pattern[] = "/tmp/varnhold-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) Fail("mkdtemp failed");
    DirectoryPath() = pattern;
    std::atexit(RemoveDirectory);
  }
  return DirectoryPath();
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) ||
      std::fclose(file) != 0) {
    Fail("cannot write " + path);
  }
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  std::uint8_t buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::fclose(file);
  return bytes;
}

// Runs varnhold in dir with no keys and its output thrown away; the exit code.
int RunVarnhold(const std::string& dir) {
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDWR);
    if (::chdir(dir.c_str()) != 0 || null_fd < 0) ::_exit(126);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::execl(VARNHOLD_BINARY, VARNHOLD_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) Fail("varnhold ended by signal " + std::to_string(WTERMSIG(status)));
  return WEXITSTATUS(status);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnhold;
  const std::string dir = Directory();
  static const TemplateBytes template_bytes =
      BuildTemplateImage({1994, 4, 9}, DateColumnType::kDate);
  WriteFile(dir + "/UL_BLANK.DBF", template_bytes.data(), template_bytes.size());
  WriteFile(dir + "/USERLOG.BBS", data, size);
  ::unlink((dir + "/USERLOG.DBF").c_str());

  const int exit_code = RunVarnhold(dir);
  const std::size_t records = size / kUserRecordSize;
  const int want_code = size % kUserRecordSize == 0 ? 0 : 4;
  if (exit_code != want_code) {
    Fail("exit code " + std::to_string(exit_code) + ", want " + std::to_string(want_code));
  }

  const std::vector<std::uint8_t> table = ReadFile(dir + "/USERLOG.DBF");
  if (table.size() != kHeaderLength + kRecordLength * records) {
    Fail("table of " + std::to_string(table.size()) + " bytes for " + std::to_string(records) +
         " records");
  }
  for (std::size_t i = 0; i < kHeaderLength; ++i) {
    const bool count_byte = i >= kRecordCountOffset && i < kRecordCountOffset + 4;
    const std::uint8_t want =
        count_byte ? static_cast<std::uint8_t>(records >> (8 * (i - kRecordCountOffset)))
                   : template_bytes[i];
    if (table[i] != want) Fail("header byte " + std::to_string(i) + " is wrong");
  }
  for (std::size_t r = 0; r < records; ++r) {
    std::copy_n(data + r * kUserRecordSize, kUserRecordSize, UserLogRecord.begin());
    DecodeUserRecord();
    FillOutputRecord();
    const auto* written = table.data() + kHeaderLength + r * kRecordLength;
    const std::string_view record(reinterpret_cast<const char*>(written), kRecordLength);
    if (record != std::string_view(OutputRecord.data(), OutputRecord.size())) {
      Fail("record " + std::to_string(r) + " differs from its encoding");
    }
    if (const std::string broken = fuzz::CheckOutputRecord(record); !broken.empty())
      fuzz::Fail(broken);
  }
  return 0;
}

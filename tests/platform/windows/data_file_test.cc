// Opening and creating data files on Windows: names matched without regard
// to case, and files that another program holds open or that refuse the
// access asked for.

#include <gtest/gtest.h>
#include <windows.h>
// The platform layer's own CreateFile is tested here, not the macro of <windows.h>.
#undef CreateFile

#include <filesystem>
#include <string>

#include "platform/data_file.h"
#include "support/files.h"
#include "support/in_fresh_directory.h"
#include "support/temp_dir.h"

namespace varnhold {
namespace {

// What another program does with USERLOG.BBS before the run opens it.
enum class Other {
  kNothing,            // the file is just there
  kMissing,            // there is no such file
  kLowerCaseName,      // it is there as userlog.bbs
  kDirectory,          // a directory of that name
  kReadOnly,           // a file with the read-only attribute
  kHoldsExclusively,   // open, sharing nothing
  kHoldsDenyingWrite,  // open for reading, letting others only read
  kHoldsSharing,       // open for reading and writing, letting others do both
};

class DataFileWindows : public testing::InFreshDirectory {
 protected:
  void TearDown() override {
    if (held_ != INVALID_HANDLE_VALUE) ::CloseHandle(held_);
    InFreshDirectory::TearDown();
  }

  // Makes name as other leaves it.
  void Prepare(const char* name, Other other) {
    switch (other) {
      case Other::kMissing:
        return;
      case Other::kLowerCaseName:
        testing::WriteText(std::string(name) == "USERLOG.BBS" ? "userlog.bbs" : "userlog.dbf",
                           "old bytes");
        return;
      case Other::kDirectory:
        std::filesystem::create_directory(name);
        return;
      default:
        break;
    }
    testing::WriteText(name, "old bytes");
    if (other == Other::kReadOnly) ::SetFileAttributesA(name, FILE_ATTRIBUTE_READONLY);
    if (other == Other::kHoldsExclusively) Hold(name, GENERIC_READ | GENERIC_WRITE, 0);
    if (other == Other::kHoldsDenyingWrite) Hold(name, GENERIC_READ, FILE_SHARE_READ);
    if (other == Other::kHoldsSharing)
      Hold(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  }

  void Hold(const char* name, DWORD access, DWORD sharing) {
    held_ = ::CreateFileA(name, access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    ASSERT_NE(held_, INVALID_HANDLE_VALUE);
  }

  HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_F(DataFileWindows, OpeningAnExistingFileGivesTheCodeOfWhatStandsInTheWay) {
  constexpr AccessRefusal kNone = AccessRefusal::kNone;
  constexpr AccessRefusal kHeld = AccessRefusal::kHeldByAnotherProgram;
  const struct {
    Other other;
    std::uint16_t read_only;   // the code of an open for reading
    std::uint16_t read_write;  // the code of an open for reading and writing
    AccessRefusal why;         // the cause given with a code 5
  } cases[] = {
      {Other::kNothing, 0, 0, kNone},          {Other::kMissing, 2, 2, kNone},
      {Other::kLowerCaseName, 0, 0, kNone},    {Other::kDirectory, 5, 5, AccessRefusal::kDirectory},
      {Other::kHoldsExclusively, 5, 5, kHeld}, {Other::kHoldsDenyingWrite, 0, 5, kHeld},
      {Other::kHoldsSharing, 0, 5, kHeld},
  };
  for (const auto& c : cases) {
    const int which = static_cast<int>(c.other);
    testing::TempDir dir;
    std::filesystem::current_path(dir.path());
    Prepare("USERLOG.BBS", c.other);
    for (const FileAccess access : {FileAccess::kReadOnly, FileAccess::kReadWrite}) {
      DataFile file;
      const OpenResult result = OpenExistingFile(file, "USERLOG.BBS", 512, access);
      const IoCode code = result.code;
      EXPECT_EQ(code, access == FileAccess::kReadOnly ? c.read_only : c.read_write)
          << which << (access == FileAccess::kReadOnly ? " read-only" : " read-write");
      EXPECT_EQ(result.why, code == kIoAccessDenied ? c.why : kNone) << which;
      EXPECT_EQ(file.is_open(), code == 0) << which;
      if (file.is_open()) {
        EXPECT_EQ(CloseFile(file), 0);
      }
    }
    if (held_ != INVALID_HANDLE_VALUE) ::CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
    ::SetFileAttributesA("USERLOG.BBS", FILE_ATTRIBUTE_NORMAL);
    std::filesystem::current_path(dir_.path());
  }
}

// Wine run as root keeps the read-only attribute in the file's mode, which
// does not stop root from writing: there the case cannot be made.
bool ReadOnlyAttributeRefusesWriting() {
  testing::WriteText("PROBE", "");
  ::SetFileAttributesA("PROBE", FILE_ATTRIBUTE_READONLY);
  const HANDLE handle = ::CreateFileA("PROBE", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  ::SetFileAttributesA("PROBE", FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove("PROBE");
  return handle == INVALID_HANDLE_VALUE;
}

TEST_F(DataFileWindows, AReadOnlyFileOpensForReadingOnlyAndIsNotCutByCreating) {
  if (!ReadOnlyAttributeRefusesWriting())
    GTEST_SKIP() << "this file system lets the program write to read-only files (Wine as root)";
  Prepare("USERLOG.BBS", Other::kReadOnly);
  Prepare("USERLOG.DBF", Other::kReadOnly);
  DataFile file;
  EXPECT_EQ(OpenExistingFile(file, "USERLOG.BBS", 512, FileAccess::kReadOnly).code, 0);
  EXPECT_EQ(CloseFile(file), 0);
  const OpenResult opened = OpenExistingFile(file, "USERLOG.BBS", 512, FileAccess::kReadWrite);
  EXPECT_EQ(opened.code, 5);
  EXPECT_EQ(opened.why, AccessRefusal::kReadOnlyFile);
  const OpenResult created = CreateFile(file, "USERLOG.DBF", 1);
  EXPECT_EQ(created.code, 5);
  EXPECT_EQ(created.why, AccessRefusal::kReadOnlyFile);
  EXPECT_EQ(testing::AsText(testing::ReadBytes("USERLOG.DBF")), "old bytes");
  ::SetFileAttributesA("USERLOG.BBS", FILE_ATTRIBUTE_NORMAL);
  ::SetFileAttributesA("USERLOG.DBF", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DataFileWindows, AFileOpenForReadingCanBeOpenedAgainToTakeItsSize) {
  testing::WriteText("USERLOG.BBS", std::string(1024, 'x'));
  DataFile user_log, again;
  ASSERT_EQ(OpenExistingFile(user_log, "USERLOG.BBS", 512, FileAccess::kReadOnly).code, 0);
  ASSERT_EQ(OpenExistingFile(again, "USERLOG.BBS", 1, FileAccess::kReadWrite).code, 0);
  std::int64_t records = 0;
  EXPECT_EQ(FileSizeInRecords(again, records), 0);
  EXPECT_EQ(records, 1024);
  EXPECT_EQ(FileSizeInRecords(user_log, records), 0);
  EXPECT_EQ(records, 2);
  EXPECT_EQ(CloseFile(again), 0);
  EXPECT_EQ(CloseFile(user_log), 0);
}

TEST_F(DataFileWindows, CreatingCutsTheTableUnlessSomethingStandsInTheWayAndThenLosesNothing) {
  const struct {
    Other other;
    std::uint16_t code;
    const char* left_on_disk;  // the name the table has afterwards
    std::uintmax_t size;       // and its size
  } cases[] = {
      {Other::kNothing, 0, "USERLOG.DBF", 0},
      {Other::kMissing, 0, "USERLOG.DBF", 0},
      {Other::kLowerCaseName, 0, "userlog.dbf", 0},  // cut, and kept under its own name
      {Other::kHoldsExclusively, 5, "USERLOG.DBF", 9},
      {Other::kHoldsDenyingWrite, 5, "USERLOG.DBF", 9},  // a spreadsheet that has it open
      {Other::kHoldsSharing, 5, "USERLOG.DBF", 9},
  };  // each refusal here is another program's
  for (const auto& c : cases) {
    const int which = static_cast<int>(c.other);
    testing::TempDir dir;
    std::filesystem::current_path(dir.path());
    Prepare("USERLOG.DBF", c.other);
    DataFile file;
    const OpenResult result = CreateFile(file, "USERLOG.DBF", 1);
    EXPECT_EQ(result.code, c.code) << which;
    EXPECT_EQ(result.why, c.code == 0 ? AccessRefusal::kNone : AccessRefusal::kHeldByAnotherProgram)
        << which;
    if (file.is_open()) {
      EXPECT_EQ(CloseFile(file), 0);
    }
    if (held_ != INVALID_HANDLE_VALUE) ::CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
    ::SetFileAttributesA("USERLOG.DBF", FILE_ATTRIBUTE_NORMAL);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      ++entries;
      EXPECT_EQ(entry.path().filename().string(), c.left_on_disk) << which;
      EXPECT_EQ(entry.file_size(), c.size) << which;
    }
    EXPECT_EQ(entries, 1) << which;
    std::filesystem::current_path(dir_.path());
  }
}

TEST_F(DataFileWindows, ADirectoryInPlaceOfTheTableRefusesItsCreation) {
  std::filesystem::create_directory("USERLOG.DBF");
  DataFile file;
  const OpenResult result = CreateFile(file, "USERLOG.DBF", 1);
  EXPECT_EQ(result.code, 5);
  EXPECT_EQ(result.why, AccessRefusal::kDirectory);
  EXPECT_FALSE(file.is_open());
}

TEST_F(DataFileWindows, ActionsOnAClosedFileFailWithCode103) {
  DataFile file;
  std::array<std::byte, 4> bytes{};
  EXPECT_EQ(WriteRecords(file, bytes), kIoNotOpen);
  EXPECT_EQ(ReadRecords(file, bytes), kIoNotOpen);
  EXPECT_EQ(SeekRecord(file, 0), kIoNotOpen);
  EXPECT_EQ(TruncateAtPosition(file), kIoNotOpen);
  std::int64_t records = 0;
  EXPECT_EQ(FileSizeInRecords(file, records), kIoNotOpen);
  EXPECT_EQ(records, -1);
  EXPECT_EQ(CloseFile(file), kIoNotOpen);
}

TEST_F(DataFileWindows, WritesSeeksAndTheCutAtThePositionShapeTheFile) {
  DataFile file;
  ASSERT_EQ(CreateFile(file, "USERLOG.DBF", 1).code, 0);
  const std::array<std::byte, 6> bytes{std::byte{'a'}, std::byte{'b'}, std::byte{'c'},
                                       std::byte{'d'}, std::byte{'e'}, std::byte{'f'}};
  EXPECT_EQ(WriteRecords(file, bytes), 0);
  EXPECT_EQ(SeekRecord(file, 1), 0);
  EXPECT_EQ(WriteRecords(file, std::span(bytes).first(2)), 0);
  EXPECT_EQ(SeekRecord(file, 4), 0);
  EXPECT_EQ(TruncateAtPosition(file), 0);
  std::int64_t records = 0;
  EXPECT_EQ(FileSizeInRecords(file, records), 0);
  EXPECT_EQ(records, 4);
  bool at_end = false;
  EXPECT_EQ(AtEndOfFile(file, at_end), 0);
  EXPECT_TRUE(at_end);
  EXPECT_EQ(CloseFile(file), 0);
  EXPECT_EQ(testing::AsText(testing::ReadBytes("USERLOG.DBF")), "aabd");
}

}  // namespace
}  // namespace varnhold

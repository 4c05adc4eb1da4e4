#include "platform/empty_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/sequential_file.h"
#include "support/system_fixtures.h"

namespace {

// Which names are the empty device: /dev/null everywhere, NUL and \\.\NUL on
// Windows only, and nothing that merely holds such a name.
TEST(IsEmptyDeviceName, KnowsEachSystemsNames) {
  struct Case {
    const char* path;
    bool posix;
    bool windows;
  };
  const Case cases[] = {
      {"/dev/null", true, true},
      {"NUL", false, true},
      {"nul", false, true},
      {"nUl", false, true},
      {"\\\\.\\NUL", false, true},
      {"\\\\.\\nul", false, true},
      {"//./NUL", false, true},
      {"/dev/null/", false, false},
      {"/dev/NULL", false, false},
      {"/dev//null", false, false},
      {"dev/null", false, false},
      {"NUL.txt", false, false},
      {"C:\\NUL", false, false},
      {"\\\\?\\NUL", false, false},
      {"\\\\.\\NULL", false, false},
      {"NULL", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEmptyDeviceName(c.path, false), c.posix) << c.path;
    EXPECT_EQ(IsEmptyDeviceName(c.path, true), c.windows) << c.path;
  }
}

// Every way in reads the empty device as an empty regular file that stays
// as it was, so a run that checks its inputs before and after reading finds
// nothing amiss; other devices are still refused.
TEST(EmptyDevice, ReadsAsAnEmptyFileEverywhere) {
  for (const std::string& device : EmptyDevices()) {
    SCOPED_TRACE(device);
    EXPECT_TRUE(FileExists(device));
    EXPECT_EQ(FileSize(device), 0u);
    const std::optional<FileState> state = FileStateOf(device);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->kind, FileState::Kind::Regular);
    EXPECT_FALSE(CheckReadable(device, ReadableKinds::RegularFiles));

    ByteBuffer bytes;
    EXPECT_EQ(ReadWholeFile(device, bytes, ReadableKinds::RegularFiles, *state), ReadStatus::Read);
    EXPECT_EQ(bytes.size(), 0u);

    SequentialFile file;
    ASSERT_EQ(file.Open(device, ReadableKinds::RegularFiles, *state), ReadStatus::Read);
    char piece[16];
    EXPECT_EQ(file.Read(piece, sizeof piece), std::optional<std::size_t>(0));
    EXPECT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(piece, sizeof piece), std::optional<std::size_t>(0));
  }
  for (const std::string& device : CharacterDevices()) {
    SCOPED_TRACE(device);
    SequentialFile file;
    EXPECT_EQ(file.Open(device, ReadableKinds::RegularFilesAndPipes), ReadStatus::Failed);
    const std::optional<FileError> error =
        CheckReadable(device, ReadableKinds::RegularFilesAndPipes);
    ASSERT_TRUE(error);
#ifdef _WIN32
    // Windows opens the console for reading and then finds it is no file;
    // with no console to open (Wine under a test runner) the open itself
    // fails. Either way it is refused.
    EXPECT_TRUE(error->kind == FileError::Kind::NotAFile ||
                error->kind == FileError::Kind::System);
#else
    EXPECT_EQ(error->kind, FileError::Kind::NotAFile);
#endif
  }
}

}  // namespace

#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

// What each kind of path reads as, for both choices of readable kinds: the
// settings file takes regular files only, the loader reads named pipes too.
TEST(ReadWholeFile, StatusFollowsWhatIsAtThePath) {
  TempDir dir;
  const std::string file = dir.Write("a.txt", "one\r\ntwo");
  const std::string empty = dir.Write("empty.txt", "");
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));

  struct Case {
    std::string path;
    ReadStatus regularOnly;
    ReadStatus anything;
    std::string bytes;  // when read
  };
  const std::vector<Case> cases = {
      {file, ReadStatus::Read, ReadStatus::Read, "one\r\ntwo"},
      {empty, ReadStatus::Read, ReadStatus::Read, ""},
      {pipe, ReadStatus::Failed, ReadStatus::Read, ""},  // no writer: empty, never waits
      {dir.file("folder"), ReadStatus::Failed, ReadStatus::Failed, ""},
      {dir.file("missing"), ReadStatus::Missing, ReadStatus::Missing, ""},
      {file + "/below", ReadStatus::Failed, ReadStatus::Failed, ""},
      {"", ReadStatus::Failed, ReadStatus::Failed, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "stale";
    EXPECT_EQ(ReadWholeFile(c.path, bytes, ReadableKinds::RegularFiles), c.regularOnly) << c.path;
    EXPECT_EQ(ReadWholeFile(c.path, bytes, ReadableKinds::AnythingButFolders), c.anything)
        << c.path;
    EXPECT_EQ(bytes, c.bytes) << c.path;
  }
}

// The whole content replaces the old one, the permissions stay, and no
// temporary file is left behind.
TEST(ReplaceFileWith, ReplacesWholeAndLeavesNothingElse) {
  TempDir dir;
  const std::string path = dir.Write("PAIRCFG.INI", "old content that is longer");
  ::chmod(path.c_str(), 0640);
  for (SyncPolicy sync : {SyncPolicy::SyncBeforeRename, SyncPolicy::NoSync}) {
    ASSERT_TRUE(ReplaceFileWith(path, "new", sync));
    EXPECT_EQ(ReadAll(path), "new");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_FALSE(ReplaceFileWith(dir.file("no/such/folder"), "x", SyncPolicy::NoSync));
  EXPECT_FALSE(ReplaceFileWith(dir.path() + "/", "x", SyncPolicy::NoSync));
}

}  // namespace

#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// What each kind of path reads as, for both choices of readable kinds: the
// settings file written back takes regular files only, the loader and the
// settings read once take named pipes too. A device is never read (/dev/zero
// would never end).
TEST(ReadWholeFile, StatusFollowsWhatIsAtThePath) {
  TempDir dir;
  const std::string file = dir.Write("a.txt", "one\r\ntwo");
  const std::string empty = dir.Write("empty.txt", "");
  const std::string pipe = dir.file("pipe");
  const bool hasPipe = MakeFifo(pipe);  // not where there are no FIFOs
  std::filesystem::create_directory(dir.file("folder"));

  struct Case {
    std::string path;
    ReadStatus regularOnly;
    ReadStatus pipesToo;
    std::string bytes;  // when read
  };
  std::vector<Case> cases = {
      {file, ReadStatus::Read, ReadStatus::Read, "one\r\ntwo"},
      {empty, ReadStatus::Read, ReadStatus::Read, ""},
      {pipe, ReadStatus::Failed, ReadStatus::Read, ""},  // no writer: empty, never waits
      {dir.file("folder"), ReadStatus::Failed, ReadStatus::Failed, ""},
      {dir.file("missing"), ReadStatus::Missing, ReadStatus::Missing, ""},
      {file + "/below", ReadStatus::Failed, ReadStatus::Failed, ""},
      {"", ReadStatus::Failed, ReadStatus::Failed, ""},
  };
  for (const std::string& device : CharacterDevices())
    cases.push_back({device, ReadStatus::Failed, ReadStatus::Failed, ""});
  for (const Case& c : cases) {
    if (c.path == pipe && !hasPipe) continue;
    std::string bytes = "stale";
    EXPECT_EQ(ReadWholeFile(c.path, bytes, ReadableKinds::RegularFiles), c.regularOnly) << c.path;
    EXPECT_EQ(ReadWholeFile(c.path, bytes, ReadableKinds::RegularFilesAndPipes), c.pipesToo)
        << c.path;
    EXPECT_EQ(bytes, c.bytes) << c.path;
  }
}

// The whole content replaces the old one, the permissions stay, and no
// temporary file is left behind.
TEST(ReplaceFileWith, ReplacesWholeAndLeavesNothingElse) {
  TempDir dir;
  const std::string path = dir.Write("PAIRCFG.INI", "old content that is longer");
  SetMode(path, 0640);
  for (SyncPolicy sync : {SyncPolicy::SyncBeforeRename, SyncPolicy::NoSync}) {
    ASSERT_TRUE(ReplaceFileWith(path, "new", sync));
    EXPECT_EQ(ReadAll(path), "new");
    if (HasPermissionBits()) {
      EXPECT_EQ(ModeOf(path), 0640u);
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_FALSE(ReplaceFileWith(dir.file("no/such/folder"), "x", SyncPolicy::NoSync));
  EXPECT_FALSE(ReplaceFileWith(dir.path() + "/", "x", SyncPolicy::NoSync));
}

}  // namespace

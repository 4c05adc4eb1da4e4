#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// What each kind of path reads as, for both choices of readable kinds: the
// settings file written back takes regular files only, the loader and the
// settings read once take named pipes too. A device is never read (/dev/zero
// would never end), but for the system's empty one, read as an empty file.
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
  for (const std::string& device : EmptyDevices())
    cases.push_back({device, ReadStatus::Read, ReadStatus::Read, ""});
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

// The checks foresee what reading and replacing will do: each says why
// exactly where the operation itself fails.
TEST(FileChecks, AgreeWithReadingAndReplacing) {
  TempDir dir;
  const std::string file = dir.Write("a.txt", "one");
  const std::string readOnly = dir.Write("read-only.txt", "kept");
  SetMode(readOnly, 0444);
  std::filesystem::create_directory(dir.file("folder"));
  std::vector<std::string> devices = CharacterDevices();
  for (const std::string& device : EmptyDevices()) devices.push_back(device);
  std::vector<std::string> paths = {file,
                                    readOnly,
                                    dir.file("folder"),
                                    dir.file("missing.txt"),
                                    dir.file("no/such/folder/a.txt"),
                                    file + "/below",
                                    ""};
  paths.insert(paths.end(), devices.begin(), devices.end());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::string bytes;
    const bool read = ReadWholeFile(path, bytes, ReadableKinds::RegularFiles) == ReadStatus::Read;
    const std::optional<FileError> readError = CheckReadable(path, ReadableKinds::RegularFiles);
    EXPECT_EQ(!readError, read);
    if (readError) {
      EXPECT_EQ(readError->path, path);
      EXPECT_TRUE(readError->kind != FileError::Kind::System || readError->code != 0);
    }
    // Devices are written through, not replaced: the check has no say there.
    if (std::find(devices.begin(), devices.end(), path) != devices.end()) continue;
    const std::optional<FileError> writeError = CheckReplaceable(path);
    // A careful writer leaves a read-only file alone, though it could
    // replace it.
    if (path == readOnly) {
      EXPECT_TRUE(writeError);
      continue;
    }
    EXPECT_EQ(!writeError, ReplaceFileWith(path, ReadAll(path), SyncPolicy::NoSync));
  }
  SetMode(readOnly, 0644);
}

// A symbolic link that leads nowhere is neither written through, which
// would create a file wherever it points, nor replaced: it stays as it was.
TEST(ReplaceFileWith, RefusesLinksThatLeadNowhere) {
  if (const char* why = WhyNoSymlinks()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string dangling = dir.file("dangling.txt");
  const std::string looping = dir.file("looping.txt");
  ASSERT_TRUE(MakeSymlink(dir.file("nowhere/target.txt"), dangling));
  ASSERT_TRUE(MakeSymlink(dir.file("target.txt"), dir.file("dangling-here.txt")));
  ASSERT_TRUE(MakeSymlink(looping, looping));
  for (const std::string& link : {dangling, dir.file("dangling-here.txt"), looping}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(ReplaceFileWith(link, "x", SyncPolicy::NoSync));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf(link)));
    const std::optional<FileError> error = CheckReplaceable(link);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, link == looping ? FileError::Kind::System
                                           : FileError::Kind::DanglingLink);
  }
  EXPECT_EQ(Listing(dir.path()),
            (std::vector<std::string>{"dangling-here.txt", "dangling.txt", "looping.txt"}));
  // A link that leads to a file is written through, as before.
  dir.Write("target.txt", "old");
  EXPECT_TRUE(ReplaceFileWith(dir.file("dangling-here.txt"), "new", SyncPolicy::NoSync));
  EXPECT_EQ(ReadAll(dir.file("target.txt")), "new");
}

}  // namespace

// What Pairlet promises about the files it writes (see the README): special
// files are written through, a replaced file keeps its owner, group and
// permission bits, and no temporary file outlives the write.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

#include "platform/private_profile.h"
#include "report/write_result_file.h"
#include "support/result_rows.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/posix/waiting_reader.h"

namespace {

// The user and group "nobody" on Debian.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

ResultList OneRow() { return RowsOfTexts({{"abc", RowMark::Modified, "abd"}}); }

Settings ResultSettings(const std::string& outPath) {
  Settings s = DefaultSettings("/nowhere");
  s.OUT_PATH = outPath;
  return s;
}

// The bytes WriteResultFile writes for OneRow() under s, from a regular file.
std::string ExpectedResult(const Settings& s) {
  TempDir elsewhere;
  Settings copy = s;
  copy.OUT_PATH = elsewhere.file("Result.txt");
  copy.BACK_UP = 0;
  ScriptedMessages messages;
  EXPECT_TRUE(WriteResultFile(FileRec{}, FileRec{}, OneRow(), copy));
  return ReadAll(copy.OUT_PATH);
}

// A FIFO or a socket at OUT_PATH gets the result written into it: no
// temporary file, no rename, no backup, and the special file stays.
TEST(WriteResultFile, WritesStraightIntoAFifoOrASocket) {
  for (const mode_t type : {mode_t{S_IFIFO}, mode_t{S_IFSOCK}}) {
    SCOPED_TRACE(type == S_IFIFO ? "FIFO" : "socket");
    TempDir dir;
    Settings s = ResultSettings(dir.file("Result.txt"));
    s.BACK_UP = 1;
    WaitingReader reader(s.OUT_PATH, type);
    ScriptedMessages messages;
    EXPECT_TRUE(WriteResultFile(FileRec{}, FileRec{}, OneRow(), s));
    EXPECT_EQ(reader.Finish(), ExpectedResult(s));
    EXPECT_TRUE(IsFileType(s.OUT_PATH, type));
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Result.txt"});
    EXPECT_TRUE(messages.shown().empty());
  }
}

// A character device is written through as well; /dev/null then keeps only
// the exit status of a batch run.
TEST(WriteResultFile, WritesStraightIntoACharacterDevice) {
  TempDir dir;
  std::string device = dir.file("null");
  // A node of our own when we may make one, so that a fault cannot touch the
  // system's /dev/null.
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::access(device.c_str(), W_OK) != 0) {
    if (::geteuid() == 0) GTEST_SKIP() << "no device node of our own";
    device = "/dev/null";
  }
  ScriptedMessages messages;
  EXPECT_TRUE(WriteResultFile(FileRec{}, FileRec{}, OneRow(), ResultSettings(device)));
  EXPECT_TRUE(IsFileType(device, S_IFCHR));
  EXPECT_TRUE(messages.shown().empty());
}

// A block device is no place for a result: the usual write failure.
TEST(WriteResultFile, RefusesABlockDevice) {
  TempDir dir;
  const std::string device = dir.file("Result.txt");
  if (::mknod(device.c_str(), S_IFBLK | 0600, makedev(7, 200)) != 0)
    GTEST_SKIP() << "no block device node of our own";
  ScriptedMessages messages;
  EXPECT_FALSE(WriteResultFile(FileRec{}, FileRec{}, OneRow(), ResultSettings(device)));
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_TRUE(IsFileType(device, S_IFBLK));
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Result.txt"});
}

// A process id that no process has any longer.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Where a write was cut short by SIGKILL, its temporary file is removed by the
// next write in that folder, unless its process is still running.
TEST(WriteResultFile, RemovesTemporaryFilesOfGoneProcesses) {
  TempDir dir;
  const std::string gone = ".pairlet-" + std::to_string(GonePid()) + "-7.tmp";
  const std::string running = ".pairlet-" + std::to_string(::getppid()) + "-7.tmp";
  for (const std::string& name : {gone, running, std::string(".pairlet-notes.tmp")})
    dir.Write(name, "left over");
  ScriptedMessages messages;
  ASSERT_TRUE(
      WriteResultFile(FileRec{}, FileRec{}, OneRow(), ResultSettings(dir.file("Result.txt"))));
  std::vector<std::string> expected{".pairlet-notes.tmp", "Result.txt", running};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(dir.path()), expected);
}

// A replaced file keeps the owner, the group and the permission bits of the
// file it replaces; only root may give a file to another user.
TEST(FileOwnership, ReplacedResultAndSettingsFilesKeepTheirOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const struct {
    const char* name;
    bool (*replace)(const std::string& path);
  } cases[] = {
      {"Result.txt",
       [](const std::string& path) {
         return WriteResultFile(FileRec{}, FileRec{}, OneRow(), ResultSettings(path));
       }},
      {"PAIRCFG.INI",
       [](const std::string& path) { return WritePrivateProfileString("S", "K", "new", path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, "[S]\r\nK=old\r\n");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ScriptedMessages messages;
    ASSERT_TRUE(c.replace(path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNogroup);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_NE(ReadAll(path), "[S]\r\nK=old\r\n");
  }
}

// A result file with a second hard link is replaced like any other: its path
// gets the new result and the other name keeps the old one (see the README).
TEST(WriteResultFile, ReplacesAHardLinkedResult) {
  TempDir dir;
  const std::string path = dir.Write("Result.txt", "previous result");
  ASSERT_EQ(::link(path.c_str(), dir.file("other.txt").c_str()), 0);
  ScriptedMessages messages;
  ASSERT_TRUE(WriteResultFile(FileRec{}, FileRec{}, OneRow(), ResultSettings(path)));
  EXPECT_EQ(ReadAll(path), ExpectedResult(ResultSettings(path)));
  EXPECT_EQ(ReadAll(dir.file("other.txt")), "previous result");
}

}  // namespace

// Loading what only POSIX systems have: devices, sockets, pipes by path.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "load_file_checks.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace {

// A Unix socket's file at path (binding leaves it there); returns path.
std::string BoundSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  return path;
}

// Devices and sockets are refused at once, with the open error, and the lines
// of the last good load stay: /dev/zero and /dev/urandom would never end.
TEST(LoadFile, RefusesDevicesAndSockets) {
  TempDir dir;
  const std::string good = dir.Write("good.txt", "a\r\nb\r\n");
  const std::string socket = BoundSocket(dir.file("socket"));
  for (const std::string& bad :
       {std::string("/dev/zero"), std::string("/dev/urandom"), std::string("/dev/null"), socket}) {
    SCOPED_TRACE(bad);
    FileRec rec;
    std::vector<Message> shown;
    LoadBadAfterGood(rec, good, bad, shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "オープンエラー");
    EXPECT_EQ(KeptLines(rec), (std::vector<std::string>{"a", "b"}));
  }
}

// An anonymous pipe, as the shell's <(command) hands one over, is read whole.
TEST(LoadFile, ReadsAPipe) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "a\r\nb", 4), 4);
  ::close(ends[1]);
  ScriptedMessages messages;
  FileRec rec;
  rec.FullPath = "/dev/fd/" + std::to_string(ends[0]);
  EXPECT_TRUE(LoadFile(rec, PlainSettings()));
  ::close(ends[0]);
  EXPECT_EQ(KeptLines(rec), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace

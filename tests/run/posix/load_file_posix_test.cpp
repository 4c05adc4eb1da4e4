// Loading what only POSIX systems have: devices, sockets, pipes by path.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "load_file_checks.h"
#include "run/same_bytes.h"
#include "run/stream_compare.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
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
       {std::string("/dev/zero"), std::string("/dev/urandom"), socket}) {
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

// A pipe opened by the shell (<(command), /dev/stdin) or a FIFO keeps the
// name the user gave it, and its size is not known: no "0".
TEST(LoadFile, APipeIsNamedByItsPathAndHasNoSize) {
  TempDir dir;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[1]);
  std::vector<std::pair<std::string, std::string>> pipes = {
      {"/dev/fd/" + std::to_string(ends[0]), std::to_string(ends[0])}};
  if (!WhyNoFifos() && MakeFifo(dir.file("fifo"))) pipes.push_back({dir.file("fifo"), "fifo"});
  for (const auto& [path, name] : pipes) {
    SCOPED_TRACE(path);
    FileRec rec;
    SetTypedFilePath(rec, path);
    EXPECT_EQ(rec.FileName, name);
    EXPECT_EQ(rec.DirPath + rec.FileName, path);
    ASSERT_TRUE(TakeFileFacts(rec));
    EXPECT_EQ(rec.SizeText, "");
    EXPECT_FALSE(rec.StampText.empty());
  }
  ::close(ends[0]);
}

// A pipe is read once: the streamed run gives its record no size, and
// cannot tell whether its bytes were the other file's.
TEST(LoadFile, APipeComparedAsItIsReadHasNoSizeAndNoByteComparison) {
  TempDir dir;
  const std::string text = "a\r\nb\r\n";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  FileRec a, b;
  a.FullPath = "/dev/fd/" + std::to_string(ends[0]);
  b.FullPath = dir.Write("b.txt", text);
  struct TotalsSink final : RowSink {
    std::optional<ReportTotals> totals;
    void Begin(const ReportStart&) override {}
    void Row(std::uint64_t, const ResultRow&) override {}
    void Gap(const RowGap&) override {}
    void End(const ReportTotals& t) override { totals = t; }
  } sink;
  ASSERT_FALSE(CompareStreams(a, b, PlainSettings(), sink).failure);
  ::close(ends[0]);
  EXPECT_EQ(a.SizeText, "");
  EXPECT_EQ(b.SizeText, std::to_string(text.size()));
  ASSERT_TRUE(sink.totals);
  EXPECT_TRUE(sink.totals->FilesSame());
  EXPECT_EQ(sink.totals->bytesSame, std::nullopt);
  EXPECT_EQ(SameBytes(a, b), std::nullopt);
}

}  // namespace

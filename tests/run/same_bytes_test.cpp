// Whether the two files of a pair hold the same bytes: asked of records read
// whole (SameBytes) and found out by the streamed run when every row is the
// same (ReportTotals::bytesSame).
#include "run/same_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/load_file.h"
#include "run/stream_compare.h"
#include "support/temp_dir.h"

namespace {

// A file of more than one piece of the comparison's reads.
const std::string kLong = [] {
  std::string text;
  while (text.size() < (std::size_t{3} << 20)) text += "a line of text\r\n";
  return text;
}();

struct BytesCase {
  const char* name;
  std::string a, b;
  std::optional<bool> same;
};

const BytesCase kCases[] = {
    {"identical", "a\r\nb\r\n", "a\r\nb\r\n", true},
    {"both empty", "", "", true},
    {"line ends differ", "a\r\nb\r\n", "a\nb\n", false},
    {"one byte differs, same size", "a\r\nb\r\n", "a\r\nc\r\n", false},
    {"one is longer", "a\r\nb\r\n", "a\r\nb\r\nc", false},
    {"identical beyond a piece", kLong, kLong, true},
    {"the last byte differs beyond a piece", kLong, kLong.substr(0, kLong.size() - 1) + "x",
     false},
    {"a byte differs in the second piece", kLong,
     kLong.substr(0, std::size_t{1} << 20) + "X" + kLong.substr((std::size_t{1} << 20) + 1),
     false},
};

FileRec Loaded(const std::string& path) {
  FileRec rec;
  rec.FullPath = path;
  EXPECT_TRUE(ReadInputFile(rec, DefaultSettings("/nowhere")));
  return rec;
}

TEST(SameBytes, ComparesEveryByteOfTwoLoadedFiles) {
  TempDir dir;
  for (const BytesCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const FileRec a = Loaded(dir.Write("a.txt", c.a));
    const FileRec b = Loaded(dir.Write("b.txt", c.b));
    EXPECT_EQ(SameBytes(a, b), c.same);
    EXPECT_EQ(SameBytes(b, a), c.same);
  }
}

TEST(SameBytes, AFileIsTheSameAsItself) {
  TempDir dir;
  const FileRec a = Loaded(dir.Write("a.txt", "a\r\n"));
  EXPECT_EQ(SameBytes(a, a), true);
}

// Bytes read again say nothing of what was compared once a file changed, or
// when its facts were never taken.
TEST(SameBytes, UnknownForAFileThatChangedOrWasNeverRead) {
  TempDir dir;
  const FileRec a = Loaded(dir.Write("a.txt", "a\r\nb\r\n"));
  const FileRec b = Loaded(dir.Write("b.txt", "a\r\nb\r\n"));
  FileRec unread;
  unread.FullPath = dir.file("b.txt");
  EXPECT_EQ(SameBytes(a, unread), std::nullopt);
  // Written to since, in place: the same size, a later time.
  const auto written = std::filesystem::last_write_time(PathOf(b.FullPath));
  dir.Write("b.txt", "a\r\nB\r\n");
  std::filesystem::last_write_time(PathOf(b.FullPath), written + std::chrono::seconds(10));
  EXPECT_EQ(SameBytes(a, b), std::nullopt);
  dir.Write("b.txt", "a\r\nb\r\nc\r\n");
  EXPECT_EQ(SameBytes(a, b), std::nullopt);
}

class TotalsSink final : public RowSink {
 public:
  std::optional<ReportTotals> totals;
  void Begin(const ReportStart&) override {}
  void Row(std::uint64_t, const ResultRow&) override {}
  void Gap(const RowGap&) override {}
  void End(const ReportTotals& t) override { totals = t; }
};

// The streamed run looks only when every row is the same; then it tells
// files of the same bytes from files the settings made the same.
TEST(SameBytes, TheStreamedRunFillsTheTotals) {
  TempDir dir;
  Settings lfEndsLines = DefaultSettings("/nowhere");
  lfEndsLines.IN_EOL = 1;
  const struct {
    const char* name;
    std::string a, b;
    std::optional<bool> bytesSame;
  } cases[] = {
      {"identical", kLong, kLong, true},
      {"the same by the line-end rule", "a\r\nb\r\n", "a\nb\n", false},
      {"different rows", "a\r\nb\r\n", "a\r\nc\r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileRec a, b;
    a.FullPath = dir.Write("a.txt", c.a);
    b.FullPath = dir.Write("b.txt", c.b);
    TotalsSink sink;
    ASSERT_FALSE(CompareStreams(a, b, lfEndsLines, sink).failure);
    ASSERT_TRUE(sink.totals);
    EXPECT_EQ(sink.totals->bytesSame, c.bytesSame);
  }
}

}  // namespace

// Files that change while they are read: cut short, grown, written to,
// touched, replaced or removed between the moment their facts are taken and
// the end of their reading. Each reader must tell it, never hand on what it
// read as the file the header describes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/load_file.h"
#include "platform/sequential_file.h"
#include "run/run_compare.h"
#include "run/stream_compare.h"
#include "support/fake_run_host.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace {

// Sets the last-write time of the file at path.
void SetWriteTime(const std::string& path, const timespec& when) {
  const timespec times[2] = {{0, UTIME_OMIT}, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

timespec WriteTimeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mtim;
}

std::uint64_t SizeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return static_cast<std::uint64_t>(st.st_size);
}

void Append(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// What may happen to a file at path once its facts are taken.
struct Change {
  const char* name;
  std::function<void(const std::string& path)> apply;
  bool changes;  // the file read afterwards is not the one its facts describe
};

std::vector<Change> Changes() {
  return {
      {"untouched", [](const std::string&) {}, false},
      {"cut short",
       [](const std::string& path) {
         ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(SizeOf(path) / 2)), 0);
       },
       true},
      {"emptied", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); },
       true},
      {"grown", [](const std::string& path) { Append(path, "one more line\r\n"); }, true},
      // Bytes written in place keep the size: the time tells. It is set apart
      // by hand, as a write in the same clock tick as the facts keeps it.
      {"written to in place",
       [](const std::string& path) {
         const timespec before = WriteTimeOf(path);
         const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
         ASSERT_GE(fd, 0);
         EXPECT_EQ(::pwrite(fd, "XY", 2, 0), 2);
         ::close(fd);
         SetWriteTime(path, {before.tv_sec + 10, before.tv_nsec});
       },
       true},
      {"touched", [](const std::string& path) { SetWriteTime(path, {1000000000, 5}); }, true},
      // Another file of the same bytes and time takes its place: only which
      // file it is tells.
      {"replaced by a copy",
       [](const std::string& path) {
         const std::string copy = path + ".new";
         {
           const std::string bytes = ReadAll(path);
           FILE* out = std::fopen(copy.c_str(), "wb");
           ASSERT_NE(out, nullptr);
           std::fwrite(bytes.data(), 1, bytes.size(), out);
           std::fclose(out);
         }
         SetWriteTime(copy, WriteTimeOf(path));
         ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
       },
       true},
  };
}

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\x82\xa0 line " + std::to_string(i) + "\r\n";
  return text;
}

// A whole file read after its facts were taken: read only as the file they
// describe.
TEST(FileChange, ReadingWholeHoldsTheFileToItsFacts) {
  TempDir dir;
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    const std::string path = dir.Write("a.txt", Lines(100));
    const std::optional<FileState> facts = FileStateOf(path);
    ASSERT_TRUE(facts);
    change.apply(path);
    ByteBuffer bytes;
    const ReadStatus status =
        ReadWholeFile(path, bytes, ReadableKinds::RegularFilesAndPipes, *facts);
    EXPECT_EQ(status, change.changes ? ReadStatus::Changed : ReadStatus::Read);
    if (change.changes) {
      EXPECT_EQ(bytes.size(), 0u);
    }
  }
}

// The same change between two reads of a file read in pieces: the reader
// fails, as changed, at the latest when it reaches the end.
TEST(FileChange, ReadingInPiecesNoticesAChangeBetweenReads) {
  TempDir dir;
  std::vector<Change> changes = Changes();
  changes.push_back(
      {"removed", [](const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }, true});
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const std::string path = dir.Write("a.txt", Lines(100));
    const std::optional<FileState> facts = FileStateOf(path);
    SequentialFile file;
    ASSERT_EQ(file.Open(path, ReadableKinds::RegularFilesAndPipes, facts), ReadStatus::Read);
    char piece[64];
    ASSERT_EQ(file.Read(piece, sizeof piece), sizeof piece);
    change.apply(path);
    std::optional<std::size_t> got;
    while ((got = file.Read(piece, sizeof piece)) && *got > 0) {
    }
    EXPECT_EQ(!got, change.changes);
    EXPECT_EQ(file.changed(), change.changes);
  }
}

// A file that changed between its facts and its opening is refused at once.
TEST(FileChange, OpeningInPiecesRefusesAFileThatIsNotItsFacts) {
  TempDir dir;
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    const std::string path = dir.Write("a.txt", Lines(100));
    const std::optional<FileState> facts = FileStateOf(path);
    change.apply(path);
    SequentialFile file;
    EXPECT_EQ(file.Open(path, ReadableKinds::RegularFilesAndPipes, facts),
              change.changes ? ReadStatus::Changed : ReadStatus::Read);
  }
}

// The files of /proc occupy no blocks and have no size, yet hold text: they
// are read whole, not taken for files cut short.
TEST(FileChange, FilesOfProcAreNotTakenForChangedOnes) {
  FileRec rec;
  rec.FullPath = "/proc/version";
  if (!FileStateOf(rec.FullPath)) GTEST_SKIP() << "no /proc here";
  ScriptedMessages messages;
  EXPECT_TRUE(LoadFile(rec, DefaultSettings("/nowhere")));
  EXPECT_GT(rec.LineCount(), 0u);
  EXPECT_TRUE(messages.shown().empty());
}

// A sink that changes one of the files once the header is written, while
// both are still being read; it records whether the run reached its end.
class ChangingSink final : public RowSink {
 public:
  std::function<void()> onBegin;
  bool ended = false;
  void Begin(const ReportStart&) override { onBegin(); }
  void Row(std::uint64_t, const ResultRow&) override {}
  void Gap(const RowGap&) override {}
  void End(const ReportTotals&) override { ended = true; }
};

// The streamed run: the readers are only a few pieces ahead of the matcher
// when the header goes out (their queues are bounded), so a file of many
// pieces is changed while it is read. The run fails, naming the file and
// that it changed, and never ends its report.
TEST(FileChange, TheStreamedRunFailsOnAFileChangedWhileItIsRead) {
  TempDir dir;
  const std::string text = Lines(600000);  // about 9 MB: a few MB are read ahead at most
  ASSERT_GT(text.size(), std::size_t{8} << 20);
  for (const Change& change : Changes()) {
    for (int changed = 0; changed < 2; ++changed) {
      SCOPED_TRACE(std::string(change.name) + " in file " + std::to_string(changed));
      const std::string pathA = dir.Write("a.txt", text);
      const std::string pathB = dir.Write("b.txt", text);
      FileRec a, b;
      a.FullPath = pathA;
      b.FullPath = pathB;
      ChangingSink sink;
      sink.onBegin = [&] { change.apply(changed == 0 ? pathA : pathB); };
      const StreamOutcome outcome = CompareStreams(a, b, DefaultSettings("/nowhere"), sink);
      if (!change.changes) {
        EXPECT_FALSE(outcome.failure);
        EXPECT_TRUE(sink.ended);
        continue;
      }
      EXPECT_EQ(outcome.failure, StreamFailure::ReadFailed);
      EXPECT_EQ(outcome.failedFile, changed);
      EXPECT_TRUE(outcome.fileChanged);
      EXPECT_FALSE(sink.ended);
    }
  }
}

// The window's run takes both files' facts before it reads either: a host
// whose first cancel check (once the facts are taken, before any read)
// changes file A sees a run that names the file as changed.
TEST(FileChange, TheWindowsRunNamesAFileChangedWhileItIsRead) {
  TempDir dir;
  for (const Change& change : Changes()) {
    if (!change.changes) continue;
    SCOPED_TRACE(change.name);
    const RunRequest request{dir.Write("a.txt", Lines(100)), dir.Write("b.txt", Lines(100)), {},
                             {}, DefaultSettings(dir.path())};
    FakeRunHost window;
    bool changed = false;
    // Later checks come from both files' reading threads at once: they only
    // read the flag.
    window.cancelWhen = [&] {
      if (!changed) {
        change.apply(request.PathA);
        changed = true;
      }
      return false;
    };
    ScriptedMessages messages;
    RunResult result;
    EXPECT_FALSE(PrepareFiles(request, result, window));
    ASSERT_EQ(messages.shown().size(), 1u);
    const Message& shown = messages.shown()[0];
    EXPECT_EQ(shown.text, "読み込んでいる間にファイルが変更されました。\r" + request.PathA);
    EXPECT_EQ(shown.title, "ファイル読み込みエラー");
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(window.calls.empty());
  }
}

}  // namespace

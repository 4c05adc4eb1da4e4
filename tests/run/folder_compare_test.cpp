// The folder run over small trees: every status, the entries in path order
// whatever order the workers finish in, the folders' roll-up, links that
// would loop, filters, quick mode, cancel, and top folders that cannot be read.
#include "run/folder_compare.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "folder_tree.h"
#include "run/settled_entries.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// The entries as a report gets them: in path order, each with its final status.
class Recorded final : public FolderReportSink {
 public:
  // Begin is counted so tests can check it comes once per run, and never when a top folder cannot
  // be read.
  void Begin(const FolderReportStart&) override { ++begun; }
  void Entry(const FolderEntry& entry) override { entries.push_back(entry); }
  void End(const FolderSummary&) override {}

  // Reduces each entry to path and status, the form of the expected lists, so one vector
  // comparison checks both order and statuses.
  std::vector<ExpectedEntry> Statuses() const {
    std::vector<ExpectedEntry> list;
    for (const FolderEntry& e : entries) list.push_back({e.path, e.status});
    return list;
  }
  // Throwing rather than returning a default makes a missing path fail the test at once instead of
  // letting it read a wrong entry.
  const FolderEntry& At(const std::string& path) const {
    for (const FolderEntry& e : entries)
      if (e.path == path) return e;
    throw std::runtime_error("no entry " + path);
  }

  int begun = 0;
  std::vector<FolderEntry> entries;
};

// Threads, filters and modes keep the request's own defaults until a test sets them.
FolderRequest RequestFor(const FolderTrees& trees) {
  FolderRequest request;
  request.folderA = trees.a;
  request.folderB = trees.b;
  request.settings = DefaultSettings("/nowhere");
  return request;
}

// CompareFolders reports to a FolderSink, numbering entries and settling folders later, as
// StoppingSink shows. SettledEntries sits between it and the report, and its start is built from
// the same request's folders, settings and quick flag, so both describe one run.
FolderOutcome Compare(const FolderRequest& request, Recorded& report,
                      std::stop_token stop = {}) {
  const FolderReportStart start{request.folderA, request.folderB, request.settings, request.quick,
                                std::nullopt};
  SettledEntries settled(report, start);
  return CompareFolders(request, settled, std::move(stop));
}

TEST(FolderCompare, EveryStatusInPathOrder) {
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  // One worker and four must give the same list, so the order cannot depend on which worker
  // finishes first.
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    FolderRequest request = RequestFor(trees);
    request.threads = threads;
    Recorded report;
    const FolderOutcome outcome = Compare(request, report);
    EXPECT_EQ(report.Statuses(), trees.expected);
    EXPECT_EQ(report.begun, 1);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.summary.Of(EntryStatus::Different), 3u);  // bin, sub, sub/diff.txt

    const FolderEntry& diff = report.At("sub/diff.txt");
    // one/two against one/TWO/three: "one" matches, "two" against "TWO" is one modified row, and
    // "three" is only in B, so there is one row of each mark. The depth is 1 because the file sits
    // one folder down, in sub.
    ASSERT_TRUE(diff.rows);
    EXPECT_EQ(diff.rows->Rows(RowMark::Same), 1u);
    EXPECT_EQ(diff.rows->Rows(RowMark::Modified), 1u);
    EXPECT_EQ(diff.rows->Rows(RowMark::OnlyB), 1u);
    EXPECT_EQ(diff.depth, 1u);
    // Binary contents still count as Different but carry no rows, as no text comparison is made.
    EXPECT_TRUE(report.At("bin").binary);
    EXPECT_FALSE(report.At("bin").rows);
    // onlydir holds f1.txt and deeper/f2.txt, so files counts both, the one in a subfolder too. B
    // has nothing there, so its kind is empty.
    const FolderEntry& only = report.At("onlydir");
    EXPECT_EQ(only.files, 2u);
    EXPECT_EQ(only.a.kind, EntryKind::Folder);
    EXPECT_FALSE(only.b.kind);
    // The same text under different encodings, with each side's encoding reported on its own.
    const FolderEntry& japanese = report.At("日本語.txt");
    EXPECT_EQ(japanese.a.encoding, TextEncoding::Utf8);
    EXPECT_EQ(japanese.b.encoding, TextEncoding::Cp932);
    // Only where permission bits work. The error belongs to side 0, A, whose copy was set to mode
    // 0.
    if (trees.unreadable) {
      const FolderEntry& unreadable = report.At("unreadable.txt");
      ASSERT_TRUE(unreadable.error);
      EXPECT_EQ(unreadable.error->side, 0);
      EXPECT_EQ(unreadable.error->code, EACCES);
    }
    // Without following links, a link to a file reports the file's kind while a link to a folder
    // stays a Link.
    if (!WhyNoSymlinks()) {
      EXPECT_EQ(report.At("link.txt").a.kind, EntryKind::File);
      EXPECT_EQ(report.At("linked").a.kind, EntryKind::Link);
    }
    if (!WhyNoFifos()) {
      EXPECT_EQ(report.At("named.pipe").a.kind, EntryKind::Other);
    }
  }
}

TEST(FolderCompare, ManyFilesComeInPathOrderFromManyWorkers) {
  const TempDir dir;
  std::vector<ExpectedEntry> expected;
  std::filesystem::create_directories(PathOf(dir.file("a")));
  std::filesystem::create_directories(PathOf(dir.file("b")));
  for (int i = 0; i < 300; ++i) {
    // Numbering from 1000 gives names of equal width, so path order is also the order of i and the
    // expected list can be built in this loop.
    const std::string name = "f" + std::to_string(1000 + i) + ".txt";
    // Every third pair differs, so that some take the text comparison.
    const std::string text(static_cast<std::size_t>(i * 97 % 5000), 'x');
    // Lengths run as i*97 mod 5000: i=3 gives 291 x's and i=60 gives 820. For i=0 the text is
    // empty, so A holds only CRLF and B holds y and CRLF.
    dir.Write("a/" + name, text + "\r\n");
    dir.Write("b/" + name, i % 3 == 0 ? text + "y\r\n" : text + "\r\n");
    expected.push_back({name, i % 3 == 0 ? EntryStatus::Different : EntryStatus::Same});
  }
  FolderRequest request;
  request.folderA = dir.file("a");
  request.folderB = dir.file("b");
  request.settings = DefaultSettings("/nowhere");
  // Eight workers over 300 files with the small budget below: the entries must still come out in
  // path order.
  request.threads = 8;
  request.memoryBudget = std::size_t{1} << 20;  // smaller than one text comparison's share
  Recorded report;
  Compare(request, report);
  EXPECT_EQ(report.Statuses(), expected);
}

TEST(FolderCompare, FollowedLinksNeverLoop) {
  if (const char* why = WhyNoSymlinks()) GTEST_SKIP() << why;
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  FolderRequest request = RequestFor(trees);
  // Following links, the walk enters linked and reports sub's contents again beneath it, so linked
  // and linked/diff.txt are Different just as sub and sub/diff.txt are. up is still reported as a
  // Link beneath both, and there the walk ends.
  request.followLinks = true;
  Recorded report;
  Compare(request, report);
  // The followed link to sub is a folder, and its way back up a link.
  EXPECT_EQ(report.At("linked").a.kind, EntryKind::Folder);
  EXPECT_EQ(report.At("linked").status, EntryStatus::Different);
  EXPECT_EQ(report.At("linked/diff.txt").status, EntryStatus::Different);
  EXPECT_EQ(report.At("sub/up").a.kind, EntryKind::Link);
  EXPECT_EQ(report.At("linked/up").a.kind, EntryKind::Link);
}

TEST(FolderCompare, FiltersLeaveEntriesOut) {
  const TempDir dir;
  // Both sides get the same files, so every entry kept is Same and only which paths appear is
  // tested.
  for (const char* side : {"a/", "b/"}) {
    std::filesystem::create_directories(PathOf(dir.file(std::string(side) + "sub")));
    // .git is made on both sides to show the default filters leave it out without being asked.
    std::filesystem::create_directories(PathOf(dir.file(std::string(side) + ".git")));
    for (const char* name : {"x.txt", "y.c", "sub/z.txt", "sub/w.c", ".git/HEAD"})
      dir.Write(std::string(side) + name, "same\r\n");
  }
  struct FilterCase {
    const char* name;
    std::vector<std::string> include, exclude;
    bool listSkipped;
    std::vector<std::string> paths;  // all of them the same
  };
  const FilterCase cases[] = {
      {"the version control folders left out", {}, {}, false,
       {"sub", "sub/w.c", "sub/z.txt", "x.txt", "y.c"}},
      {"include by name keeps the folders", {"*.txt"}, {}, false, {"sub", "sub/z.txt", "x.txt"}},
      {"exclude by path", {}, {"sub/*.c", "y.c"}, false, {"sub", "sub/z.txt", "x.txt"}},
      {"an excluded folder with all under it", {}, {"sub"}, false, {"x.txt", "y.c"}},
  };
  // With *.txt, sub is still listed though its name matches no pattern, holding only z.txt.
  // Excluding sub removes it and everything under it.
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    FolderRequest request;
    request.folderA = dir.file("a");
    request.folderB = dir.file("b");
    request.filter.include = c.include;
    // Appended, not assigned, so the default exclusions stay: .git is absent in every case though
    // no case names it.
    request.filter.exclude.insert(request.filter.exclude.end(), c.exclude.begin(),
                                  c.exclude.end());
    Recorded report;
    Compare(request, report);
    std::vector<ExpectedEntry> expected;
    for (const std::string& path : c.paths) expected.push_back({path, EntryStatus::Same});
    EXPECT_EQ(report.Statuses(), expected);
  }
  // Asked for, what the filters leave out is listed as skipped.
  FolderRequest request;
  request.folderA = dir.file("a");
  request.folderB = dir.file("b");
  request.filter.exclude.push_back("sub");
  // With listSkipped, each folder the filters leave out appears once as Skipped: .git from the
  // defaults and sub from this exclusion. Nothing beneath them is listed, and the summary counts
  // these 2.
  request.filter.listSkipped = true;
  Recorded report;
  const FolderOutcome outcome = Compare(request, report);
  EXPECT_EQ(report.Statuses(), (std::vector<ExpectedEntry>{{".git", EntryStatus::Skipped},
                                                           {"sub", EntryStatus::Skipped},
                                                           {"x.txt", EntryStatus::Same},
                                                           {"y.c", EntryStatus::Same}}));
  EXPECT_EQ(outcome.summary.Of(EntryStatus::Skipped), 2u);
}

TEST(FolderCompare, QuickModeReadsNoFile) {
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  FolderRequest request = RequestFor(trees);
  // bin is 3 bytes on both sides and is judged Same though its last byte differs. diff.txt is 10
  // bytes against 17, so it is Different with no rows.
  request.quick = true;
  Recorded report;
  Compare(request, report);
  // Same size and time: judged the same unread, the unreadable file too.
  EXPECT_EQ(report.At("bin").status, EntryStatus::Same);
  if (trees.unreadable) {
    EXPECT_EQ(report.At("unreadable.txt").status, EntryStatus::Same);
  }
  EXPECT_EQ(report.At("sub/diff.txt").status, EntryStatus::Different);
  EXPECT_FALSE(report.At("sub/diff.txt").rows);
}

TEST(FolderCompare, AMissingTopFolderStopsBeforeAnyEntry) {
  const TempDir dir;
  std::filesystem::create_directories(PathOf(dir.file("a")));
  FolderRequest request;
  request.folderA = dir.file("a");
  // B does not exist, so the run ends with side 1's error, ENOENT on folderB's path, before Begin
  // or any entry.
  request.folderB = dir.file("missing");
  Recorded report;
  const FolderOutcome outcome = Compare(request, report);
  ASSERT_TRUE(outcome.topError);
  EXPECT_EQ(outcome.topErrorSide, 1);
  EXPECT_EQ(outcome.topError->path, request.folderB);
  EXPECT_EQ(outcome.topError->code, SystemErrorCode(ENOENT));
  EXPECT_EQ(report.begun, 0);
  EXPECT_TRUE(report.entries.empty());
}

// Stops the run from its sink once a few entries have come.
class StoppingSink final : public FolderSink {
 public:
  // Keeps a reference, so the stop_source must outlive the sink.
  explicit StoppingSink(std::stop_source& source) : source_(source) {}
  // Records each index to show entries come numbered in order. At the third entry it asks the run
  // to stop, from inside the run itself.
  void Entry(std::size_t index, const FolderEntry& entry) override {
    indices.push_back(index);
    // An entry that arrives unsettled gets its final status through a later Settled call.
    if (!entry.settled) ++unsettled;
    if (indices.size() == 3) source_.request_stop();
  }
  void Settled(std::size_t, EntryStatus) override { ++settled; }
  std::vector<std::size_t> indices;
  int unsettled = 0;
  int settled = 0;

 private:
  std::stop_source& source_;
};

TEST(FolderCompare, CancelKeepsWhatWasFound) {
  const TempDir dir;
  for (int i = 0; i < 200; ++i) {
    // i/20 puts 20 files in each of ten folders, d100 to d109, and every pair differs, x against
    // y.
    const std::string name = "d" + std::to_string(100 + i / 20) + "/f" + std::to_string(i);
    std::filesystem::create_directories(PathOf(dir.file("a/" + name)).parent_path());
    std::filesystem::create_directories(PathOf(dir.file("b/" + name)).parent_path());
    dir.Write("a/" + name, "x\r\n");
    dir.Write("b/" + name, "y\r\n");
  }
  FolderRequest request;
  request.folderA = dir.file("a");
  request.folderB = dir.file("b");
  request.settings = DefaultSettings("/nowhere");
  std::stop_source source;
  StoppingSink sink(source);
  const FolderOutcome outcome = CompareFolders(request, sink, source.get_token());
  EXPECT_TRUE(outcome.cancelled);
  // At most the entries that were done when the stop came; numbered in order.
  ASSERT_GE(sink.indices.size(), 3u);
  // 200 files and 10 folders make 210 entries, so fewer than 210 shows the stop cut the run short.
  EXPECT_LT(sink.indices.size(), 210u);
  for (std::size_t i = 0; i < sink.indices.size(); ++i) EXPECT_EQ(sink.indices[i], i);
  // Every folder that came is settled, as far as its entries came.
  EXPECT_GE(sink.unsettled, 1);
  // As many Settled calls come as entries arrived unsettled, even though the run was cancelled,
  // and at least one folder came before the stop.
  EXPECT_EQ(sink.settled, sink.unsettled);
}

}  // namespace

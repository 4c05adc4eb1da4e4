// pairlet-batch with two folders: the report's forms, the exit status, a
// folder beside a file, and top folders that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch_run.h"
#include "folder_tree.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// A settings file of the defaults, so that no user's settings come in.
std::string DefaultSettingsFile(const TempDir& dir) { return dir.Write("defaults.ini", ""); }

TEST(BatchFolders, ExitStatusFollowsTheEntries) {
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  const std::string settings = DefaultSettingsFile(dir);
  // The same trees but for the files that differ.
  std::filesystem::create_directories(PathOf(dir.file("c/sub")));
  dir.Write("c/same.txt", "x\r\n");
  dir.Write("c/sub/same.txt", "s\r\n");
  dir.Write("c/日本語.txt", "日本語\r\n");
  std::filesystem::create_directories(PathOf(dir.file("d/sub")));
  dir.Write("d/same.txt", "x\r\n");
  dir.Write("d/sub/same.txt", "s\r\n");
  dir.Write("d/日本語.txt", "\x93\xfa\x96\x7b\x8c\xea\r\n");  // the same text in CP932
  const BatchRun same = RunBatch({"--settings", settings, dir.file("c"), dir.file("d")}, dir);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_NE(same.out.find("same_text"), std::string::npos) << same.out;

  const BatchRun differ = RunBatch({"--settings", settings, trees.a, trees.b}, dir);
  // An entry that cannot be read outweighs the differences.
  EXPECT_EQ(differ.status, trees.unreadable ? 2 : 1) << differ.err;
  EXPECT_NE(differ.out.find("only_a"), std::string::npos);
}

TEST(BatchFolders, JsonReportToAFileWithTheSummaryOnStandardOutput) {
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  const std::string report = dir.file("report.json");
  const BatchRun run = RunBatch({"--settings", DefaultSettingsFile(dir), "--format", "json",
                                 "--output", report, "--summary", trees.a, trees.b},
                                dir);
  const std::string json = ReadAll(report);
  for (const ExpectedEntry& e : trees.expected) {
    // Each entry in its place, with its status (the name that is not UTF-8 by its bytes).
    const bool raw = e.path.find('\xff') != std::string::npos;
    const std::string start = raw ? "\"path_bytes\": \"/y50eHQ=\"" : "{\"path\": \"" + e.path + "\"";
    const std::size_t at = json.find(start);
    ASSERT_NE(at, std::string::npos) << e.path;
    EXPECT_EQ(json.substr(json.find("\"status\": \"", at) + 11, StatusWord(e.status).size() + 1),
              std::string(StatusWord(e.status)) + "\"")
        << e.path;
  }
  EXPECT_NE(json.find("\"files\": 2"), std::string::npos);  // onlydir
  EXPECT_NE(run.out.find("different 3"), std::string::npos) << run.out;
}

TEST(BatchFolders, FiltersAndQuickModeFromTheCommandLine) {
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  const BatchRun run =
      RunBatch({"--settings", DefaultSettingsFile(dir), "--format", "json", "--quick",
                "--include", "*.txt;*.bin", "--exclude", "sub", trees.a, trees.b},
               dir);
  EXPECT_EQ(run.out.find("\"path\": \"sub\""), std::string::npos);
  EXPECT_EQ(run.out.find("\"path\": \"bin\""), std::string::npos);
  EXPECT_NE(run.out.find("\"path\": \"same.txt\""), std::string::npos);
  EXPECT_NE(run.out.find("\"quick\": true"), std::string::npos);
  // Unread in quick mode, the unreadable file is judged by its size and time.
  EXPECT_EQ(run.status, 1) << run.err;
}

TEST(BatchFolders, PairReportsAreLinkedFromTheHtmlPage) {
  const TempDir dir;
  const FolderTrees trees = MakeFolderTrees(dir);
  const std::string page = dir.file("folders.html");
  const BatchRun run =
      RunBatch({"--settings", DefaultSettingsFile(dir), "--format", "html", "--output", page,
                "--pair-reports", dir.file("pairs"), trees.a, trees.b},
               dir);
  EXPECT_EQ(run.status, trees.unreadable ? 2 : 1) << run.err;
  // One text pair differs (sub/diff.txt); the binary pair gets no report.
  EXPECT_EQ(Listing(dir.file("pairs")), std::vector<std::string>{"pair-00001.html"});
  const std::string html = ReadAll(page);
  EXPECT_NE(html.find("pairs/pair-00001.html\">sub/diff.txt</a>"), std::string::npos) << html;
  EXPECT_NE(ReadAll(dir.file("pairs/pair-00001.html")).find("TWO"), std::string::npos);
}

TEST(BatchFolders, AFolderBesideAFileStandsForTheFileOfThatName) {
  const TempDir dir;
  std::filesystem::create_directories(PathOf(dir.file("folder")));
  dir.Write("folder/x.txt", "a\r\n");
  const std::string file = dir.Write("x.txt", "a\r\n");
  const BatchRun run = RunBatch(
      {"--settings", DefaultSettingsFile(dir), "--output", "-", dir.file("folder"), file}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("x.txt"), std::string::npos);
}

TEST(BatchFolders, ATopFolderThatCannotBeReadIsNamedWithTheReason) {
  const TempDir dir;
  std::filesystem::create_directories(PathOf(dir.file("a")));
  std::filesystem::create_directories(PathOf(dir.file("closed")));
  if (WhyNoPermissionBits()) GTEST_SKIP() << WhyNoPermissionBits();
  SetMode(dir.file("closed"), 0);
  const std::string report = dir.file("report.txt");
  const BatchRun run = RunBatch(
      {"--settings", DefaultSettingsFile(dir), "--output", report, dir.file("a"),
       dir.file("closed")},
      dir);
  SetMode(dir.file("closed"), 0700);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(dir.file("closed")), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  // No report, and no temporary file left for one.
  EXPECT_FALSE(std::filesystem::exists(PathOf(report)));
  EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"a", "closed", "defaults.ini"}));
}

}  // namespace

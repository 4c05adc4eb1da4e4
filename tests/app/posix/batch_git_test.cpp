// The batch command as git's external diff program, run by a real git in a
// repository of Japanese files in the usual encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch_run.h"
#include "support/system_fixtures.h"

namespace {

constexpr const char kGit[] = "/usr/bin/git";

// Runs git with args in the repository folder.
ProgramRun Git(const TempDir& dir, const std::string& repo, const std::vector<std::string>& args) {
  return RunProgram(kGit, args, repo, dir.file("git.out"), dir.file("git.err"));
}

// A repository with one commit, then each kind of change staged: a CP932 and
// an EUC-JP file changed, a UTF-8 file added, one deleted, one renamed (and
// changed a little), a binary file changed, a CP932 file with LF line ends.
std::string MakeRepository(const TempDir& dir) {
  const std::string repo = dir.file("repo");
  std::filesystem::create_directory(PathOf(repo));
  const auto write = [&](const std::string& name, const std::string& bytes) {
    dir.Write("repo/" + name, bytes);
  };
  const auto git = [&](const std::vector<std::string>& args) {
    const ProgramRun run = Git(dir, repo, args);
    EXPECT_EQ(run.status, 0) << testing::PrintToString(args) << run.err;
  };
  git({"init", "-q"});
  write("sjis.txt", "unchanged\r\n\x93\xfa\x96\x7b\r\nthird\r\n");  // 日本
  write("euc.txt", "first\n\xc6\xfc\xcb\xdc\n\xa4\xa2\xa4\xa4\n");      // 日本 あい
  write("gone.txt", "消える\n");
  write("old-name.txt", "a\nb\nc\nd\ne\nf\ng\nh\n");
  write("data.bin", std::string("\x01\x00\x02", 3));
  git({"add", "-A"});
  git({"-c", "user.name=t", "-c", "user.email=t@example.org", "commit", "-q", "-m", "first"});
  write("sjis.txt", "unchanged\r\n\x93\xfa\x96\x7b\x8c\xea\r\nthird\r\n");  // 日本語
  write("euc.txt", "first\n\xc6\xfc\xcb\xdc\n\xa4\xa6\xa4\xa8\n");      // うえ
  write("added.txt", "新しい\n");
  std::filesystem::remove(PathOf(repo + "/gone.txt"));
  std::filesystem::remove(PathOf(repo + "/old-name.txt"));
  write("new-name.txt", "a\nb\nc\nd\ne\nf\ng\nH\n");
  write("data.bin", std::string("\x01\x00\x03", 3));
  git({"add", "-A"});
  return repo;
}

// git diff with the command as its external diff shows every pair, CP932 and
// EUC-JP readable in a UTF-8 locale with LF line ends, each labelled with its
// path(s), the binary pair in git's own line, and goes on to the end.
TEST(BatchAsGitsDiff, ShowsEveryPairReadably) {
  ASSERT_TRUE(std::filesystem::exists(kGit)) << "git is needed: scripts/setup.sh installs it";
  TempDir dir;
  const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
  const ScopedEnvironment home("HOME", dir.path());
  const ScopedEnvironment noSystem("GIT_CONFIG_NOSYSTEM", "1");
  const std::string repo = MakeRepository(dir);
  const std::string settings = dir.Write("s.ini", "");
  const ProgramRun run =
      Git(dir, repo,
          {"-c", std::string("diff.external=") + PAIRLET_BATCH + " --settings " + settings +
                     " --git-external",
           "diff", "--cached"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string& out = run.out;
  for (const char* shown : {"日本語", "日本", "あい", "うえ", "新しい", "消える", "old-name.txt",
                            "new-name.txt", "sjis.txt", "euc.txt", "added.txt", "gone.txt",
                            "Binary files a/data.bin and b/data.bin differ\n"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
  // Lines end at LF alone; only the changed rows are shown, and the
  // temporary copies git made are nowhere named.
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_EQ(out.find("unchanged"), std::string::npos);
  EXPECT_EQ(out.find("git-blob"), std::string::npos);
}

// The arguments as git gives them for an unmerged path, and counts git never
// gives; options of ours may come before git's.
TEST(BatchAsGitsDiff, TakesGitsArgumentsAlone) {
  TempDir dir;
  const ScopedEnvironment english("LC_ALL", "C.UTF-8");
  const std::string a = dir.Write("a.txt", "one\n"), b = dir.Write("b.txt", "two\n");
  const std::string settings = dir.Write("s.ini", "");
  const std::vector<std::string> seven = {"x.txt", a, "1111", "100644", b, "2222", "100644"};
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // the start of standard output
  } cases[] = {
      {{"--git-external", "conflict.txt"}, 0, "* Unmerged path conflict.txt\n"},
      {{"--git-external", "x.txt", a}, 2, ""},
      {{"--git-external"}, 2, ""},
      {{"--output", "r.txt", "--git-external", "x.txt"}, 2, ""},
  };
  for (const auto& c : cases) {
    const BatchRun run = RunBatch(c.args, dir);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args) << run.err;
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    if (c.status == 2) {
      EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
  }
  std::vector<std::string> withSettings = {"--settings", settings, "--git-external"};
  withSettings.insert(withSettings.end(), seven.begin(), seven.end());
  const BatchRun differ = RunBatch(withSettings, dir);
  EXPECT_EQ(differ.status, 0) << differ.err;
  EXPECT_NE(differ.out.find("x.txt"), std::string::npos);
  EXPECT_NE(differ.out.find("two"), std::string::npos);
}

}  // namespace

/*
 * Runs the batch command as its own process and checks its exit status, its standard streams and
 * the files it writes. The status is 0 when the files are the same, 1 when they differ and 2 on
 * any trouble or usage error. The result file must match byte for byte what loading, comparing and
 * writing in this process give for the same settings. Other tests cover the settings file beside
 * the program or the defaults, the messages on standard error, how names and options are read, and
 * help and version.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "report/write_result_file.h"
#include "settings/compare_settings.h"
#include "batch_run.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// What the window's run writes for the same files and settings.
std::string ResultInProcess(const std::string& pathA, const std::string& pathB, Settings s,
                            const std::string& outPath) {
  ScriptedMessages messages;
  FileRec a, b;
  SetTypedFilePath(a, pathA);
  SetTypedFilePath(b, pathB);
  // A failed load or write returns a short marker instead of a result, so the comparison with the
  // batch output fails and shows which step went wrong.
  if (!LoadFile(a, s) || !LoadFile(b, s)) return "load failed";
  // s is a copy, so pointing OUT_PATH at its own file changes only this run. The result is written
  // there and then read back.
  s.OUT_PATH = outPath;
  if (!WriteResultFile(a, b, CompareFiles(a, b, s), s)) return "write failed";
  return ReadAll(outPath);
}

TEST(Batch, ExitStatusSaysWhetherTheFilesDiffer) {
  const struct {
    const char* name;
    std::string a, b;
    int status;
  } cases[] = {
      {"Same", "one\r\ntwo\r\n", "one\r\ntwo\r\n", 0},
      {"BothEmpty", "", "", 0},
      {"LineChanged", "one\r\ntwo\r\n", "one\r\nTWO\r\n", 1},
      {"LineAdded", "one\r\n", "one\r\ntwo\r\n", 1},
      {"LineRemoved", "one\r\ntwo\r\n", "two\r\n", 1},
  };
  // Each case gets a fresh folder, so no result file from an earlier case can satisfy the exists
  // check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string a = dir.Write("a.txt", c.a), b = dir.Write("b.txt", c.b);
    const std::string settings = WritePlainSettings(dir);
    const BatchRun run =
        RunBatch({"--settings", settings, "--output", dir.file("out.txt"), a, b}, dir);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // The named result file is written even when the files are the same.
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
  }
}

TEST(Batch, WritesTheResultTheWindowWrites) {
  TempDir dir;
  // A has a line B lacks and B has one A lacks, with a tab inside a line, so the files differ and
  // the status is 1.
  const std::string a = dir.Write("a.txt", "alpha\r\n\x94\xe4\x8a\x72\r\nbeta\tgamma\r\nend\r\n");
  const std::string b = dir.Write("b.txt", "alpha\r\nbeta\tgamma\r\nnew\r\nend\r\n");
  // Header, fixed layout and row numbers: the defaults plus LINE_NUM 1.
  const std::string settings = dir.Write("s.ini", "[CONFIG]\r\nLINE_NUM=1\r\n");
  const BatchRun run =
      RunBatch({"--settings", settings, "--output", dir.file("batch.txt"), a, b}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");

  // The settings file sets only LINE_NUM, so the defaults with LINE_NUM 1 give the in-process run
  // the same settings. It writes to window.txt so batch.txt stays as the command left it.
  Settings s = DefaultSettings("/nowhere");
  s.LINE_NUM = 1;
  EXPECT_EQ(ReadAll(dir.file("batch.txt")), ResultInProcess(a, b, s, dir.file("window.txt")));

  // "-" sends the same bytes to standard output and writes no file.
  const BatchRun piped = RunBatch({"--settings", settings, "--output=-", a, b}, dir);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.out, ReadAll(dir.file("batch.txt")));
  EXPECT_EQ(piped.err, "");
}

TEST(Batch, UsesTheSettingsFileBesideTheProgramOrTheDefaults) {
  TempDir dir;
  // The program is copied into the temporary folder, so "beside the program" is a folder the test
  // owns.
  const std::string program = CopyProgramInto(dir);
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");

  // No settings file: the defaults, so the result goes to Result.txt beside
  // the program, with the header; no settings file is created.
  BatchRun run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // With the defaults, the result starts with a header line of 94 dashes, ended by CR.
  EXPECT_TRUE(ReadAll(dir.file("Result.txt")).starts_with(std::string(94, '-') + "\r"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PAIRCFG.INI")));

  // A settings file there is read, and left as it was.
  const std::string ini = "[PATH]\r\nOUT_PATH=" + dir.file("mine.txt") +
                          "\r\n[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n";
  dir.Write("PAIRCFG.INI", ini);
  run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  // FILE_WIN=3 and COL_OPT=1 give rows of text, tabs, a bar mark and text, with no header first.
  EXPECT_TRUE(ReadAll(dir.file("mine.txt")).starts_with("x\t\t|            |\t\tx\r\n"));
  // The settings file beside the program is only read, never rewritten.
  EXPECT_EQ(ReadAll(dir.file("PAIRCFG.INI")), ini);
}

TEST(Batch, TroubleGoesToStandardErrorWithStatusTwo) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");
  const std::string settings = WritePlainSettings(dir);
  const std::string missing = dir.file("missing.txt");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string errEnd;  // how standard error ends
  } cases[] = {
      {"MissingFileA",
       {"--settings", settings, "--output", "-", missing, b},
       "\n比較ファイルに指定したファイルが存在しません。\n"},
      {"MissingFileB",
       {"--settings", settings, "--output", "-", a, missing},
       "\n対象ファイルに指定したファイルが存在しません。\n"},
      {"FolderAsFile",
       {"--settings", settings, "--output", "-", dir.path(), b},
       "\n比較ファイルに指定したファイルが存在しません。\n"},
      {"MissingSettingsFile",
       {"--settings", missing, "--output", "-", a, b},
       "設定ファイルが見つかりません。\n" + missing + "\n"},
      // An empty name is refused before anything is loaded, as an empty path box is.
      {"EmptyFileName",
       {"--settings", settings, "--output", "-", a, ""},
       "ファイルを選択してください\n"},
      {"ResultFolderMissing",
       {"--settings", settings, "--output", dir.file("no/r.txt"), a, b},
       "結果ファイルを出力できませんでした。\n" + dir.file("no/r.txt") + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = RunBatch(c.args, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_GE(run.err.size(), c.errEnd.size()) << run.err;
    // Only the end of standard error is compared, so what the command writes before the message is
    // not fixed here.
    EXPECT_EQ(run.err.substr(run.err.size() - c.errEnd.size()), c.errEnd);
    // Messages end lines with LF alone, though the files and settings use CR LF.
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
  }
  // No run creates the missing file, either as a settings file or as a file to compare.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Batch, TakesFileNamesAndRepeatedOptionsAsUsersMeanThem) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // run in the test folder
    int status;
    const char* written;  // the result file the run writes
  } cases[] = {
      // "-" is a file of that name, not standard input (which is /dev/null here).
      {"DashIsAFile", {"--output", "r.txt", "-", "b.txt"}, 0, "r.txt"},
      {"DoubleDashEndsTheOptions", {"--output", "r.txt", "--", "--help", "-"}, 1, "r.txt"},
      {"LastOutputWins",
       {"--output", "first.txt", "--output=second.txt", "b.txt", "-"},
       0,
       "second.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("-", "x\r\n");
    dir.Write("b.txt", "x\r\n");
    dir.Write("--help", "y\r\n");
    std::vector<std::string> args = {"--settings", WritePlainSettings(dir)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Relative names such as r.txt and "-" are resolved in dir.
    const BatchRun run = RunBatch(args, dir, PAIRLET_BATCH, true);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::exists(dir.file(c.written)));
    // first.txt is checked in every case: an --output that a later one replaces must leave no file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.txt")));
  }
}

TEST(Batch, UsageErrorsShowTheUsage) {
  TempDir dir;
  // The cases are: no files, one file, three files, an unknown option, --output with no value
  // after it, and an option name that only begins like --settings.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"a.txt"},
      {"a.txt", "b.txt", "c.txt"},
      {"--fast", "a.txt", "b.txt"},
      {"a.txt", "b.txt", "--output"},
      {"--settingsfile=x", "a.txt", "b.txt"},
  };
  for (const auto& args : cases) {
    const BatchRun run = RunBatch(args, dir);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: pairlet-batch"), std::string::npos) << run.err;
  }
}

TEST(Batch, AnswersHelpAndVersion) {
  TempDir dir;
  // The help's language follows the locale; these runs ask for English.
  SetEnvironment("LC_ALL", "C");
  // The long and the short form give the same usage text on standard output, with status 0.
  for (const char* flag : {"--help", "-h"}) {
    const BatchRun help = RunBatch({flag}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: pairlet-batch [--settings FILE] [--output FILE|-]"));
    EXPECT_EQ(help.err, "");
  }
  // The locale is unset again before the version run and for the tests that follow.
  SetEnvironment("LC_ALL", std::nullopt);
  const BatchRun version = RunBatch({"--version"}, dir);
  EXPECT_EQ(version.status, 0);
  // PAIRLET_VERSION is a string literal joined to the name at compile time, so the line is the
  // name, one space and the version.
  EXPECT_EQ(version.out, "pairlet-batch " PAIRLET_VERSION "\n");
}

}  // namespace

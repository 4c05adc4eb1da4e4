#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "batch_run.h"
#include "core/compare_files.h"
#include "core/load_file.h"
#include "report/feed_rows.h"
#include "report/summary_line.h"
#include "report/write_result_file.h"
#include "settings/compare_settings.h"
#include "settings/settings_file.h"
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
  if (!LoadFile(a, s) || !LoadFile(b, s)) return "load failed";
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
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
  }
}

// The system's empty device (git's side of an added or deleted file) is read
// as an empty file on either side: the same rows and status as an empty file
// gives, 0 only when the other side is empty too.
TEST(Batch, ReadsTheEmptyDeviceAsAnEmptyFile) {
  TempDir dir;
  const std::string text = dir.Write("text.txt", "one\r\ntwo\r\n");
  const std::string empty = dir.Write("empty.txt", "");
  const std::string settings = WritePlainSettings(dir);
  const auto run = [&](const std::string& a, const std::string& b) {
    return RunBatch({"--settings", settings, "--output", "-", a, b}, dir);
  };
  for (const std::string& device : EmptyDevices()) {
    SCOPED_TRACE(device);
    const struct {
      std::string a, b, aAsFile, bAsFile;
      int status;
    } cases[] = {
        {text, device, text, empty, 1},
        {device, text, empty, text, 1},
        {device, device, empty, empty, 0},
        {empty, device, empty, empty, 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.a + " | " + c.b);
      const BatchRun got = run(c.a, c.b);
      const BatchRun asFiles = run(c.aAsFile, c.bAsFile);
      EXPECT_EQ(got.status, c.status);
      EXPECT_EQ(got.err, "");
      EXPECT_EQ(got.out, asFiles.out);
    }
  }
}

TEST(Batch, WritesTheResultTheWindowWrites) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "alpha\r\n\x94\xe4\x8a\x72\r\nbeta\tgamma\r\nend\r\n");
  const std::string b = dir.Write("b.txt", "alpha\r\nbeta\tgamma\r\nnew\r\nend\r\n");
  // Header, fixed layout and row numbers: the defaults plus LINE_NUM 1.
  const std::string settings = dir.Write("s.ini", "[CONFIG]\r\nLINE_NUM=1\r\n");
  const BatchRun run =
      RunBatch({"--settings", settings, "--output", dir.file("batch.txt"), a, b}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");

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
  const std::string program = CopyProgramInto(dir);
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");

  // No settings file: the defaults, so the result goes to Result.txt beside
  // the program, with the header; no settings file is created.
  BatchRun run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(ReadAll(dir.file("Result.txt")).starts_with(std::string(94, '-') + "\r"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PAIRCFG.INI")));

  // A settings file there is read, and left as it was.
  const std::string ini = "[PATH]\r\nOUT_PATH=" + dir.file("mine.txt") +
                          "\r\n[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n";
  dir.Write("PAIRCFG.INI", ini);
  run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(ReadAll(dir.file("mine.txt")).starts_with("x\t\t|            |\t\tx\r\n"));
  EXPECT_EQ(ReadAll(dir.file("PAIRCFG.INI")), ini);
}

// "cannot read the target file 'b.txt'"
std::string Failure(const std::string& what, const std::string& path) {
  return "cannot " + what + " file '" + path + "'";
}

// Trouble with a file is told on standard error, one line per file: which
// file, what went wrong and the system's reason, in the language of --help;
// the status is 2 and nothing is written.
// Installed (in bin/ beside share/pairlet/) the command keeps its files in
// the user's folders even where it may write its own folder, as root may
// write /usr/bin; a copy of its own keeps them beside itself.
TEST(Batch, AnInstalledCommandNeverWritesBesideItself) {
  if (const char* why = WhyNoXdgPlaces()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");
  std::filesystem::create_directories(PathOf(dir.file("usr/bin")));
  const std::string program = dir.file("usr/bin/pairlet-batch");
  std::filesystem::copy_file(PAIRLET_BATCH, PathOf(program));
  const ScopedEnvironment data("XDG_DATA_HOME", dir.file("data"));
  const ScopedEnvironment config("XDG_CONFIG_HOME", dir.file("config"));

  // Without share/pairlet beside it: a copy of its own.
  EXPECT_EQ(RunBatch({a, b}, dir, program).status, 0);
  EXPECT_TRUE(std::filesystem::exists(PathOf(dir.file("usr/bin/Result.txt"))));
  EXPECT_FALSE(std::filesystem::exists(PathOf(dir.file("data"))));

  std::filesystem::create_directories(PathOf(dir.file("usr/share/pairlet")));
  std::filesystem::remove(PathOf(dir.file("usr/bin/Result.txt")));
  const BatchRun run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::exists(PathOf(dir.file("data/pairlet/Result.txt"))));
  EXPECT_EQ(Listing(dir.file("usr/bin")), std::vector<std::string>{"pairlet-batch"});
}

TEST(Batch, FileTroubleNamesTheFileAndTheReason) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");
  const std::string settings = WritePlainSettings(dir);
  const std::string missing = dir.file("missing.txt");
  const std::string locked = dir.Write("locked.txt", "x\r\n");
  const std::string lockedFolder = dir.file("locked");
  std::filesystem::create_directory(PathOf(lockedFolder));
  const std::string readOnly = dir.Write("read-only.txt", "previous");
  const std::string dangling = dir.file("dangling.txt");
  const std::string looping = dir.file("looping.txt");
  const bool links = WhyNoSymlinks() == nullptr && MakeSymlink(dir.file("nowhere.txt"), dangling) &&
                     MakeSymlink(looping, looping);
  const bool permissions = WhyNoPermissionBits() == nullptr;
  if (permissions) {
    SetMode(locked, 0);
    SetMode(lockedFolder, 0555);
  }
  const bool readOnlyFiles = WhyNoReadOnlyFiles() == nullptr;
  if (readOnlyFiles) SetMode(readOnly, 0444);
#ifdef _WIN32
  const char* folderReason = "not a regular file";
#else
  const char* folderReason = "Is a directory";
#endif

  const std::vector<std::string> plain = {"--settings", settings};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = plain;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  auto readA = [](const std::string& path) { return Failure("read the comparison", path); };
  auto readB = [](const std::string& path) { return Failure("read the target", path); };
  auto write = [](const std::string& path) { return Failure("write the result", path); };
  auto readSettings = [](const std::string& path) { return Failure("read the settings", path); };
  struct Line {
    std::string what, reason;  // the reason as Linux gives it
  };
  const struct {
    const char* name;
    bool possible;
    std::vector<std::string> args;
    std::vector<Line> lines;
  } cases[] = {
      {"MissingFileA",
       true,
       with({"--output", "-", missing, b}),
       {{readA(missing), "No such file or directory"}}},
      {"MissingFileB",
       true,
       with({"--output", "-", a, missing}),
       {{readB(missing), "No such file or directory"}}},
      // A folder beside a file stands for the file of that name in it.
      {"FolderWithoutTheFileAsFileA",
       true,
       with({"--output", "-", lockedFolder, b}),
       {{readA(lockedFolder + "/b.txt"), "No such file or directory"}}},
      {"DeviceAsFileB",
       true,
       with({"--output", "-", a, CharacterDevices()[0]}),
       {{readB(CharacterDevices()[0]), "not a regular file"}}},
      {"BelowAFile",
       true,
       with({"--output", "-", a + "/x", b}),
       {{readA(a + "/x"), "Not a directory"}}},
      // An empty name is a file that is not there, as an empty path box is.
      {"EmptyFileName",
       true,
       with({"--output", "-", a, ""}),
       {{readB(""), "No such file or directory"}}},
      {"UnreadableFileA",
       permissions,
       with({"--output", "-", locked, b}),
       {{readA(locked), "Permission denied"}}},
      {"BothFilesMissingAndNoResultFolder",
       true,
       with({"--output", dir.file("no/r.txt"), missing, missing + "2"}),
       {{readA(missing), "No such file or directory"},
        {readB(missing + "2"), "No such file or directory"},
        {write(dir.file("no/r.txt")), "No such file or directory"}}},
      {"ResultIsAFolder",
       true,
       with({"--output", dir.path(), a, b}),
       {{write(dir.path()), folderReason}}},
      {"ResultFolderReadOnly",
       permissions,
       with({"--output", lockedFolder + "/r.txt", a, b}),
       {{write(lockedFolder + "/r.txt"), "Permission denied"}}},
      {"ResultFileReadOnly",
       readOnlyFiles,
       with({"--output", readOnly, a, b}),
       {{write(readOnly), "Permission denied"}}},
      {"ResultIsADanglingLink",
       links,
       with({"--output", dangling, a, b}),
       {{write(dangling), "symbolic link to a missing file (No such file or directory)"}}},
      {"ResultIsALoopingLink",
       links,
       with({"--output", looping, a, b}),
       {{write(looping), "Too many levels of symbolic links"}}},
      {"MissingSettingsFile",
       true,
       {"--settings", missing, "--output", "-", a, b},
       {{readSettings(missing), "No such file or directory"}}},
      {"UnreadableSettingsFile",
       permissions,
       {"--settings", locked, "--output", "-", a, b},
       {{readSettings(locked), "Permission denied"}}},
      {"SettingsFileIsAFolder",
       true,
       {"--settings", dir.path(), "--output", "-", a, b},
       {{readSettings(dir.path()), folderReason}}},
  };
  // The reasons in these texts are the system's own, which the C locale gives
  // in English.
  const ScopedEnvironment english("LC_ALL", "C");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.possible) continue;
    const auto before = Listing(dir.path());
    const BatchRun run = RunBatch(c.args, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::istringstream err(run.err);
    std::string line;
    for (const Line& expected : c.lines) {
      ASSERT_TRUE(std::getline(err, line)) << run.err;
      const std::string start = "pairlet-batch: " + expected.what + ": ";
      EXPECT_EQ(line.substr(0, start.size()), start);
#ifndef _WIN32
      EXPECT_EQ(line.substr(std::min(start.size(), line.size())), expected.reason);
#endif
    }
    EXPECT_FALSE(std::getline(err, line)) << "more than expected: " << line;
    EXPECT_EQ(Listing(dir.path()), before) << "nothing is written";
  }
  EXPECT_EQ(ReadAll(readOnly), "previous");
  if (links) {
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf(dangling)));
  }
  if (permissions) SetMode(lockedFolder, 0755);
}

// The batch command speaks the language of its --help: Japanese in a
// Japanese locale, English otherwise.
TEST(Batch, TroubleIsToldInTheLanguageOfHelp) {
  TempDir dir;
  const std::string b = dir.Write("b.txt", "x\r\n");
  const std::string missing = dir.file("missing.txt");
  const struct {
    const char* locale;
    std::vector<std::string> args;
    std::string errStart;
  } cases[] = {
      {"ja_JP.UTF-8",
       {"--output", "-", missing, b},
       "pairlet-batch: 比較ファイル「" + missing + "」を読み込めません: "},
      {"ja_JP.UTF-8",
       {"--output", dir.file("no/r.txt"), b, b},
       "pairlet-batch: 結果ファイル「" + dir.file("no/r.txt") + "」に書き込めません: "},
      {"ja_JP.UTF-8",
       {"--settings", missing, b, b},
       "pairlet-batch: 設定ファイル「" + missing + "」を読み込めません: "},
      {"ja_JP.UTF-8", {"--fast", b, b}, "pairlet-batch: 不明なオプション --fast\n使い方: "},
      {"en_US.UTF-8",
       {"--output", "-", missing, b},
       "pairlet-batch: cannot read the comparison file '" + missing + "': "},
      {"en_US.UTF-8", {"--fast", b, b}, "pairlet-batch: unknown option --fast\nUsage: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errStart);
    const ScopedEnvironment locale("LC_ALL", c.locale);
    const BatchRun run = RunBatch(c.args, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart);
  }
}

TEST(Batch, TakesFileNamesAndRepeatedOptionsAsUsersMeanThem) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // run in the test folder
    int status;
    const char* written;  // the result file the run writes
  } cases[] = {
      // "-" alone is standard input; "./-" is the file of that name.
      {"DotSlashDashIsAFile", {"--output", "r.txt", "./-", "b.txt"}, 0, "r.txt"},
      {"DoubleDashEndsTheOptions", {"--output", "r.txt", "--", "--help", "./-"}, 1, "r.txt"},
      {"LastOutputWins",
       {"--output", "first.txt", "--output=second.txt", "b.txt", "./-"},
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
    const BatchRun run = RunBatch(args, dir, PAIRLET_BATCH, true);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::exists(dir.file(c.written)));
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.txt")));
  }
}

// A file read with the CR rule that holds lone LFs is named on standard
// error, one line a file, in the language of --help; the result and the
// status are those of the window's run. Read with the LF rule, nothing is
// said.
TEST(Batch, NotesLoneLfsKeptInsideLines) {
  TempDir dir;
  const std::string lf = dir.Write("lf.txt", "one\ntwo\n");
  const std::string oneLf = dir.Write("one-lf.txt", "one\r\ntwo\nthree\r\n");
  const std::string crLf = dir.Write("crlf.txt", "one\r\ntwo\r\n");
  const std::string settings = WritePlainSettings(dir);
  const std::string lfRule = dir.Write("lf.ini", ReadAll(settings) + "[OPTION]\r\nIN_EOL=1\r\n");
  const auto note = [](const std::string& file, const std::string& path, const char* count) {
    return "pairlet-batch: the " + file + " '" + path + "' holds " + count +
           " LFs without a CR; they stay inside its lines, which end only at CR or CR LF "
           "(--input-line-ends any, or IN_EOL=1 in the settings, ends lines at them too)\n";
  };
  const std::vector<std::string> crRule = {"--settings", settings};
  const struct {
    const char* name;
    const char* locale;
    std::string a, b;
    std::vector<std::string> options;
    std::int16_t inEol;  // the rule the options set
    std::string err;
  } cases[] = {
      {"BothFiles", "C", lf, lf, crRule, 0,
       note("comparison file", lf, "2") + note("target file", lf, "2")},
      {"TargetOnly", "C", crLf, lf, crRule, 0, note("target file", lf, "2")},
      {"OneLf", "C", oneLf, crLf, crRule, 0,
       "pairlet-batch: the comparison file '" + oneLf +
           "' holds 1 LF without a CR; it stays inside its lines, which end only at CR or CR LF "
           "(--input-line-ends any, or IN_EOL=1 in the settings, ends lines at it too)\n"},
      {"Japanese", "ja_JP.UTF-8", crLf, lf, crRule, 0,
       "pairlet-batch: 対象ファイル「" + lf +
           "」の CR のない LF 2 個は行の中に残りました (行は CR か CR LF だけで終わります)。"
           "--input-line-ends any (設定では IN_EOL=1) でそこでも行が終わります\n"},
      {"LfRuleByOption",
       "C",
       lf,
       oneLf,
       {"--settings", settings, "--input-line-ends", "any"},
       1,
       ""},
      {"LfRuleBySettings", "C", lf, lf, {"--settings", lfRule}, 1, ""},
      {"CrLfFiles", "C", crLf, crLf, crRule, 0, ""},
  };
  Settings s = DefaultSettings("/nowhere");
  s.FILE_WIN = 3;
  s.COL_OPT = 1;
  s.LINE_NUM = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment locale("LC_ALL", c.locale);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--output", dir.file("out.txt"), c.a, c.b});
    const BatchRun run = RunBatch(args, dir);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.a == c.b ? 0 : 1);
    s.IN_EOL = c.inEol;
    EXPECT_EQ(ReadAll(dir.file("out.txt")), ResultInProcess(c.a, c.b, s, dir.file("window.txt")));
  }
  // The rows of an LF file under each rule.
  const auto rows = [&](const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--settings", settings, "--output", "-"};
    args.insert(args.end(), more.begin(), more.end());
    const std::string out = RunBatch(args, dir).out;
    return out.substr(0, out.find(std::string(94, '-')));
  };
  EXPECT_EQ(rows({lf, lf}), "   1|one\ntwo\n\t\t|            |\t\tone\ntwo\n\r\n");
  EXPECT_EQ(rows({"--input-line-ends", "any", lf, lf}),
            "   1|one\t\t|            |\t\tone\r\n   2|two\t\t|            |\t\ttwo\r\n");
}

// The line-end options override IN_EOL and OUT_EOL, in either direction,
// whatever the letter case of their values.
TEST(Batch, LineEndOptionsOverrideTheSettings) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "one\ntwo\n");
  const std::string plain = WritePlainSettings(dir);
  const std::string lfBoth =
      dir.Write("lf.ini",
                "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\nOUT_EOL=1\r\n"
                "[CONFIG]\r\nLINE_NUM=1\r\n[OPTION]\r\nIN_EOL=1\r\n");
  const std::string crLfRows =
      "   1|one\t\t|            |\t\tone\r\n   2|two\t\t|            |\t\ttwo\r\n";
  const std::string lfRows =
      "   1|one\t\t|            |\t\tone\n   2|two\t\t|            |\t\ttwo\n";
  const struct {
    std::string settings;
    std::vector<std::string> options;
    std::string rows;
  } cases[] = {
      {plain, {"--input-line-ends", "any"}, crLfRows},
      {plain, {"--input-line-ends=ANY", "--output-line-ends", "Lf"}, lfRows},
      {lfBoth, {}, lfRows},
      {lfBoth, {"--output-line-ends=crlf"}, crLfRows},
      {lfBoth,
       {"--input-line-ends", "cr", "--output-line-ends", "CRLF"},
       "   1|one\ntwo\n\t\t|            |\t\tone\ntwo\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args = {"--settings", c.settings, "--output", "-"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {a, a});
    const BatchRun run = RunBatch(args, dir);
    EXPECT_EQ(run.status, 0);
    const std::string footer = std::string(94, '-');
    EXPECT_EQ(run.out.substr(0, run.out.find(footer)), c.rows);
  }
}

// Each form of the result is what its writer makes of the window's rows, a
// summary line counts the same rows, and it goes where it cannot mix with a
// result on standard output.
TEST(Batch, WritesTheChosenFormAndASummary) {
  TempDir dir;
  const std::string a =
      dir.Write("a.txt", "same 1\r\nold <b>\r\nonly A\r\nsame 2\r\nsame 3\r\nsame 4\r\nsame 5\r\n");
  const std::string b =
      dir.Write("b.txt", "same 1\r\nnew <b>\r\nsame 2\r\nsame 3\r\nsame 4\r\nsame 5\r\nonly B\r\n");
  const std::string settings = WritePlainSettings(dir);
  Settings s = DefaultSettings("/nowhere");
  ASSERT_TRUE(ReadSettingsFile(settings, s, "/nowhere"));
  ScriptedMessages messages;
  FileRec fileA, fileB;
  SetTypedFilePath(fileA, a);
  SetTypedFilePath(fileB, b);
  ASSERT_TRUE(LoadFile(fileA, s) && LoadFile(fileB, s));
  const ResultList rows = CompareFiles(fileA, fileB, s);
  const ReportTotals totals = CountRows(fileA, fileB, rows);
  ASSERT_EQ(totals.Rows(RowMark::Modified), 1u);
  ASSERT_EQ(totals.Rows(RowMark::OnlyA), 1u);
  ASSERT_EQ(totals.Rows(RowMark::OnlyB), 1u);
  const std::string summary = SummaryLine(totals, SummaryLanguage::English) + "\n";
  ASSERT_EQ(summary, "same 5, changed 1, only in A 1, only in B 1: the files differ\n");

  const struct {
    std::vector<std::string> options;
    ReportChoice choice;
    const char* changedMark;  // how the form marks a changed row
  } cases[] = {
      {{}, {}, "|-- Modify --|"},
      {{"--format", "TEXT", "--context=1"}, {ReportFormat::Text, 1}, "|-- Modify --|"},
      {{"--format=html"}, {ReportFormat::Html, std::nullopt}, "<tr class=\"changed\"><td>2</td>"},
      {{"--format", "json", "--context", "0"}, {ReportFormat::Json, 0}, "\"mark\": \"changed\""},
  };
  const ScopedEnvironment english("LC_ALL", "C");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    s.OUT_PATH = dir.file("expected");
    ASSERT_TRUE(WriteResultFile(fileA, fileB, rows, s, c.choice));
    const std::string expected = ReadAll(dir.file("expected"));
    const auto marked = [&](const std::string& text) {
      std::size_t n = 0;
      for (std::size_t at = text.find(c.changedMark); at != std::string::npos;
           at = text.find(c.changedMark, at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(marked(expected), 1u);

    std::vector<std::string> args = {"--settings", settings, "--summary"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::vector<std::string> toFile = args, toOutput = args;
    toFile.insert(toFile.end(), {"--output", dir.file("out"), a, b});
    toOutput.insert(toOutput.end(), {"--output", "-", a, b});

    const BatchRun filed = RunBatch(toFile, dir);
    EXPECT_EQ(filed.status, 1);
    EXPECT_EQ(ReadAll(dir.file("out")), expected);
    EXPECT_EQ(filed.out, summary);
    EXPECT_EQ(filed.err, "");

    const BatchRun shown = RunBatch(toOutput, dir);
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, expected);
    EXPECT_EQ(shown.err, summary);
  }

  // Same files: status 0 in every form, and the summary says so in the
  // language of the messages.
  const ScopedEnvironment japanese("LC_ALL", "ja_JP.UTF-8");
  for (const char* format : {"text", "html", "json"}) {
    const BatchRun run = RunBatch({"--settings", settings, "--format", format, "--summary",
                                   "--output", dir.file("same"), a, a},
                                  dir);
    EXPECT_EQ(run.status, 0) << format;
    EXPECT_EQ(run.out, "同じ行 7、変更 0、A のみ 0、B のみ 0: 同じです\n") << format;
  }
}

// --matcher chooses how lines are paired: three lines inserted are beyond a
// look-ahead of one line, but the best alignment finds every line of A; a
// name it does not know is refused before anything is read or written.
TEST(Batch, TheMatcherOptionChoosesThePairing) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "a\r\nb\r\nc\r\nd\r\n");
  const std::string b = dir.Write("b.txt", "a\r\np\r\nq\r\nr\r\nb\r\nc\r\nd\r\n");
  const std::string settings = dir.Write("s.ini", "[CONFIG]\r\nCHK_BUF=1\r\n");
  const struct {
    const char* matcher;
    const char* summary;
  } cases[] = {
      {"lookahead", "\"same\": 1, \"changed\": 3, \"only_a\": 0, \"only_b\": 3"},
      {"best", "\"same\": 4, \"changed\": 0, \"only_a\": 0, \"only_b\": 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matcher);
    const BatchRun run = RunBatch({"--settings", settings, "--matcher", c.matcher, "--format",
                                   "json", "--output", "-", a, b},
                                  dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.summary), std::string::npos) << run.out;
  }
  const BatchRun unknown = RunBatch({"--matcher=fast", "--output", "-", a, b}, dir);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("fast"), std::string::npos);
  EXPECT_EQ(unknown.out, "");
}

// The form and the context take only what they can mean.
// Labels name the files in every form in place of their names and paths (git
// hands over temporary copies); JSON keeps the path beside the label. One
// label names file A alone.
TEST(Batch, LabelsNameTheFilesInEveryForm) {
  TempDir dir;
  const std::string a = dir.Write("git-blob-a.txt", "一\r\n二\r\n");
  const std::string b = dir.Write("git-blob-b.txt", "一\r\n三\r\n");
  const std::string labelA = "旧設定.txt (前)", labelB = "旧設定.txt (後)";
  // The defaults: the text form with its header, which names each file twice.
  const std::string settings = dir.Write("s.ini", "[OUTPUT]\r\nOUT_CODE=2\r\n");
  for (const char* format : {"text", "html", "json"}) {
    SCOPED_TRACE(format);
    const BatchRun run = RunBatch({"--settings", settings, "--format", format, "--output", "-",
                                   "-L", labelA, "--label=" + labelB, a, b},
                                  dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(labelA), std::string::npos);
    EXPECT_NE(run.out.find(labelB), std::string::npos);
    const bool json = std::string(format) == "json";
    // The temporary names show only as JSON's path and name.
    EXPECT_EQ(run.out.find("git-blob-a.txt") != std::string::npos, json);
    EXPECT_EQ(run.out.find("git-blob-b.txt") != std::string::npos, json);
    if (json) {
      EXPECT_NE(run.out.find("\"label\": \"" + labelA + "\""), std::string::npos) << run.out;
      // A Windows path's backslashes are escaped in JSON.
      std::string pathB;
      for (const char c : b) pathB += c == '\\' ? std::string("\\\\") : std::string(1, c);
      EXPECT_NE(run.out.find("\"path\": \"" + pathB + "\""), std::string::npos) << run.out;
    }
  }
  const BatchRun one =
      RunBatch({"--settings", settings, "--output", "-", "--label", labelA, a, b}, dir);
  EXPECT_EQ(one.out.find("git-blob-a.txt"), std::string::npos);
  EXPECT_NE(one.out.find("git-blob-b.txt"), std::string::npos);
  EXPECT_NE(one.out.find(labelA), std::string::npos);
}

TEST(Batch, RefusesFormsAndContextsItDoesNotKnow) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n");
  const ScopedEnvironment english("LC_ALL", "C");
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"--format", "xml"},
                                             {"--format="},
                                             {"--context", "-1"},
                                             {"--context", "2x"},
                                             {"--context", ""},
                                             {"--context", "4294967296"},
                                             {"--context"}}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {a, a});
    const BatchRun run = RunBatch(args, dir);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(options);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
  }
}

// Encoding names are read as people write them: any letter case, the usual
// other spellings, and UTF-16 in either byte order.
TEST(Batch, TakesEncodingNamesAsPeopleWriteThem) {
  const struct {
    const char* option;
    std::string bytes;  // both files
    std::string shown;  // how the line shows in a UTF-8 result, or a CP932 one
  } cases[] = {
      {"--input-encoding=UTF8", "\xe6\x97\xa5\r\n", "\xe6\x97\xa5"},
      // The same bytes read as CP932 are two characters.
      {"--input-encoding=Shift_JIS", "\xe6\x97\xa5\r\n", "\xe8\xad\x8c\xef\xbd\xa5"},
      {"--input-encoding=utf-16be", std::string("\x65\xe5\x67\x2c\0\r\0\n", 8),
       "\xe6\x97\xa5\xe6\x9c\xac"},
      {"--input-encoding=UTF_16LE", std::string("\xe5\x65\x2c\x67\r\0\n\0", 8),
       "\xe6\x97\xa5\xe6\x9c\xac"},
      {"--input-encoding=eucjp", "\xc6\xfc\xcb\xdc\r\n", "\xe6\x97\xa5\xe6\x9c\xac"},
      {"--input-encoding=JIS", "\x1b$BF|K\\\x1b(B\r\n", "\xe6\x97\xa5\xe6\x9c\xac"},
      {"--output-encoding=SJIS", "\xe6\x97\xa5\xe6\x9c\xac\r\n", "\x93\xfa\x96\x7b"},
  };
  TempDir dir;
  const std::string settings = WritePlainSettings(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string a = dir.Write("a.txt", c.bytes);
    const BatchRun run = RunBatch(
        {"--settings", settings, "--output-encoding", "utf-8", c.option, "--output", "-", a, a},
        dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("   1|" + c.shown + "\t\t")) << testing::PrintToString(run.out);
  }

  const ScopedEnvironment english("LC_ALL", "C");
  const std::string a = dir.Write("a.txt", "x\r\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"--input-encoding", "latin1"}, "unknown encoding latin1 for --input-encoding"},
      {{"--output-encoding", "utf-16"}, "unknown encoding utf-16 for --output-encoding"},
      {{"--input-line-ends", "lf"}, "unknown line ends lf for --input-line-ends"},
      {{"--output-line-ends", "cr"}, "unknown line ends cr for --output-line-ends"},
  };
  for (const auto& r : refused) {
    std::vector<std::string> args = r.args;
    args.insert(args.end(), {a, a});
    const BatchRun run = RunBatch(args, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("pairlet-batch: " + r.err + "\nUsage: ")) << run.err;
  }
}

TEST(Batch, UsageErrorsShowTheUsage) {
  TempDir dir;
  const ScopedEnvironment english("LC_ALL", "C");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"a.txt"},
      {"a.txt", "b.txt", "c.txt"},
      {"--fast", "a.txt", "b.txt"},
      {"a.txt", "b.txt", "--output"},
      {"--settingsfile=x", "a.txt", "b.txt"},
      // Standard input can be only one of the files.
      {"-", "-"},
      {"--", "-", "-"},
      // A label for each file at most, and each with its name.
      {"-L", "x", "-L", "y", "--label=z", "a.txt", "b.txt"},
      {"a.txt", "b.txt", "-L"},
      {"a.txt", "b.txt", "--label"},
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
  {
    // The help's language follows the locale; these runs ask for English.
    const ScopedEnvironment english("LC_ALL", "C");
    for (const char* flag : {"--help", "-h"}) {
      const BatchRun help = RunBatch({flag}, dir);
      EXPECT_EQ(help.status, 0);
      EXPECT_TRUE(help.out.starts_with("Usage: pairlet-batch [OPTION]... FILE_A FILE_B\n"));
      EXPECT_EQ(help.err, "");
    }
  }
  const BatchRun version = RunBatch({"--version"}, dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pairlet-batch " PAIRLET_VERSION "\n");
}

// A Japanese message takes the system's reason in Japanese, and an English
// one the English reason whatever the locale's language would give.
TEST(Batch, TheSystemsReasonSpeaksTheMessagesLanguage) {
#ifdef _WIN32
  GTEST_SKIP() << "the reasons here are the C library's of Linux";
#else
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n");
  const std::string missing = dir.file("missing.txt");
  const std::string dangling = dir.file("dangling.txt");
  const bool links = WhyNoSymlinks() == nullptr && MakeSymlink(dir.file("nowhere.txt"), dangling);
  const struct {
    const char* name;
    const char* locale;
    bool possible;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"Missing",
       "ja_JP.UTF-8",
       true,
       {"--output", "-", missing, a},
       "pairlet-batch: 比較ファイル「" + missing +
           "」を読み込めません: そのようなファイルやディレクトリはありません\n"},
      {"BelowAFile",
       "ja_JP.UTF-8",
       true,
       {"--output", "-", a, a + "/x"},
       "pairlet-batch: 対象ファイル「" + a + "/x」を読み込めません: ディレクトリではありません\n"},
      {"DanglingLink",
       "ja_JP.UTF-8",
       links,
       {"--output", dangling, a, a},
       "pairlet-batch: 結果ファイル「" + dangling +
           "」に書き込めません: リンク先のないシンボリックリンクです "
           "(そのようなファイルやディレクトリはありません)\n"},
      {"EnglishMessage",
       "en_US.UTF-8",
       true,
       {"--output", "-", missing, a},
       "pairlet-batch: cannot read the comparison file '" + missing +
           "': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.possible) continue;
    const ScopedEnvironment locale("LC_ALL", c.locale);
    const BatchRun run = RunBatch(c.args, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
  }
#endif
}

// A file name in a message shows its control characters as marks, whatever
// standard error is, so that a log read later on a terminal steers nothing.
TEST(Batch, MessagesShowTheControlsOfFileNames) {
  TempDir dir;
  const std::string b = dir.Write("b.txt", "x\r\n");
  const ScopedEnvironment english("LC_ALL", "C");
  const BatchRun run = RunBatch({"--output", "-", dir.file("a\x1b[2J.txt"), b}, dir);
  EXPECT_EQ(run.status, 2);
  const std::string start =
      "pairlet-batch: cannot read the comparison file '" + dir.file("a\xe2\x90\x9b[2J.txt") + "': ";
  EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
}

// "-" is standard input, which here is the null device: neither a file nor
// a pipe, and refused as such, naming it as the command line does.
TEST(Batch, StandardInputThatIsNoFileIsRefused) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n");
  const ScopedEnvironment english("LC_ALL", "C");
  for (const bool first : {true, false}) {
    const BatchRun run =
        RunBatch({"--output", "-", first ? "-" : a, first ? a : "-"}, dir, PAIRLET_BATCH, true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("pairlet-batch: cannot read the ") +
                           (first ? "comparison" : "target") +
                           " file '-': standard input is neither a file nor a pipe\n");
  }
}

}  // namespace

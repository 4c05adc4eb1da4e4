// The batch command with its result or its messages on a terminal: a
// pseudo-terminal in raw mode stands for it, so that what arrives is what
// the command wrote.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "batch_run.h"
#include "stream_run.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

using TerminalRun = StreamRun;

// Runs the batch command with args, its standard output a terminal; nothing
// when this system gives no pseudo-terminal.
std::optional<TerminalRun> RunOnTerminal(const std::vector<std::string>& args) {
  return RunWithStreams(args, {"/dev/null", kTerminal, "/dev/null"});
}

// A result shown on a terminal comes in the terminal's encoding where the
// settings leave it to the program, and with LF line ends where they ask for
// no others; what the options or settings name stays.
TEST(BatchOnTerminal, WritesTheResultAsTheTerminalShowsIt) {
  TempDir dir;
  const std::string cp932 = dir.Write("cp932.txt", "\x94\xe4\x8a\x72\r\nx\r\n");  // 比較
  const std::string plain =
      dir.Write("plain.ini", "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n");
  const std::string cp932Out = dir.Write(
      "cp932-out.ini", "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\nOUT_CODE=1\r\n");
  const std::string mark = "\t\t|            |\t\t";
  const std::string utf8Row = "\xe6\xaf\x94\xe8\xbc\x83" + mark + "\xe6\xaf\x94\xe8\xbc\x83";
  const std::string cp932Row = "\x94\xe4\x8a\x72" + mark + "\x94\xe4\x8a\x72";
  const struct {
    const char* name;
    const char* locale;
    std::string settings;
    std::vector<std::string> options;
    std::string row;        // the first row
    std::string recordEnd;  // what ends it
  } cases[] = {
      {"Utf8Terminal", "C.UTF-8", plain, {}, utf8Row, "\n"},
      {"Utf8TerminalOfAJapaneseLocale", "ja_JP.UTF-8", plain, {}, utf8Row, "\n"},
      // A locale this system may lack is known by its name.
      {"ShiftJisTerminal", "ja_JP.SJIS", plain, {}, cp932Row, "\n"},
      // ASCII can show neither: the result is what a file would get, with LF.
      {"AsciiTerminal", "C", plain, {}, cp932Row, "\n"},
      {"EncodingInTheSettings", "C.UTF-8", cp932Out, {}, cp932Row, "\n"},
      {"EncodingByOption", "C.UTF-8", plain, {"--output-encoding", "cp932"}, cp932Row, "\n"},
      {"LineEndsByOption", "C.UTF-8", plain, {"--output-line-ends", "crlf"}, utf8Row, "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment locale("LC_ALL", c.locale);
    std::vector<std::string> args = {"--settings", c.settings, "--output", "-"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {cp932, cp932});
    const std::optional<TerminalRun> run = RunOnTerminal(args);
    if (!run) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->shown.substr(0, c.row.size() + c.recordEnd.size()), c.row + c.recordEnd)
        << testing::PrintToString(run->shown);
    if (c.recordEnd == "\n") {
      EXPECT_EQ(run->shown.find('\r'), std::string::npos);
    }
  }
}

// On a terminal the control characters of the files' lines show as marks,
// so that no file can set the window's title, clear the screen or write the
// clipboard: pictures in UTF-8, U+ and the code in CP932, which has no
// pictures and no C1 controls (its lead bytes stay). Line ends, the
// layout's own, stay; a file or a pipe gets every byte as it was.
TEST(BatchOnTerminal, ShowsTheFilesControlsAsMarks) {
  TempDir dir;
  const std::string plain = WritePlainSettings(dir);
  const std::string hostile = "\x1b]0;owned\x07\x1b[2J\x1b]52;c;eA==\x07\x7f";
  const std::string hostileFile = dir.Write("hostile.txt", hostile + "\r\n");
  const std::string utf8C1 = dir.Write("c1.txt",
                                       "\xe6\xaf\x94\xc2\x9b"
                                       "2J\r\n");
  // A, half-width TSU (C2), then a kanji whose lead byte is 9B: no C1
  // control in CP932.
  const std::string cp932Bytes = "\x82\xa0\xc2\x9b\x41";
  const std::string cp932 = dir.Write("cp932.txt", cp932Bytes + "\r\n");
  const std::string lfInLine = dir.Write("lf.txt", "a\nb\r\n");
  const std::string pictures =
      "\xe2\x90\x9b]0;owned\xe2\x90\x87\xe2\x90\x9b[2J\xe2\x90\x9b]52;c;eA==\xe2\x90\x87"
      "\xe2\x90\xa1";
  const std::string codes = "U+001B]0;ownedU+0007U+001B[2JU+001B]52;c;eA==U+0007U+007F";
  const std::string mark = "\t\t|            |\t\t";
  const struct {
    const char* name;
    const char* locale;
    std::string file;
    std::vector<std::string> options;
    std::string row;  // the first row as the terminal gets it
  } cases[] = {
      {"Utf8Terminal", "C.UTF-8", hostileFile, {}, pictures + mark + pictures + "\n"},
      {"AsciiTerminalGetsCp932", "C", hostileFile, {}, codes + mark + codes + "\n"},
      {"C1InUtf8", "C.UTF-8", utf8C1, {}, "\xe6\xaf\x94U+009B2J" + mark + "\xe6\xaf\x94U+009B2J\n"},
      {"Cp932LeadBytesStay", "ja_JP.SJIS", cp932, {}, cp932Bytes + mark + cp932Bytes + "\n"},
      {"LineEndsStay", "C.UTF-8", lfInLine, {}, "a\nb" + mark + "a\nb\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment locale("LC_ALL", c.locale);
    std::vector<std::string> args = {"--settings", plain, "--output", "-"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {c.file, c.file});
    const std::optional<TerminalRun> run = RunOnTerminal(args);
    if (!run) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(run->status, 0);
    const std::string row = "   1|" + c.row;
    EXPECT_EQ(run->shown.substr(0, row.size()), row) << testing::PrintToString(run->shown);
    EXPECT_EQ(run->shown.find('\x1b'), std::string::npos);
  }

  // The other forms keep their own escapes: JSON writes ESC as \u001b.
  const ScopedEnvironment utf8("LC_ALL", "C.UTF-8");
  const std::optional<TerminalRun> json =
      RunOnTerminal({"--format", "json", "--output", "-", hostileFile, hostileFile});
  ASSERT_TRUE(json);
  EXPECT_NE(json->shown.find("\\u001b]0;owned\\u0007\\u001b[2J"), std::string::npos) << json->shown;

  // A pipe or a file gets the bytes.
  const BatchRun piped =
      RunBatch({"--settings", plain, "--output", "-", hostileFile, hostileFile}, dir);
  EXPECT_EQ(piped.status, 0);
  EXPECT_TRUE(piped.out.starts_with("   1|" + hostile + mark + hostile + "\r\n"))
      << testing::PrintToString(piped.out);
}

// A result that no --output placed goes where the settings say, and a person
// at a terminal is told where, with the way to see it there instead; a
// script (standard error a file or a pipe) is told nothing.
TEST(BatchOnTerminal, TellsWhereTheResultWent) {
  TempDir dir;
  const std::string result = dir.file("r\x1b[2J.txt");
  const std::string settings = WritePlainSettings(dir, "[PATH]\r\nOUT_PATH=" + result + "\r\n");
  const std::string a = dir.Write("a.txt", "x\r\n");
  const std::string shownPath = dir.file("r\xe2\x90\x9b[2J.txt");
  const std::string out = dir.file("out");
  const struct {
    const char* name;
    const char* locale;
    std::vector<std::string> options;
    std::string err;  // the second stream
    std::string told;
  } cases[] = {
      {"English",
       "C",
       {},
       kTerminal,
       "pairlet-batch: wrote the result to '" + shownPath +
           "'; --output - shows it on the screen instead\n"},
      {"Japanese",
       "ja_JP.UTF-8",
       {},
       kTerminal,
       "pairlet-batch: 結果を " + shownPath +
           " に書き出しました。--output - を付けると画面に表示します\n"},
      {"OutputNamed", "C", {"--output", dir.file("named.txt")}, kTerminal, ""},
      {"StandardErrorAFile", "C", {}, dir.file("err"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf(result));
    const ScopedEnvironment locale("LC_ALL", c.locale);
    std::vector<std::string> args = {"--settings", settings};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {a, a});
    const std::optional<StreamRun> run = RunWithStreams(args, {"/dev/null", out, c.err});
    if (!run) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->shown, c.told);
    EXPECT_EQ(ReadAll(out), "");
    EXPECT_EQ(std::filesystem::exists(PathOf(result)), c.options.empty());
  }
}

// Messages name files with their control characters as marks.
TEST(BatchOnTerminal, MessagesShowTheControlsOfFileNames) {
  TempDir dir;
  const std::string missing = dir.file("a\x1b]0;x\x07\n.txt");
  const std::string b = dir.Write("b.txt", "x\r\n");
  const ScopedEnvironment english("LC_ALL", "C");
  const std::optional<StreamRun> run =
      RunWithStreams({"--output", "-", missing, b}, {"/dev/null", "/dev/null", kTerminal});
  if (!run) GTEST_SKIP() << "no pseudo-terminal here";
  EXPECT_EQ(run->status, 2);
  EXPECT_EQ(run->shown, "pairlet-batch: cannot read the comparison file '" +
                            dir.file("a\xe2\x90\x9b]0;x\xe2\x90\x87\xe2\x90\x8a.txt") +
                            "': No such file or directory\n");
}

}  // namespace

// Whole runs of the batch command over files in different encodings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display_width.h"
#include "platform/private_profile.h"
#include "platform/text_encoding.h"
#include "settings/settings_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Outcome of one batch run: status stays -1 unless RunBatchOn fills it in, and out holds what the
// command wrote to standard output.
struct BatchResult {
  int status = -1;
  std::string out;
};

// Runs the batch command on a and b with the result on standard output.
BatchResult RunBatchOn(const TempDir& dir, const std::string& a, const std::string& b,
                       const std::vector<std::string>& options = {}) {
  // "--output -" sends the result to standard output, and the caller's options come before the two
  // paths so that a and b are always the last two arguments.
  std::vector<std::string> args = {"--output", "-"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {a, b});
  // Standard output and standard error are given files inside dir, but only the status and the
  // captured output are kept in the result.
  const ProgramRun run =
      RunProgram(PAIRLET_BATCH, args, {}, dir.file("result.out"), dir.file("result.err"));
  return BatchResult{run.status, run.out};
}

// The same Japanese text, with an NEC character and a tab, as CP932.
const std::string kCp932Text =
    "\x94\xe4\x8a\x72\r\n"           // 比較
    "\x87\x40 abc\tdef\r\n"          // ① abc<tab>def
    "\x81\x60\x81\x40\x82\xa0\r\n";  // ～　あ
// Holds the same three lines as kCp932Text, except that the first character of the third line is a
// different character from the one CP932 decodes to.
const std::string kUtf8Text =
    "\xe6\xaf\x94\xe8\xbc\x83\r\n"
    "\xe2\x91\xa0 abc\tdef\r\n"
    "\xe3\x80\x9c\xe3\x80\x80\xe3\x81\x82\r\n";  // WAVE DASH, as JIS tables give it

// Each encoding of the same text is compared against the one CP932 file, and status 0 is expected
// every time, because the texts are equal once decoded.
TEST(EncodingRun, TheSameTextInEveryEncodingComparesAllSame) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Builds UTF-16LE bytes by hand: a little-endian mark, then each code unit low byte first, so
  // U+6BD4 becomes D4 6B. Every character here is a single code unit, so no surrogate pairs arise.
  const std::string utf16 = [] {
    // ～ (U+FF5E) as CP932 decodes it, the rest as in kUtf8Text.
    const std::u16string text = u"\u6bd4\u8f03\r\n\u2460 abc\tdef\r\n\uff5e\u3000\u3042\r\n";
    std::string bytes = "\xff\xfe";
    for (char16_t c : text) {
      // Splits each code unit into two bytes; for example, U+2460 gives the bytes 60 and 24.
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
  }();
  const std::vector<Case> cases = {
      {"UTF-8", kUtf8Text},
      {"UTF-8 with a mark", "\xef\xbb\xbf" + kUtf8Text},
      {"UTF-16LE with a mark", utf16},
      {"EUC-JP", "\xc8\xe6\xb3\xd3\r\n\xad\xa1 abc\tdef\r\n\xa1\xc1\xa1\xa1\xa4\xa2\r\n"},
      {"ISO-2022-JP", "\x1b$BHf3S\x1b(B\r\n\x1b$(Q-!\x1b(B abc\tdef\r\n\x1b$B!A!!$\"\x1b(B\r\n"},
  };
  // a is written once, while b.txt is overwritten at the same path for each case.
  TempDir dir;
  const std::string a = dir.Write("a.txt", kCp932Text);
  for (const auto& c : cases) {
    const std::string b = dir.Write("b.txt", c.bytes);
    const BatchResult run = RunBatchOn(dir, a, b);
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.out;
    // With one side not in CP932, the result is expected in UTF-8 rather than in CP932.
    EXPECT_TRUE(IsValidUtf8(run.out)) << c.name;
    // Only the plain UTF-8 case checks both characters; they are compared as equal, yet each side
    // must print its own character.
    if (c.bytes == kUtf8Text) {
      // Equal as text, each side keeps its own character.
      EXPECT_NE(run.out.find("\xef\xbd\x9e\xe3\x80\x80"), std::string::npos);
      EXPECT_NE(run.out.find("\xe3\x80\x9c\xe3\x80\x80"), std::string::npos);
    }
  }
}

// When both inputs are CP932, the result keeps the CP932 bytes, and --output-encoding utf-8 must
// leave none of them behind.
TEST(EncodingRun, CP932InputsGiveACp932ResultUnlessAskedOtherwise) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", kCp932Text);
  const BatchResult cp932 = RunBatchOn(dir, a, a);
  EXPECT_EQ(cp932.status, 0);
  EXPECT_NE(cp932.out.find("\x94\xe4\x8a\x72"), std::string::npos);  // 比較 in CP932
  const BatchResult utf8 = RunBatchOn(dir, a, a, {"--output-encoding", "utf-8"});
  EXPECT_TRUE(IsValidUtf8(utf8.out));
  EXPECT_NE(utf8.out.find("\xe6\xaf\x94\xe8\xbc\x83"), std::string::npos);
  // The CP932 bytes of the first character must not appear anywhere in the UTF-8 result.
  EXPECT_EQ(utf8.out.find("\x94\xe4"), std::string::npos);
}

// UTF-8 inputs written as CP932: the line texts are converted in the tab
// layout and in the fixed layout alike.
TEST(EncodingRun, Utf8InputsAskedForACp932ResultGetTheirLinesConverted) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", kUtf8Text);
  // COL_OPT=0 selects the fixed layout, here 20 columns wide, and COL_OPT=1 selects the tab
  // layout, so both layouts go through the same conversion check.
  const std::string fixed = dir.Write("f.ini", "[OUTPUT]\r\nCOL_OPT=0\r\nMAX_COL=20\r\n");
  const std::string tabs = dir.Write("t.ini", "[OUTPUT]\r\nCOL_OPT=1\r\n");
  for (const std::string& settings : {fixed, tabs}) {
    const BatchResult run =
        RunBatchOn(dir, a, a, {"--settings", settings, "--output-encoding", "cp932"});
    EXPECT_EQ(run.status, 0) << settings;
    EXPECT_NE(run.out.find("\x94\xe4\x8a\x72"), std::string::npos) << settings;  // 比較 in CP932
    // The UTF-8 bytes of the first character must be absent, so a line copied through unconverted
    // fails the check.
    EXPECT_EQ(run.out.find("\xe6\xaf\x94"), std::string::npos) << settings;      // not UTF-8
  }
}

// Body rows of a fixed-layout result: the lines between the header's last
// rule and the footer.
std::vector<std::string> BodyRows(const std::string& result) {
  // The loop keeps each CRLF-terminated line that starts before the footer, without its CRLF. If
  // there is no footer, footer is npos and rows run to the last CRLF.
  std::vector<std::string> rows;
  const std::string rule(95, '-');
  // Rows start just after the first 95-dash rule that ends in CRLF; a rule at offset 10 puts begin
  // at 10 + 95 + 2 = 107.
  std::size_t begin = result.find(rule + "\r\n");
  // With no rule found, no rows are returned.
  if (begin == std::string::npos) return rows;
  begin += rule.size() + 2;
  const std::size_t footer = result.find(std::string(94, '-') + "\r", begin);
  for (std::size_t end; begin < footer && (end = result.find("\r\n", begin)) != std::string::npos;
       begin = end + 2)
    rows.push_back(result.substr(begin, end - begin));
  return rows;
}

TEST(EncodingRun, Utf8LinesComeOutWholeAndTheMarksLineUp) {
  const std::vector<std::string> lines = {
      "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe8\xa1\x8c",  // 日本語の行
      "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 \xec\xa4\x84",             // 한국어 줄
      "emoji \xf0\x9f\x98\x80 and e\xcc\x81",                          // emoji, combining
      "ASCII only",
      "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88\xe3\x81\x8a"
      "\xe3\x81\x8b\xe3\x81\x8d\xe3\x81\x8f",  // eight kana: 16 columns, longer than 9
  };
  std::string a, b;
  for (const auto& l : lines) a += l + "\r\n";
  // b differs from a only in its second line, so each run shows exactly one changed row, and the
  // wide run must end with status 1.
  for (std::size_t i = 0; i < lines.size(); ++i) b += (i == 1 ? "x" : lines[i]) + "\r\n";
  TempDir dir;
  // A limit of 9 columns forces cuts, while 40 columns lets every line, the 16-column kana line
  // included, come out whole.
  const std::string settings = dir.Write("s.ini", "[OUTPUT]\r\nMAX_COL=9\r\n");
  const std::string wide = dir.Write("w.ini", "[OUTPUT]\r\nMAX_COL=40\r\n");
  const std::string pathA = dir.Write("a.txt", a), pathB = dir.Write("b.txt", b);

  const BatchResult full = RunBatchOn(dir, pathA, pathB, {"--settings", wide});
  EXPECT_EQ(full.status, 1);
  EXPECT_TRUE(IsValidUtf8(full.out));
  for (const auto& l : lines) EXPECT_NE(full.out.find(l), std::string::npos) << l;

  const BatchResult cut = RunBatchOn(dir, pathA, pathB, {"--settings", settings});
  EXPECT_TRUE(IsValidUtf8(cut.out));
  const std::vector<std::string> rows = BodyRows(cut.out);
  ASSERT_EQ(rows.size(), lines.size()) << cut.out;
  for (const auto& row : rows) {
    // Each text cell is padded or cut to exactly 9 display columns. With the 14 columns between
    // the two texts, each row is therefore 32 columns wide.
    EXPECT_EQ(TextColumns(row.substr(0, row.find('|'))), 9u) << row;
    EXPECT_EQ(TextColumns(row), 9u + 14u + 9u) << row;
  }
  // The ninth column would split the fifth kana: it becomes one blank.
  EXPECT_EQ(rows[4].substr(0, 13), "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88 ");
}

// Each bad file is compared with itself, so status 0 is expected, and the listed bytes must appear
// in the result unchanged rather than replaced.
TEST(EncodingRun, BadInputKeepsItsBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> options;
    std::string kept;  // bytes the result must hold
  };
  // The odd-count UTF-16 case is 5 bytes: the mark, 'a' with its zero byte, then a lone 'b'. The
  // last case pads with kDetectionSampleBytes of 'x' so that the multibyte character and the stray
  // byte lie beyond that count.
  const std::vector<Case> cases = {
      {"CP932 bytes under forced UTF-8",
       "ab\x82\xa0\r\n",
       {"--input-encoding", "utf-8"},
       "ab\x82\xa0"},
      {"UTF-16 with an odd byte count",
       std::string("\xff\xfe"
                   "a\0b",
                   5),
       {},
       "ab"},
      {"lone byte-order mark", "\xef\xbb\xbf", {}, ""},
      {"UTF-8 then CP932 lines", "\xe6\x97\xa5\r\n\x82\xa0\r\n", {}, "\xe6\x97\xa5\r\n"},
      {"a stray byte in UTF-8 after the sample",
       std::string(kDetectionSampleBytes, 'x') + "\xe6\x97\xa5\xff\r\n",
       {},
       "\xe6\x97\xa5\xff"},
  };
  TempDir dir;
  const std::string settings = dir.Write("s.ini", "[OUTPUT]\r\nCOL_OPT=1\r\n");
  for (const auto& c : cases) {
    const std::string path = dir.Write("bad.txt", c.bytes);
    // The options are copied so that the settings file can be appended after each case's own
    // options.
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--settings", settings});
    const BatchResult run = RunBatchOn(dir, path, path, options);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_NE(run.out.find(c.kept), std::string::npos) << c.name;
  }
}

// Files that were once read into characters they do not hold: each gives
// the sound result, every byte of a line kept, no line split or joined.
TEST(EncodingRun, InvalidBytesAndMixedReadingsGiveTheSoundResult) {
  // These are the middle columns of a tab-layout row, one for an equal line and one for a changed
  // line. Each expected row is the left text, one of these, and the right text.
  const std::string same = "\t\t|            |\t\t", modify = "\t\t|-- Modify --|\t\t";
  struct Case {
    const char* name;
    std::string a, b;
    std::vector<std::string> options;
    int status;
    std::vector<std::string> rows;
  };
  const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語 in UTF-8
  const std::string aiu = "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86";      // あいう
  // Gives a first line of 70000 ASCII bytes, so the first Japanese line comes only after it.
  const std::string longAscii = std::string(70000, 'x');
  // Status 1 goes with any case whose expected rows hold a Modify mark, and 0 with those whose
  // rows are all equal.
  const std::vector<Case> cases = {
      {"ISO-2022-JP with NEC row 13 keeps the line in step",
       "\x1b$B-!$\"$$$&\x1b(B\r\n",
       "\xe2\x91\xa0" + aiu + "\r\n",
       {},
       0,
       {"\xe2\x91\xa0" + aiu + same + "\xe2\x91\xa0" + aiu}},
      {"ISO-2022-JP kanji mode ends with its line",
       "\x1b$B$\"\r\nabc\r\n",
       "\xe3\x81\x82\r\nabc\r\n",
       {},
       0,
       {"\xe3\x81\x82" + same + "\xe3\x81\x82", "abc" + same + "abc"}},
      {"one stray byte leaves UTF-8 UTF-8",
       nihongo + "\r\nabc\xff\r\n",
       nihongo + "\r\nabc\r\n",
       {},
       1,
       {nihongo + same + nihongo, "abc\xff" + modify + "abc"}},
      {"a late first Japanese line is UTF-8",
       longAscii + "\r\n" + nihongo + "\r\n",
       longAscii + "\r\n" + nihongo + "\r\n",
       {},
       0,
       {longAscii + same + longAscii, nihongo + same + nihongo}},
      {"a lone surrogate holding CR splits no line",
       std::string("\xff\xfe"
                   "a\0\x0d\xdc"
                   "b\0\r\0\n\0",
                   12),
       "ab\r\n",
       {},
       1,
       {"a\x0d\xdc"
        "b" +
        modify + "ab"}},
      {"lone surrogates make no character",
       std::string("\xff\xfe\x41\xdc\x80\xdc\r\0\n\0", 10),
       "A\xdc\x80\r\n",
       {},
       1,
       {"A\xdc\x80\xdc" + modify + "A\xdc\x80"}},
      {"invalid CP932 bytes are not the UTF-8 character they spell",
       "\x82\xa0\r\n\xeb\x80\x80\r\n",
       "\xe3\x81\x82\r\n\xeb\x80\x80\r\n",
       {},
       1,
       {"\xe3\x81\x82" + same + "\xe3\x81\x82", "\xeb\x80\x80" + modify + "\xeb\x80\x80"}},
      {"invalid CP932 bytes stay themselves in a CP932 result",
       "\x82\xa0\r\n\xeb\x80\x80\r\n",
       "\xe3\x81\x82\r\n\xeb\x80\x80\r\n",
       {"--output-encoding", "cp932"},
       1,
       {"\x82\xa0" + same + "\x82\xa0", "\xeb\x80\x80" + modify + "?"}},
      {"short EUC-JP kanji are EUC-JP",
       "\xbb\xb3\xc5\xc4\r\n",
       "\xe5\xb1\xb1\xe7\x94\xb0\r\n",
       {},
       0,
       {"\xe5\xb1\xb1\xe7\x94\xb0" + same + "\xe5\xb1\xb1\xe7\x94\xb0"}},
      {"UTF-16 without a mark",
       std::string("a\0b\0\r\0\n\0", 8),
       "ab\r\n",
       {},
       0,
       {"ab" + same + "ab"}},
  };
  TempDir dir;
  const std::string settings = dir.Write("s.ini", "[OUTPUT]\r\nCOL_OPT=1\r\n");
  for (const Case& c : cases) {
    const std::string a = dir.Write("a.txt", c.a), b = dir.Write("b.txt", c.b);
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--settings", settings});
    const BatchResult run = RunBatchOn(dir, a, b, options);
    EXPECT_EQ(run.status, c.status) << c.name;
    // Comparing whole row vectors checks both the text and the number of rows, so a split or
    // joined line fails the check.
    EXPECT_EQ(BodyRows(run.out), c.rows) << c.name;
  }
}

// IN_CODE 6 reads UTF-16 big-endian whatever the bytes suggest.
TEST(EncodingRun, InCodeSixForcesBigEndianUtf16) {
  TempDir dir;
  const std::string settings =
      dir.Write("s.ini", "[OPTION]\r\nIN_CODE=6\r\n[OUTPUT]\r\nCOL_OPT=1\r\n");
  // These 8 bytes are four big-endian code units with no mark, and the expected row shows the text
  // converted to UTF-8.
  const std::string a = dir.Write("a.txt", std::string("\0a\x65\xe5\0\r\0\n", 8));
  const BatchResult run = RunBatchOn(dir, a, a, {"--settings", settings});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(BodyRows(run.out),
            std::vector<std::string>{"a\xe6\x97\xa5\t\t|            |\t\ta\xe6\x97\xa5"});
}

TEST(EncodingSettingsFile, Utf8FileWithAMarkIsReadAndStaysUtf8) {
  TempDir app;
  // The settings are read and saved through the application directory, and path is where the file
  // lives there.
  const std::string path = SettingsFilePath(app.path());
  app.Write("PAIRCFG.INI",
            "\xef\xbb\xbf[PATH]\r\nDEF_PATH=/\xed\x95\x9c\r\n[OPTION]\r\nIN_CODE=2\r\n");
  Settings s;
  ASSERT_TRUE(ReadSettingsFile(path, s, app.path()));
  // The byte-order mark must not become part of the first section name, or DEF_PATH would be lost.
  EXPECT_EQ(s.DEF_PATH, "/\xed\x95\x9c");  // the first section is not lost to the mark
  EXPECT_EQ(s.IN_CODE, 2);
  EXPECT_EQ(s.OUT_CODE, 0);  // missing: automatic
  SaveSettings(s, app.path());
  const std::string file = ReadAll(path);
  // Using rfind with a position of 0 tests that the file starts with this text, so saving must
  // keep the mark and the first section at the front.
  EXPECT_EQ(file.rfind("\xef\xbb\xbf[PATH]\r\nDEF_PATH=/\xed\x95\x9c\r\n", 0), 0u) << file;
  // A value missing when read is written out explicitly on saving.
  EXPECT_NE(file.find("OUT_CODE=0\r\n"), std::string::npos);
}

TEST(EncodingSettingsFile, ValueCp932CannotHoldTurnsTheFileIntoUtf8) {
  TempDir app;
  const std::string path =
      app.Write("PAIRCFG.INI", ";\x94\xe4\x8a\x72\r\n[PATH]\r\nDEF_PATH=/a\r\n");
  Settings s = DefaultSettings(app.path());
  SaveSettings(s, app.path());
  // Saving values that CP932 can hold leaves the file in CP932, with its comment bytes unchanged.
  EXPECT_EQ(ReadAll(path).rfind(";\x94\xe4\x8a\x72\r\n[PATH]\r\n", 0), 0u);  // still CP932

  s.DEF_PATH = "/\xed\x95\x9c";  // Korean
  // Saving a value that CP932 cannot hold rewrites the whole file as UTF-8 with a mark, and
  // converts the existing CP932 comment as well.
  SaveSettings(s, app.path());
  const std::string file = ReadAll(path);
  EXPECT_EQ(file.rfind(
                "\xef\xbb\xbf;\xe6\xaf\x94\xe8\xbc\x83\r\n[PATH]\r\nDEF_PATH=/\xed\x95\x9c\r\n", 0),
            0u)
      << file;
  Settings back;
  ASSERT_TRUE(ReadSettingsFile(path, back, app.path()));
  // Reading the UTF-8 file back must give exactly the saved settings.
  EXPECT_EQ(back, s);
}

}  // namespace

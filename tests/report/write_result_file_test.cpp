/*
 * Checks the bytes of the comparison result file against texts built by hand, from the header
 * block through the row records to the footer, and also checks the helpers that build them. Most
 * tests fill Settings from DefaultSettings or HeaderSettings and call WriteResultFile with the
 * shared FileRec records kOld and kNew into a TempDir. They then read the file back and split it
 * with Records at CR LF and with Lines at lone CRs, so one record can hold several lines. Expected
 * texts are written in UTF-8 and turned into CP932 with Sjis before the comparison.
 * ScriptedMessages captures the message boxes, so a test can check that a success shows none and a
 * failure shows exactly one.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>

#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "report/mark_text.h"
#include "report/result_text.h"
#include "report/write_result_file.h"
#include "support/result_rows.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// Expected texts are written in UTF-8 and compared in CP932.
std::string Sjis(std::string_view utf8) { return cp932::FromUtf8(utf8); }
// Widths are byte counts, because a blank and a dash are one byte in both CP932 and UTF-8.
std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Dashes(std::size_t n) { return std::string(n, '-'); }

// The footer is one record of three 94-byte lines joined by lone CRs: 94 dashes, then 40 dashes +
// " End Of File " (13 bytes) + 41 dashes, then 94 dashes and the CR LF.
const std::string kFooter = Dashes(94) + "\r" +
                            "---------------------------------------- End Of File "
                            "-----------------------------------------\r" +
                            Dashes(94) + "\r\n";

// Only the four text fields are set, so Lines keeps its default; the facts rows of the header are
// built from FullPath, SizeText and StampText, and the title from FileName.
FileRec MakeFile(std::string fullPath, std::string name, std::string size, std::string stamp) {
  FileRec rec;
  rec.FullPath = std::move(fullPath);
  rec.FileName = std::move(name);
  rec.SizeText = std::move(size);
  rec.StampText = std::move(stamp);
  return rec;
}

// File A holds 40 lines, so that the ranges of the header tests lie inside it.
FileRec MakeOldFile() {
  FileRec rec = MakeFile("C:\\work\\old.txt", "old.txt", "812", "2026/12/12 9:05:03");
  rec.Lines = LineList::FromLines(std::vector<std::string>(40, "line"));
  return rec;
}

// kOld and kNew are shared by most tests; only kOld has lines.
const FileRec kOld = MakeOldFile();
const FileRec kNew = MakeFile("C:\\work\\new.txt", "new.txt", "790", "2026/12/12 10:05:03");

// The settings of the worked header example.
Settings HeaderSettings(const std::string& outPath) {
  // The folder argument is replaced by outPath here; the other tests pass a TempDir folder and
  // then read s.OUT_PATH, which the backup test's listing shows to be Result.txt in that folder.
  Settings s = DefaultSettings("/nowhere");
  s.OUT_PATH = outPath;
  // Each value chooses one header sentence of the worked example: FILE_WIN 1 writes a header,
  // CHK_OPT 1 means the whole file, RET_CODE 0 compares empty lines, TAB_CODE 1 with TAB_NUM 4
  // turns tabs into four blanks, and SPC_CHK 0 compares blanks as they are.
  s.FILE_WIN = 1;
  s.CHK_OPT = 1;
  s.RET_CODE = 0;
  s.TAB_CODE = 1;
  s.TAB_NUM = 4;
  s.SPC_CHK = 0;
  return s;
}

// The two rows of the worked body example.
ResultList TwoRows() {
  // The first row has the same text on both sides; the second exists only in B, so its A side is
  // empty.
  return RowsOfTexts({{"abc", RowMark::Same, "abc"}, {"", RowMark::OnlyB, "xyz"}});
}

// The records of a file (split at CR LF, without the ending).
std::vector<std::string> Records(const std::string& bytes) {
  // Lone CRs stay inside a record, so a multi-line record such as the facts block comes back as
  // one element.
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    out.push_back(bytes.substr(pos, end - pos));
  // Bytes left after the last CR LF fail the test: "a\r\nb" stops at pos 3 while its size is 4.
  EXPECT_EQ(pos, bytes.size()) << "the file does not end with CR LF";
  return out;
}

// The lines of one record (split at lone CRs).
std::vector<std::string> Lines(const std::string& record) {
  // The remainder is always pushed, so a record without a CR gives one line and a record that ends
  // in CR gives an empty last line.
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (std::size_t end; (end = record.find('\r', pos)) != std::string::npos; pos = end + 1)
    out.push_back(record.substr(pos, end - pos));
  out.push_back(record.substr(pos));
  return out;
}

TEST(WriteResultFile, WritesTheWorkedHeaderExample) {
  TempDir dir;
  ScriptedMessages messages;
  const Settings s = HeaderSettings(dir.file("Result.txt"));
  // With no rows the file holds the title record (a dash line, a lone CR, the title), the four
  // one-line records H2 to H5, the seven-line facts block closed by 94 dashes and a bar, a line of
  // 95 dashes, and the footer.
  ASSERT_TRUE(WriteResultFile(kOld, kNew, ResultList{}, s));

  // clang-format off
  const std::string expected =
      Dashes(94) + "\r" + Sjis(" ファイル old.txt と ファイル new.txt を比較した結果、以下の様になりました。") + "\r\n" +
      Sjis(" ファイルの先頭から最後までの比較結果です。") + "\r\n" +
      Sjis(" 改行のみの行はそのまま比較を行いました。") + "\r\n" +
      Sjis(" 出力結果はタブコードを空白4文字に変換してあります。") + "\r\n" +
      Sjis(" 行内空白文字はそのまま比較を行いました。") + "\r\n" +
      Dashes(94) + "\r" +
      Sjis("---------------------------------------- ファイル情報 ----------------------------------------") + "\r" +
      Dashes(94) + "\r" +
      Sjis(" 名称") + Blanks(18) + "C:\\work\\old.txt" + Blanks(23) + "C:\\work\\new.txt" + Blanks(18) + "\r" +
      Sjis(" サイズ") + Blanks(18) + "812Byte" + Blanks(31) + "790Byte" + Blanks(24) + "\r" +
      Sjis(" 作成・更新日時") + Blanks(8) + "2026/12/12 9:05:03" + Blanks(20) + "2026/12/12 10:05:03" +
      Blanks(14) + "\r" +
      Dashes(94) + "|\r\n" +
      Dashes(95) + "\r\n" +
      kFooter;
  // ScriptedMessages, created above, records every message box, so the empty check below proves
  // that a success shows nothing.
  EXPECT_EQ(ReadAll(s.OUT_PATH), expected);
  // clang-format on
  EXPECT_TRUE(messages.shown().empty());

  // Every line of the facts block but the closing one is 94 bytes wide.
  const auto facts = Lines(Records(expected)[5]);
  ASSERT_EQ(facts.size(), 7u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(facts[i].size(), 94u) << "line " << i + 1;
}

// colOpt, maxCol and lineNum are copied into COL_OPT, MAX_COL and LINE_NUM; expected is the row
// records without the footer.
struct BodyCase {
  const char* name;
  std::int16_t colOpt;
  double maxCol;
  std::int16_t lineNum;
  std::string expected;
};

class WorkedBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(WorkedBody, IsWrittenByteForByte) {
  const BodyCase& c = GetParam();
  TempDir dir;
  Settings s = DefaultSettings(dir.path());
  // FILE_WIN 3 writes no header, so the file is the row records followed by kFooter.
  s.FILE_WIN = 3;
  s.COL_OPT = c.colOpt;
  s.MAX_COL = c.maxCol;
  s.LINE_NUM = c.lineNum;
  ASSERT_TRUE(WriteResultFile(kOld, kNew, TwoRows(), s));
  EXPECT_EQ(ReadAll(s.OUT_PATH), c.expected + kFooter);
}

// In the fixed layout a row is an optional four-column number and bar, A cut or filled to MAX_COL
// bytes, the 14-byte mark, and B filled the same way. The tab layout writes A, two tabs, the mark,
// two tabs, B, with no filling, so an empty A starts the record with the tabs.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WorkedBody,
    ::testing::Values(BodyCase{"FixedWithRowNumbers", 0, 10, 1,
                               "   1|abc" + Blanks(7) + "|            |abc" + Blanks(7) + "\r\n" +
                                   "   2|" + Blanks(10) + "|   Add -->  |xyz" + Blanks(7) + "\r\n"},
                      BodyCase{"TabsWithoutRowNumbers", 1, 10, 0,
                               "abc\t\t|            |\t\tabc\r\n"
                               "\t\t|   Add -->  |\t\txyz\r\n"},
                      // Any non-zero COL_OPT is the tab layout; any LINE_NUM but 1 adds no number.
                      BodyCase{"TabsForNegativeColOpt", -1, 10, 2,
                               "abc\t\t|            |\t\tabc\r\n"
                               "\t\t|   Add -->  |\t\txyz\r\n"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The defaults give the fixed layout at 40 bytes with no numbers, so the first row is "abc"
// followed by 37 blanks on each side.
TEST(WriteResultFile, BodyStartsTheFileUnlessTheHeaderIsAskedFor) {
  TempDir dir;
  const std::string firstRow = "abc" + Blanks(37) + "|            |abc" + Blanks(37);
  // Only FILE_WIN 1 and 2 write the header; 0, 3 and -1 do not.
  for (std::int16_t fileWin : std::initializer_list<std::int16_t>{0, 3, 1, 2, -1}) {
    SCOPED_TRACE(fileWin);
    Settings s = DefaultSettings(dir.path());
    s.FILE_WIN = fileWin;
    ASSERT_TRUE(WriteResultFile(kOld, kNew, TwoRows(), s));
    const auto records = Records(ReadAll(s.OUT_PATH));
    // With a header there are 10 records: title, H2 to H5, facts block, the 95-dash line, two rows
    // and the footer. Without one there are the two rows and the footer.
    const bool header = fileWin == 1 || fileWin == 2;
    ASSERT_EQ(records.size(), header ? 10u : 3u);
    EXPECT_EQ(records[header ? 7 : 0], firstRow);

    // No rows: the footer alone, or the header and the footer.
    ASSERT_TRUE(WriteResultFile(kOld, kNew, ResultList{}, s));
    const std::string bytes = ReadAll(s.OUT_PATH);
    if (header)
      EXPECT_EQ(Records(bytes).size(), 8u);
    else
      EXPECT_EQ(bytes, kFooter);
  }
}

struct HeaderLineCase {
  const char* name;
  // adjust changes only the settings that the case is about, on top of HeaderSettings.
  void (*adjust)(Settings&);
  std::size_t record;  // 1 for H2 ... 4 for H5
  std::string expected;
};

class HeaderLine : public ::testing::TestWithParam<HeaderLineCase> {};

TEST_P(HeaderLine, FollowsTheSettings) {
  const HeaderLineCase& c = GetParam();
  TempDir dir;
  Settings s = HeaderSettings(dir.file("Result.txt"));
  c.adjust(s);
  ASSERT_TRUE(WriteResultFile(kOld, kNew, ResultList{}, s));
  const auto records = Records(ReadAll(s.OUT_PATH));
  // The size check comes first, so a missing record fails the test instead of indexing past the
  // end.
  ASSERT_GT(records.size(), c.record);
  EXPECT_EQ(records[c.record], Sjis(c.expected));
}

// Record 1 states the range, 2 the empty lines, 3 the tabs and 4 the blanks. Any non-zero RET_CODE
// ignores empty lines; TAB_CODE 2 writes a string for each tab and any value other than 1 or 2
// keeps the tabs; SPC_CHK 1 collapses runs of blanks and any value other than 0 or 1 removes them.
INSTANTIATE_TEST_SUITE_P(
    Variants, HeaderLine,
    ::testing::Values(
        HeaderLineCase{"RangeWithEnd",
                       [](Settings& s) {
                         // CHK_OPT 0 selects a line range, from CHK_LIN to CHK_LIN_E.
                         s.CHK_OPT = 0;
                         s.CHK_LIN = 3;
                         s.CHK_LIN_E = 40;
                       },
                       1, " ファイルの 3行目～ 40行目までの比較結果です。"},
        HeaderLineCase{"RangeToTheLastLine",
                       [](Settings& s) {
                         s.CHK_OPT = 0;
                         s.CHK_LIN = 15;
                         // An end of 0 is written as the last line, not as a number.
                         s.CHK_LIN_E = 0;
                       },
                       1, " ファイルの 15行目～ 最終行までの比較結果です。"},
        HeaderLineCase{"FractionalRange",
                       [](Settings& s) {
                         s.CHK_OPT = 0;
                         // A fractional start keeps its fraction, while the end 1e6 is written as
                         // the whole number 1000000.
                         s.CHK_LIN = 2.5;
                         s.CHK_LIN_E = 1e6;
                       },
                       1, " ファイルの 2.5行目～ 1000000行目までの比較結果です。"},
        HeaderLineCase{"WholeFileForAnyNonZeroChkOpt",
                       [](Settings& s) {
                         // Any non-zero CHK_OPT means the whole file, and the range end is
                         // ignored.
                         s.CHK_OPT = -3;
                         s.CHK_LIN_E = 9;
                       },
                       1, " ファイルの先頭から最後までの比較結果です。"},
        HeaderLineCase{"EmptyLinesIgnored", [](Settings& s) { s.RET_CODE = 1; }, 2,
                       " 改行のみの行は無視しました。"},
        HeaderLineCase{"EmptyLinesIgnoredForAnyNonZero", [](Settings& s) { s.RET_CODE = -1; }, 2,
                       " 改行のみの行は無視しました。"},
        HeaderLineCase{"TabsToText", [](Settings& s) { s.TAB_CODE = 2; }, 3,
                       " 出力結果はタブコードを指定文字列に変換して出力しています。"},
        HeaderLineCase{
            "TabsKept", [](Settings& s) { s.TAB_CODE = 0; }, 3,
            " 出力結果はタブコードをそのまま出力しています。(エディタの設定により、結果が見づらくなる場合があります。）"},
        HeaderLineCase{
            "TabsKeptForUnknownCode", [](Settings& s) { s.TAB_CODE = 7; }, 3,
            " 出力結果はタブコードをそのまま出力しています。(エディタの設定により、結果が見づらくなる場合があります。）"},
        HeaderLineCase{"BlankRunsCollapsed", [](Settings& s) { s.SPC_CHK = 1; }, 4,
                       " 行内空白文字は複数連続している物を１つに変換しました。"},
        HeaderLineCase{"BlanksRemoved", [](Settings& s) { s.SPC_CHK = 2; }, 4,
                       " 行内空白文字は無い物として変換しました。(NULL値に変換）"},
        HeaderLineCase{"BlanksRemovedForAnyOtherCode", [](Settings& s) { s.SPC_CHK = -1; }, 4,
                       " 行内空白文字は無い物として変換しました。(NULL値に変換）"}),
    [](const auto& testInfo) { return testInfo.param.name; });

struct FactsCase {
  const char* name;
  FileRec a, b;
  std::size_t line;  // 3 name row, 4 size row, 5 time-stamp row (from 0)
  std::string expected;
};

class FileFacts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(FileFacts, FillsTheirFields) {
  const FactsCase& c = GetParam();
  TempDir dir;
  const Settings s = HeaderSettings(dir.file("Result.txt"));
  // Every case writes no rows, so records[5] is always the facts block.
  ASSERT_TRUE(WriteResultFile(c.a, c.b, ResultList{}, s));
  const auto records = Records(ReadAll(s.OUT_PATH));
  ASSERT_GT(records.size(), 5u);
  const auto lines = Lines(records[5]);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[c.line], Sjis(c.expected));
}

// Path A's field runs 38 bytes from byte 23: "/" + 33 + ".txt" = 38 fills it exactly and B follows
// without a gap, while 39 bytes overflow and one blank is put before B.
const std::string kPath38 = "/" + std::string(33, 'a') + ".txt";  // 38 bytes
const std::string kPath39 = "/" + std::string(34, 'a') + ".txt";
// Path B's field is 33 bytes: "/" + 28 + ".txt" = 33 fills it, and 34 bytes overflow and are
// followed by one blank.
const std::string kPath33 = "/" + std::string(28, 'b') + ".txt";  // 33 bytes
const std::string kPath34 = "/" + std::string(29, 'b') + ".txt";

// In the double-byte case B is "/比較/b", 5 characters but 7 bytes, so 26 blanks fill it to 33. The
// emoji, outside CP932, becomes one '?' byte, so "/x?" takes 3 + 35 blanks. Sizes get "Byte"
// appended: A's 39 bytes run straight into B, whose 31 bytes are followed by a blank. Stamps count
// characters: 4 + 34 and 2 + 31 characters make the row 5 bytes wider than 94.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileFacts,
    ::testing::Values(
        FactsCase{"PathAFillsItsField", MakeFile(kPath38, "", "1", "t"),
                  MakeFile("/b", "", "1", "t"), 3,
                  " 名称" + Blanks(18) + kPath38 + "/b" + Blanks(31)},
        FactsCase{"PathALongerThanItsField", MakeFile(kPath39, "", "1", "t"),
                  MakeFile("/b", "", "1", "t"), 3,
                  " 名称" + Blanks(18) + kPath39 + " /b" + Blanks(31)},
        FactsCase{"PathBFillsItsField", MakeFile("/a", "", "1", "t"),
                  MakeFile(kPath33, "", "1", "t"), 3,
                  " 名称" + Blanks(18) + "/a" + Blanks(36) + kPath33},
        FactsCase{"PathBLongerThanItsField", MakeFile("/a", "", "1", "t"),
                  MakeFile(kPath34, "", "1", "t"), 3,
                  " 名称" + Blanks(18) + "/a" + Blanks(36) + kPath34 + " "},
        // Ten characters, but 13 bytes: the blanks fill up to 38 bytes.
        FactsCase{"DoubleBytePathsCountBytes", MakeFile("/データ/a.txt", "", "1", "t"),
                  MakeFile("/比較/b", "", "1", "t"), 3,
                  " 名称" + Blanks(18) + "/データ/a.txt" + Blanks(25) + "/比較/b" + Blanks(26)},
        FactsCase{"CharactersOutsideCp932BecomeQuestionMarks", MakeFile("/x😀", "", "1", "t"),
                  MakeFile("/y", "", "1", "t"), 3,
                  " 名称" + Blanks(18) + "/x?" + Blanks(35) + "/y" + Blanks(31)},
        FactsCase{"LongSizes", MakeFile("/a", "", "12345678901234567890123456789012345", "t"),
                  MakeFile("/b", "", "123456789012345678901234567", "t"), 4,
                  " サイズ" + Blanks(18) + "12345678901234567890123456789012345Byte" +
                      "123456789012345678901234567Byte "},
        // Time stamps count characters, so double-byte ones widen the row.
        FactsCase{"DoubleByteStampsCountCharacters", MakeFile("/a", "", "1", "令和8年"),
                  MakeFile("/b", "", "1", "午後"), 5,
                  " 作成・更新日時" + Blanks(8) + "令和8年" + Blanks(34) + "午後" + Blanks(31)}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(WriteResultFile, HeaderNamesTheFilesInCp932) {
  TempDir dir;
  const Settings s = HeaderSettings(dir.file("Result.txt"));
  // The title uses FileName, not the full path, and converts it to CP932; the emoji becomes '?'.
  const FileRec a = MakeFile("/d/旧版.txt", "旧版.txt", "1", "t");
  const FileRec b = MakeFile("/d/new😀.txt", "new😀.txt", "1", "t");
  ASSERT_TRUE(WriteResultFile(a, b, ResultList{}, s));
  EXPECT_EQ(Lines(Records(ReadAll(s.OUT_PATH))[0])[1],
            Sjis(" ファイル 旧版.txt と ファイル new?.txt を比較した結果、以下の様になりました。"));
}

struct RowCase {
  const char* name;
  double maxCol;
  // Each text is a Modified row, so the mark written is kMarkText[2] in every expected value.
  std::string textA, textB;  // CP932 bytes
  std::string expected;      // the record without CR LF
};

class FixedRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(FixedRow, IsCutAndFilledToTheColumnWidth) {
  const RowCase& c = GetParam();
  // COL_OPT 0 is the fixed layout, and the default LINE_NUM adds no row number, so each record
  // starts with A's text.
  Settings s = DefaultSettings("/nowhere");
  s.COL_OPT = 0;
  s.MAX_COL = c.maxCol;
  const ResultList rows = RowsOfTexts({{c.textA, RowMark::Modified, c.textB}});
  std::string out;
  AppendRowRecord(out, 1, rows[0], MakeRowLayout(s));
  EXPECT_EQ(out, c.expected + "\r\n");
}

// 6 bytes, so 4 blanks fill a 10-byte column.
const std::string kThreeKanji = Sjis("比較表");  // 6 bytes
const std::string kM = std::string(kMarkText[2]);

// "a" and four kanji take 9 bytes, and the fifth kanji would need bytes 10 and 11, so byte 10
// becomes a blank. Half-width katakana are one byte each, so four of them fill width 4. Each stray
// byte counts as one, so "a\x81" needs two blanks. Widths of 0, below 0 or NaN leave only the
// mark, and 2.9 keeps 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Widths, FixedRow,
    ::testing::Values(
        RowCase{"DoubleByteTextIsFilledByBytes", 10, kThreeKanji, "",
                kThreeKanji + Blanks(4) + kM + Blanks(10)},
        RowCase{"LongTextIsCut", 10, "abcdefghijkl", "abcdefghij",
                "abcdefghij" + kM + "abcdefghij"},
        // The cut at byte 10 falls inside the fifth kanji: its lead byte becomes a blank.
        RowCase{"SplitCharacterLeavesABlank", 10, "a" + Sjis("比較表比較"), Sjis("比較表比較"),
                "a" + Sjis("比較表比") + " " + kM + Sjis("比較表比較")},
        RowCase{"HalfWidthKatakanaIsOneByte", 4, Sjis("ｱｲｳｴｵ"), Sjis("ｱ"),
                Sjis("ｱｲｳｴ") + kM + Sjis("ｱ") + Blanks(3)},
        // Bytes that are not CP932 pass through as they are.
        RowCase{"StrayBytesPassThrough", 4, "a\x81", "\xff\xfe", "a\x81  " + kM + "\xff\xfe  "},
        RowCase{"ZeroWidthLeavesTheMarkAlone", 0, "abc", kThreeKanji, kM},
        RowCase{"NegativeWidthIsZero", -5, "abc", "abc", kM},
        RowCase{"NotANumberIsZero", std::nan(""), "abc", "abc", kM},
        RowCase{"FractionalWidthIsCutToWholeBytes", 2.9, "abc", "", "ab" + kM + "  "}),
    [](const auto& testInfo) { return testInfo.param.name; });

// An invalid byte, carried as its escape in the working form, is one column
// wide and goes into every result file as the byte itself, whatever the
// result's encoding and layout.
TEST(AppendRowRecord, WritesEscapesAsTheirBytes) {
  // AppendByteEscape gives the working form of a byte that is not valid text: 0xFF alone, the
  // sequence EB 80 80, and a CR.
  std::string ff, eb8080, cr;
  AppendByteEscape(ff, 0xFF);
  for (int b : {0xEB, 0x80, 0x80}) AppendByteEscape(eb8080, static_cast<unsigned char>(b));
  AppendByteEscape(cr, '\r');
  const std::string kanji = "\xE6\x97\xA5";  // two columns
  const std::string mark = std::string(kMarkText[2]);
  // width counts columns, and 0 is used with the tab layout, which does no cutting. utf8Result
  // picks the result's encoding, and utf8Lines says whether the texts are in working form (UTF-8
  // with escapes) or in CP932.
  const struct {
    const char* name;
    bool utf8Result, utf8Lines, tabs;
    std::size_t width;
    std::string textA, textB, expected;
  } cases[] = {
      {"UTF-8 result, tab layout", true, true, true, 0, "a" + ff + "b", kanji,
       "a\xFF"
       "b\t\t" +
           mark + "\t\t" + kanji},
      {"UTF-8 result, escape one column", true, true, false, 3, ff + kanji, "ab" + cr + "c",
       "\xFF" + kanji + mark + "ab\r"},
      {"UTF-8 result, escape after the cut", true, true, false, 2, kanji + ff, "x",
       kanji + mark + "x "},
      {"UTF-8 result of CP932 lines", true, false, false, 4, "\x82\xa0\xff", "\xeb\x80\x80",
       "\xE3\x81\x82\xFF " + mark + "\xEB\x80\x80 "},
      {"UTF-8 result of CP932 lines, tab layout", true, false, true, 0, "\x82\xa0\xff", "",
       "\xE3\x81\x82\xFF\t\t" + mark + "\t\t"},
      {"CP932 result of working-form lines", false, true, true, 0, eb8080 + "\xE3\x81\x82", ff,
       "\xEB\x80\x80\x82\xA0\t\t" + mark + "\t\t\xFF"},
  };
  for (const auto& c : cases) {
    RowLayout layout;
    layout.tabLayout = c.tabs;
    layout.width = c.width;
    layout.utf8 = c.utf8Result;
    layout.utf8Lines = c.utf8Lines;
    // Escapes are looked for only when the lines are in working form, so the two flags are always
    // set together here.
    layout.mayHoldEscapes = c.utf8Lines;
    const ResultRow row{c.textA, RowMark::Modified, c.textB};
    std::string out;
    AppendRowRecord(out, 1, row, layout);
    EXPECT_EQ(out, c.expected + "\r\n") << c.name;
  }
}

// Numbers narrower than four digits are padded on the left; wider ones are written in full and
// push the bar to the right, never cut.
TEST(AppendRowRecord, NumbersRowsRightAlignedInFourColumns) {
  const struct {
    std::size_t row;
    std::string prefix;
  } cases[] = {{1, "   1|"},    {7, "   7|"},      {99, "  99|"},
               {1234, "1234|"}, {12345, "12345|"}, {1000000, "1000000|"}};
  Settings s = DefaultSettings("/nowhere");
  // The tab layout with LINE_NUM 1 writes the number, a bar, then the OnlyA row with its "| <--
  // Add    |" mark and an empty B.
  s.COL_OPT = 1;
  s.LINE_NUM = 1;
  const ResultList rows = RowsOfTexts({{"a", RowMark::OnlyA, ""}});
  for (const auto& c : cases) {
    std::string out;
    AppendRowRecord(out, c.row, rows[0], MakeRowLayout(s));
    EXPECT_EQ(out, c.prefix + "a\t\t| <-- Add    |\t\t\r\n") << c.row;
  }
}

// The last three characters are dropped whatever they are, then "bak" is appended: "/r/a.c" loses
// "a.c", and a path of fewer than three characters gives an empty result.
TEST(BackupPathFor, ReplacesTheLastThreeCharacters) {
  const struct {
    std::string outPath, expected;
  } cases[] = {
      {"/r/Result.txt", "/r/Result.bak"},
      {"/r/Result", "/r/Resbak"},             // no extension: the characters go all the same
      {"/r/結果.テキスト", "/r/結果.テbak"},  // characters, not bytes
      {"/r/a.c", "/r/bak"},
      {"abc", "bak"},
      {"ab", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupPathFor(c.outPath), c.expected) << c.outPath;
}

// Only BACK_UP 1 makes a backup, and only when a result file already exists; the new backup
// replaces the older one.
TEST(WriteResultFile, BacksUpThePreviousResultWhenAskedTo) {
  const struct {
    const char* name;
    std::int16_t backUp;
    bool resultThere;
    bool backupExpected;
  } cases[] = {
      {"Made", 1, true, true},
      {"NoResultYet", 1, false, false},
      {"NotAsked", 0, true, false},
      {"OnlyOneAsks", 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ScriptedMessages messages;
    Settings s = DefaultSettings(dir.path());
    s.FILE_WIN = 3;
    s.BACK_UP = c.backUp;
    // An older Result.bak is always present, so the test can tell a new backup from an untouched
    // one.
    dir.Write("Result.bak", "older backup");
    if (c.resultThere) dir.Write("Result.txt", "previous result");
    ASSERT_TRUE(WriteResultFile(kOld, kNew, ResultList{}, s));
    EXPECT_EQ(ReadAll(s.OUT_PATH), kFooter);
    EXPECT_EQ(ReadAll(dir.file("Result.bak")),
              c.backupExpected ? "previous result" : "older backup");
    EXPECT_TRUE(messages.shown().empty());
    // The listing shows that no other file, such as a temporary one, is left in the folder.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"Result.bak", "Result.txt"}));
  }
}

// Each case must return false, show one exclamation box that names OUT_PATH, and leave the
// folder's listing and the old contents as they were.
TEST(WriteResultFile, ReportsAFailureAndKeepsThePreviousResult) {
  const struct {
    const char* name;
    std::string outName;  // inside the test folder; "" for an empty OUT_PATH
    std::int16_t backUp;
    // prepare changes the folder after both files are written with "previous result".
    void (*prepare)(const TempDir&);
  } cases[] = {
      {"MissingFolder", "missing/Result.txt", 0, [](const TempDir&) {}},
      {"EmptyPath", "", 0, [](const TempDir&) {}},
      {"PathIsAFolder", "Result.txt", 0,
       [](const TempDir& d) {
         std::filesystem::remove(d.file("Result.txt"));
         std::filesystem::create_directory(d.file("Result.txt"));
       }},
      {"ReadOnlyResult", "Result.txt", 0,
       [](const TempDir& d) { SetMode(d.file("Result.txt"), 0444); }},
      // The backup would be the result file itself.
      {"BackupIsTheResult", "Result.bak", 1, [](const TempDir&) {}},
      {"BackupCannotBeMade", "Result.txt", 1,
       [](const TempDir& d) {
         std::filesystem::remove(d.file("Result.bak"));
         std::filesystem::create_directory(d.file("Result.bak"));
       }},
      {"ReadOnlyBackup", "Result.txt", 1,
       [](const TempDir& d) { SetMode(d.file("Result.bak"), 0444); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ScriptedMessages messages;
    dir.Write("Result.txt", "previous result");
    dir.Write("Result.bak", "previous result");
    c.prepare(dir);
    const auto before = Listing(dir.path());

    Settings s = DefaultSettings(dir.path());
    // An empty outName gives an empty OUT_PATH, so the message then ends right after the CR.
    s.OUT_PATH = c.outName.empty() ? "" : dir.file(c.outName);
    s.BACK_UP = c.backUp;
    EXPECT_FALSE(WriteResultFile(kOld, kNew, TwoRows(), s));

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (Message{"結果ファイルを出力できませんでした。\r" + s.OUT_PATH,
                       MessageIcon::Exclamation, MessageButtons::Ok, "出力エラー"}));
    EXPECT_EQ(Listing(dir.path()), before);  // no temporary file left behind
    for (const char* name : {"Result.txt", "Result.bak"}) {
      // Only regular files are read back, since two cases put a folder in place of one of the
      // files.
      if (std::filesystem::is_regular_file(dir.file(name))) {
        EXPECT_EQ(ReadAll(dir.file(name)), "previous result") << name;
      }
    }
  }
}

TEST(WriteResultFile, ReplacesTheFileALinkLeadsToAndKeepsItsPermissions) {
  // WhyNoSymlinks gives a reason when links cannot be made here, and null otherwise.
  if (const char* why = WhyNoSymlinks()) GTEST_SKIP() << why;
  TempDir dir;
  dir.Write("real.txt", "previous result");
  SetMode(dir.file("real.txt"), 0640);
  std::filesystem::create_symlink(dir.file("real.txt"), dir.file("Result.txt"));
  Settings s = DefaultSettings(dir.path());
  s.FILE_WIN = 3;
  ASSERT_TRUE(WriteResultFile(kOld, kNew, ResultList{}, s));
  // The link stays a link; the file it points to gets the new bytes and keeps its 0640 mode.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("Result.txt")));
  EXPECT_EQ(ReadAll(dir.file("real.txt")), kFooter);
  EXPECT_EQ(ModeOf(dir.file("real.txt")), 0640u);
}

TEST(WriteResultFile, StreamsResultsLargerThanItsBuffer) {
  TempDir dir;
  Settings s = DefaultSettings(dir.path());
  s.FILE_WIN = 3;
  s.COL_OPT = 1;
  // With no header, the record count is the row count plus the one footer record.
  s.LINE_NUM = 1;
  const std::string text(40, 'x');
  const std::size_t count = 60000;  // about 4 MB
  const ResultList rows = RowsOfTexts(std::vector<TextRow>(count, {text, RowMark::Same, text}));
  ASSERT_TRUE(WriteResultFile(kOld, kNew, rows, s));

  const auto records = Records(ReadAll(s.OUT_PATH));
  ASSERT_EQ(records.size(), count + 1);
  EXPECT_EQ(records[0], "   1|" + text + "\t\t|            |\t\t" + text);
  // Row numbers from 10000 on take five digits, so the last record starts "60000|" with no
  // padding.
  EXPECT_EQ(records[count - 1], "60000|" + text + "\t\t|            |\t\t" + text);
  EXPECT_EQ(records[count] + "\r\n", kFooter);
}

TEST(WriteResultStream, WritesTheSameBytesAsTheFile) {
  TempDir dir;
  Settings s = HeaderSettings(dir.file("Result.txt"));
  s.LINE_NUM = 1;
  ASSERT_TRUE(WriteResultFile(kOld, kNew, TwoRows(), s));
  // The stream file is created fresh, so no truncation is needed before the comparison.
  const int fd = ::open(dir.file("stream.txt").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(WriteResultStream(fd, kOld, kNew, TwoRows(), s));
  ::close(fd);
  EXPECT_EQ(ReadAll(dir.file("stream.txt")), ReadAll(s.OUT_PATH));
}

// OUT_EOL 1 ends every line with an LF alone: each CR LF that ends a record
// and each lone CR between the lines of one becomes an LF, and nothing else
// of the file changes, in every layout and either encoding. Any other value
// keeps the CR LF records.
TEST(WriteResultFile, EndsEveryLineWithAnLfAloneWhenAsked) {
  // The rows hold a tab, a stray 0xFF byte and an LF inside a text, so the test shows that only
  // CRs are changed.
  const ResultList rows = RowsOfTexts({{"abc", RowMark::Same, "abc"},
                                       {"\x94\xe4\x8a\x72\tx", RowMark::Modified, "\xff y"},
                                       {"", RowMark::OnlyB, "kept\nLF"}});
  const struct {
    const char* name;
    std::int16_t fileWin, colOpt, lineNum, outCode;
  } cases[] = {
      {"FixedWithHeader", 1, 0, 0, 1},
      {"FixedUtf8WithNumbers", 1, 0, 1, 2},
      {"TabsWithoutHeader", 3, 1, 0, 1},
      {"TabsUtf8", 1, 1, 1, 2},
  };
  // Drops the CR of each CR LF and turns every other CR into an LF: "a\rb\r\n" becomes "a\nb\n",
  // and a lone LF stays as it is.
  const auto lfOnly = [](std::string bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      out += bytes[i] == '\r' ? '\n' : bytes[i];
    }
    return out;
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = HeaderSettings(dir.file("crlf.txt"));
    s.FILE_WIN = c.fileWin;
    s.COL_OPT = c.colOpt;
    s.MAX_COL = 12;
    s.LINE_NUM = c.lineNum;
    s.OUT_CODE = c.outCode;
    ASSERT_TRUE(WriteResultFile(kOld, kNew, rows, s));
    const std::string crLf = ReadAll(s.OUT_PATH);
    // HeaderSettings leaves OUT_EOL at its default, and the values 2 and -1 give the same CR LF
    // bytes.
    for (const std::int16_t other : std::initializer_list<std::int16_t>{2, -1}) {
      s.OUT_EOL = other;
      ASSERT_TRUE(WriteResultFile(kOld, kNew, rows, s));
      EXPECT_EQ(ReadAll(s.OUT_PATH), crLf) << "OUT_EOL " << other;
    }
    s.OUT_EOL = 1;
    // The LF file goes to a separate path, so the CR LF bytes read above stay available for the
    // comparison.
    s.OUT_PATH = dir.file("lf.txt");
    ASSERT_TRUE(WriteResultFile(kOld, kNew, rows, s));
    const std::string lf = ReadAll(s.OUT_PATH);
    EXPECT_EQ(lf.find('\r'), std::string::npos);
    EXPECT_EQ(lf, lfOnly(crLf));
    // The file ends with the footer's last dash line.
    EXPECT_TRUE(lf.ends_with("-\n"));
  }
}

// With unchanged rows left out, each run of them becomes one record that
// says how many and which lines, in the result's encoding and line ends; the
// rows kept keep their numbers.
TEST(WriteResultFile, SaysWhereRowsWereLeftOut) {
  // Eleven rows, with only the sixth one different.
  std::vector<TextRow> texts(11, TextRow{"same", RowMark::Same, "same"});
  texts[5] = {"old", RowMark::Modified, "new"};
  const ResultList rows = RowsOfTexts(texts);
  const std::string gap = "4 行を省略 (A 1～4 行目、B 1～4 行目)";
  const std::string tail = "4 行を省略 (A 8～11 行目、B 8～11 行目)";
  const struct {
    const char* name;
    std::int16_t outCode, outEol;
    std::string expected;
  } cases[] = {
      {"Cp932", 1, 0,
       Sjis("-- " + gap + " --\r\n") + "   5|same\t\t|            |\t\tsame\r\n" +
           "   6|old\t\t|-- Modify --|\t\tnew\r\n" + "   7|same\t\t|            |\t\tsame\r\n" +
           Sjis("-- " + tail + " --\r\n") + kFooter},
      {"Utf8WithLf", 2, 1,
       "-- " + gap + " --\n" + "   5|same\t\t|            |\t\tsame\n" +
           "   6|old\t\t|-- Modify --|\t\tnew\n" + "   7|same\t\t|            |\t\tsame\n" + "-- " +
           tail + " --\n" + Dashes(94) + "\n" + Dashes(40) + " End Of File " + Dashes(41) + "\n" +
           Dashes(94) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Settings s = DefaultSettings(dir.path());
    s.FILE_WIN = 3;
    s.COL_OPT = 1;
    s.LINE_NUM = 1;
    s.OUT_CODE = c.outCode;
    s.OUT_EOL = c.outEol;
    // With this format argument only rows 5 to 7 are written; rows 1 to 4 and 8 to 11 each become
    // one record saying what was left out.
    ASSERT_TRUE(WriteResultFile(kOld, kNew, rows, s, {ReportFormat::Text, 1}));
    EXPECT_EQ(ReadAll(s.OUT_PATH), c.expected);
  }
}

TEST(WriteResultStream, ReportsAFailedWrite) {
  // Every write to /dev/full fails, so the stream call must return false.
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(WriteResultStream(fd, kOld, kNew, TwoRows(), DefaultSettings("/nowhere")));
  ::close(fd);
}

// Range starts are written in their shortest form. Every start past file A's
// last line gives the same empty pass, so such a start is named as the line
// after the last (41 here), however large the setting.
TEST(WriteReportHeader, WritesRangeStartsInTheirShortestFormUpToTheLineAfterFileA) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{15, "15"}, {2.5, "2.5"}, {0, "0"},     {-0.0, "0"}, {-3, "-3"},   {0.1, "0.1"},
               {40, "40"}, {41, "41"},   {41.5, "41"}, {1e8, "41"}, {1e300, "41"}};
  Settings s = HeaderSettings("/nowhere/Result.txt");
  s.CHK_OPT = 0;
  s.CHK_LIN_E = 9;
  for (const auto& c : cases) {
    s.CHK_LIN = c.value;
    std::string out;
    WriteReportHeader(out, kOld, kNew, s);
    // Records(out)[1] is the H2 range sentence, since out holds only the header.
    EXPECT_EQ(Records(out)[1],
              Sjis(std::string(" ファイルの ") + c.text + "行目～ 9行目までの比較結果です。"))
        << c.value;
  }
}

// A pipe's record may come without a name: the header names it by its path.
TEST(WriteReportHeader, NamesAFileWithoutANameByItsPath) {
  // The empty FileName makes the title use the last part of the path, "63".
  const FileRec pipe = MakeFile("/dev/fd/63", "", "", "");
  std::string out;
  WriteReportHeader(out, pipe, kNew, HeaderSettings("/nowhere/Result.txt"));
  EXPECT_EQ(Lines(Records(out)[0]),
            (std::vector<std::string>{
                Dashes(94),
                Sjis(" ファイル 63 と ファイル new.txt を比較した結果、以下の様になりました。")}));
}

// A column wider than kMaxColumnWidth is cut to it, as the README says.
TEST(AppendRowRecord, CapsTheColumnWidth) {
  Settings s = DefaultSettings("/nowhere");
  s.COL_OPT = 0;
  s.MAX_COL = 1e300;
  const ResultList rows = RowsOfTexts({{"a", RowMark::Same, "b"}});
  std::string out;
  AppendRowRecord(out, 1, rows[0], MakeRowLayout(s));
  // Both columns are cut to kMaxColumnWidth, 1048576 bytes (2 to the 20th), so the record is two
  // columns, the Same mark and the two bytes of CR LF.
  EXPECT_EQ(out.size(), 2 * kMaxColumnWidth + MarkTextOf(RowMark::Same).size() + 2);
  EXPECT_EQ(kMaxColumnWidth, 1048576u);
}

// The cut of a fixed part against a walk over the characters from the start,
// for every text of up to six bytes drawn from ASCII, bytes that can only
// lead, bytes that can lead or follow, a byte that can only follow and one
// that can do neither, at every width.
TEST(AppendFixedPart, CutsWhereAWalkFromTheStartWould) {
  const std::string alphabet = "a\x81\xE0\x40\xA0";
  // The reference cut: it moves past whole characters while the next one still fits in width, then
  // fills the rest with blanks.
  const auto walk = [](const std::string& text, std::size_t width) {
    std::size_t pos = 0;
    while (pos < text.size() && pos + cp932::CharLength(text, pos) <= width)
      pos += cp932::CharLength(text, pos);
    return text.substr(0, pos) + std::string(width - pos, ' ');
  };
  // Builds every text over the alphabet breadth-first, from the empty text up to six bytes: 1 + 5
  // + 25 + 125 + 625 + 3125 + 15625 = 19531 texts.
  std::vector<std::string> texts = {""};
  for (std::size_t begin = 0; texts.back().size() < 6;) {
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i)
      for (const char c : alphabet) texts.push_back(texts[i] + c);
    begin = end;
  }
  for (const std::string& text : texts)
    for (std::size_t width = 0; width <= 7; ++width) {
      std::string out;
      AppendFixedPart(out, text, width);
      ASSERT_EQ(out, walk(text, width)) << testing::PrintToString(text) << " at " << width;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "core/load_normalize.h"
#include "load_file_checks.h"
#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/file_facts.h"
#include "report/write_result_file.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// A parameterised test's name made of its case's description, every
// character but letters and digits as "_".
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
      name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
  }
};

struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  std::int16_t retCode = 0;
  std::int16_t spcChk = 0;
  std::int16_t tabCode = 0;
  std::int16_t tabNum = 4;
  std::string tabChar = "";  // UTF-8, as the settings hold it
};

// clang-format off
const std::vector<LoadCase> kLoadCases = {
    // Line ends: CR or CR LF end a line, a lone LF belongs to it, and a
    // terminator at the very end begins no further line.
    {"empty file", "", {}},
    {"one line with CR LF", "a\r\n", {"a"}},
    {"no terminator at the end", "a\r\nb", {"a", "b"}},
    {"empty last line", "a\r\n\r\n", {"a", ""}},
    {"CR only", "a\rb\rc\r", {"a", "b", "c"}},
    {"LF only is one line", "a\nb\nc\n", {"a\nb\nc\n"}},
    {"mixed line ends", "a\r\nb\rc\nd\r\n\n", {"a", "b", "c\nd", "\n"}},
    {"CR before CR LF", "a\r\r\nb", {"a", "", "b"}},
    // Empty lines.
    {"RET_CODE 0 keeps empty lines", "a\r\n\r\nb\r\n", {"a", "", "b"}},
    {"RET_CODE 1 drops empty lines", "a\r\n\r\nb\r\n", {"a", "b"}, 1},
    {"RET_CODE 1 with only empty lines", "\r\n\r\n\r", {}, 1},
    {"RET_CODE 1 keeps a line of blanks that becomes empty", "a\r\n  \x81\x40\r\nb", {"a", "", "b"},
     1, 2},
    {"RET_CODE 1 keeps an LF line", "\n\r\n", {"\n"}, 1},
    // Blanks.
    {"collapse a run of three", "a   b", {"a b"}, 0, 1},
    {"collapse even and odd runs", "a  b    c     d", {"a b c d"}, 0, 1},
    {"collapse keeps runs at both ends", "  a \x81\x40", {" a "}, 0, 1},
    {"collapse keeps the full-width blank that starts a run", "a\x81\x40  \x81\x40 b",
     {"a\x81\x40" "b"}, 0, 1},
    {"collapse keeps the half-width blank that starts a run", "a \x81\x40\x81\x40" "b",
     {"a b"}, 0, 1},
    {"single blanks stay", "a b\x81\x40" "c", {"a b\x81\x40" "c"}, 0, 1},
    {"remove blanks of both widths", " a b\x81\x40" "c \x81\x40", {"abc"}, 0, 2},
    {"any other SPC_CHK removes", "a b", {"ab"}, 0, 7},
    {"a line of blanks becomes an empty line", "a\r\n \x81\x40 \r\nb", {"a", "", "b"}, 0, 2},
    // 0x81 0x40 whose 0x81 is the second byte of a character is no blank.
    {"0x81 0x40 across characters is no blank", "\x90\x81\x40 x", {"\x90\x81\x40x"}, 0, 2},
    {"0x81 0x40 across characters starts no run", "\x90\x81\x40  x", {"\x90\x81\x40 x"}, 0,
     1},
    // A lone lead byte stays lone: removing the blanks after it keeps one
    // blank where the next byte could complete a character with it.
    {"remove keeps a blank after a lone lead byte", "\x81 \x81", {"\x81 \x81"}, 0, 2},
    {"remove keeps one blank of a run after a lone lead byte", "\x81  \x81\x40" "a",
     {"\x81 a"}, 0, 2},
    {"remove drops the blanks before a byte that completes nothing", "\x81 1 \x81",
     {"\x81" "1\x81"}, 0, 2},
    {"collapse already keeps the blank after a lone lead byte", "\x81  \x81", {"\x81 \x81"},
     0, 1},
    // Tabs.
    {"TAB_CODE 1 gives TAB_NUM blanks", "a\tb\t\tc\t", {"a    b        c    "}, 0, 0, 1, 4},
    {"TAB_CODE 1 with TAB_NUM 1", "\ta\tb", {" a b"}, 0, 0, 1, 1},
    {"TAB_CODE 1 with TAB_NUM 0 deletes tabs", "a\tb", {"ab"}, 0, 0, 1, 0},
    {"TAB_CODE 2 replaces once, tab inside kept", "a\tb\t", {"a<\t>b<\t>"}, 0, 0, 2, 4, "<\t>"},
    {"TAB_CODE 2 with a Japanese text", "a\tb", {"a\x81\xa8" "b"}, 0, 0, 2, 4, "→"},
    {"TAB_CODE 2 with an empty text deletes tabs", "\ta\t\tb", {"ab"}, 0, 0, 2, 4, ""},
    {"TAB_CODE 2 with one character", "a\tb", {"a-b"}, 0, 0, 2, 4, "-"},
    {"TAB_CHAR that CP932 cannot hold becomes ?", "a\tb", {"a?b"}, 0, 0, 2, 4, "😀"},
    {"any other TAB_CODE uses TAB_CHAR", "a\tb", {"a:b"}, 0, 0, 5, 4, ":"},
    // Blanks are normalised before tabs, so blanks put in for tabs stay.
    {"collapse then tabs", "a\tb \t c  d", {"a    b      c d"}, 0, 1, 1, 4},
    {"remove then tabs", "a \tb", {"a  b"}, 0, 2, 2, 4, "  "},
    {"tab expansion over many lines", "\t\r\n\r\nx\t\r\n", {"    ", "x    "}, 1, 1, 1, 4},
    // Bytes that are not CP932 pass through unchanged.
    {"undecodable bytes", "\x80\xa0\xfd\xfe\xff\r\n\x82", {"\x80\xa0\xfd\xfe\xff", "\x82"}},
    {"lead byte before a line end", "a\x82\r\nb\x82\n", {"a\x82", "b\x82\n"}},
    {"lead byte before a tab", "\x82\tb", {"\x82    b"}, 0, 0, 1, 4},
    {"half-width katakana", "\xb1\xb2 \xb3", {"\xb1\xb2\xb3"}, 0, 2},
    // NEC and IBM duplicate codes load as one code.
    {"NEC-selected IBM extension", "\xed\x40", {"\xfa\x5c"}},
    {"NEC row 13 duplicates", "\x87\x9a\x87\x90", {"\x81\xe6\x81\xe0"}},
    {"IBM extension duplicates", "\xfa\x54", {"\x81\xca"}},
    {"duplicates in a grown line", "\xed\x40\t\xed\x40", {"\xfa\x5c  \xfa\x5c"}, 0, 0, 1, 2},
};
// clang-format on

class LoadFileLines : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadFileLines, KeepsTheNormalisedLines) {
  const LoadCase& c = GetParam();
  TempDir dir;
  FileRec rec;
  rec.FullPath = dir.Write("in.txt", c.bytes);
  Settings s = PlainSettings();
  s.RET_CODE = c.retCode;
  s.SPC_CHK = c.spcChk;
  s.TAB_CODE = c.tabCode;
  s.TAB_NUM = c.tabNum;
  s.TAB_CHAR = c.tabChar;
  ScriptedMessages messages;
  ASSERT_TRUE(LoadFile(rec, s));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(KeptLines(rec), c.lines);
  ExpectStreamedAlike(c.bytes, rec, s, c.lines);
  EXPECT_EQ(rec.LineCount(), c.lines.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFileLines, testing::ValuesIn(kLoadCases), CaseName());

// The text as UTF-16LE with a byte-order mark (ASCII and BMP characters).
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xff\xfe";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> crLines;   // IN_EOL 0: only CR and CR LF end a line
  std::uint64_t loneLfs;              // the LFs that stay inside those lines
  std::vector<std::string> anyLines;  // IN_EOL 1: a lone LF ends one too
};

// clang-format off
const std::vector<LineEndCase> kLineEndCases = {
    {"empty file", "", {}, 0, {}},
    {"CR", "a\rb\r", {"a", "b"}, 0, {"a", "b"}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}, 0, {"a", "b"}},
    {"LF", "a\nb\n", {"a\nb\n"}, 2, {"a", "b"}},
    {"LF CR is two ends", "a\n\rb", {"a\n", "b"}, 1, {"a", "", "b"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}, 0, {"a", "", "b"}},
    {"a lone LF at the end", "a\r\nb\n", {"a", "b\n"}, 1, {"a", "b"}},
    {"no terminator", "a\nb", {"a\nb"}, 1, {"a", "b"}},
    {"nothing but an LF", "\n", {"\n"}, 1, {""}},
    {"empty LF lines", "\n\na\n", {"\n\na\n"}, 3, {"", "", "a"}},
    {"every kind", "a\r\nb\nc\rd\n\r\ne", {"a", "b\nc", "d\n", "e"}, 2, {"a", "b", "c", "d", "", "e"}},
    {"UTF-16 with LF ends", Utf16Le(u"a\n\u65e5\u672c\nb"),
     {"a\n\xe6\x97\xa5\xe6\x9c\xac\nb"}, 2, {"a", "\xe6\x97\xa5\xe6\x9c\xac", "b"}},
    {"UTF-16 with CR LF ends", Utf16Le(u"a\r\n\u65e5\r\n"), {"a", "\xe6\x97\xa5"}, 0,
     {"a", "\xe6\x97\xa5"}},
    {"UTF-8 with a mark and LF ends", "\xef\xbb\xbf\xe6\x97\xa5\nb\n", {"\xe6\x97\xa5\nb\n"}, 2,
     {"\xe6\x97\xa5", "b"}},
    {"ISO-2022-JP kanji mode ends at an LF", "\x1b$B$\"\n$\"\n", {"\xe3\x81\x82\n$\"\n"}, 2,
     {"\xe3\x81\x82", "$\""}},
    {"CP932 trail bytes are no line ends", "\x82\xa0\n\x83\x5c\n", {"\x82\xa0\n\x83\x5c\n"}, 2,
     {"\x82\xa0", "\x83\x5c"}},
};
// clang-format on

class LoadLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LoadLineEnds, SplitsByTheRuleOfTheSettings) {
  const LineEndCase& c = GetParam();
  TempDir dir;
  Settings s = PlainSettings();
  for (const std::int16_t inEol : std::initializer_list<std::int16_t>{0, 1, 2}) {
    SCOPED_TRACE(inEol);
    s.IN_EOL = inEol;
    FileRec rec;
    rec.FullPath = dir.Write("in.txt", c.bytes);
    ASSERT_TRUE(LoadFile(rec, s));
    // Only 1 ends lines at a lone LF; any other value is the CR rule.
    EXPECT_EQ(KeptLines(rec), inEol == 1 ? c.anyLines : c.crLines);
    EXPECT_EQ(rec.LoneLfsInLines, inEol == 1 ? 0 : c.loneLfs);
    ExpectStreamedAlike(c.bytes, rec, s, inEol == 1 ? c.anyLines : c.crLines);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadLineEnds, testing::ValuesIn(kLineEndCases), CaseName());

// The lines of bytes as a plain walk over them finds them, and the LFs that
// stay inside them under the CR rule.
std::vector<std::string> SplitByWalk(std::string_view bytes, bool lfEnds, std::uint64_t& loneLfs) {
  std::vector<std::string> lines;
  std::string line;
  loneLfs = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || (c == '\n' && lfEnds)) {
      lines.push_back(std::exchange(line, {}));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      loneLfs += c == '\n';
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Texts of CR, LF and a letter in every order, long enough that the search
// for each kind of end runs ahead of the other many times over.
TEST(LoadLineEnds, AgreesWithAPlainWalkOverManyTexts) {
  TempDir dir;
  std::uint32_t seed = 2024;
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int length = round % 60;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes += "a\r\n\n\rb"[(seed >> 16) % 6];
    }
    for (const std::int16_t inEol : std::initializer_list<std::int16_t>{0, 1}) {
      FileRec rec;
      rec.FullPath = dir.Write("in.txt", bytes);
      Settings s = PlainSettings();
      s.IN_EOL = inEol;
      ASSERT_TRUE(LoadFile(rec, s));
      std::uint64_t loneLfs = 0;
      const std::vector<std::string> expected = SplitByWalk(bytes, inEol == 1, loneLfs);
      ASSERT_EQ(KeptLines(rec), expected) << testing::PrintToString(bytes) << " IN_EOL " << inEol;
      ASSERT_EQ(rec.LoneLfsInLines, inEol == 1 ? 0 : loneLfs) << testing::PrintToString(bytes);
      for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, bytes.size() + 1}) {
        const Streamed streamed =
            StreamLines(bytes, rec.Encoding, rec.Lines.utf8(), s, piece);
        ASSERT_EQ(streamed.texts(), expected)
            << testing::PrintToString(bytes) << " IN_EOL " << inEol << ", pieces of " << piece;
        ASSERT_EQ(streamed.loneLfs, rec.LoneLfsInLines) << testing::PrintToString(bytes);
      }
    }
  }
}

// The result file of a and b under s, from the rule after the header on (the
// header's file facts tell of the files as stored).
std::string ResultBody(const FileRec& a, const FileRec& b, Settings s, const TempDir& dir) {
  s.OUT_PATH = dir.file("result.txt");
  EXPECT_TRUE(WriteResultFile(a, b, CompareFiles(a, b, s), s));
  const std::string result = ReadAll(s.OUT_PATH);
  const std::string rule = std::string(95, '-') + "\r\n";
  const std::size_t body = result.find(rule);
  return body == std::string::npos ? result : result.substr(body + rule.size());
}

// Files with LF line ends read with IN_EOL 1 give, row for row, the result of
// the same texts with CR LF ends read with IN_EOL 0: the empty-line and blank
// rules, the range and the row numbers all see the LF-ended lines as lines.
TEST(LoadLineEnds, LfFilesWithTheLfRuleGiveTheResultOfCrLfFiles) {
  const std::string textA = "one\n\ntwo  three\n\tfour\nfive\nsix\nseven\n";
  const std::string textB = "one\ntwo three\n\n\tfour\n5\nsix\n\nseven";
  const auto withCrLf = [](const std::string& text) {
    return std::regex_replace(text, std::regex("\n"), "\r\n");
  };
  const struct {
    const char* name;
    void (*set)(Settings&);
  } variants[] = {
      {"defaults", [](Settings&) {}},
      {"header and row numbers",
       [](Settings& s) {
         s.FILE_WIN = 1;
         s.LINE_NUM = 1;
       }},
      {"empty lines dropped", [](Settings& s) { s.RET_CODE = 1; }},
      {"blanks and tabs",
       [](Settings& s) {
         s.SPC_CHK = 1;
         s.TAB_CODE = 1;
         s.TAB_NUM = 2;
       }},
      {"lines 3 to 6",
       [](Settings& s) {
         s.CHK_OPT = 0;
         s.CHK_LIN = 3;
         s.CHK_LIN_E = 6;
         s.LINE_NUM = 1;
         s.COL_OPT = 1;
       }},
  };
  TempDir dir;
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    Settings s = PlainSettings();
    s.FILE_WIN = 3;
    v.set(s);
    FileRec lfA, lfB, crLfA, crLfB;
    lfA.FullPath = dir.Write("a.txt", textA);
    lfB.FullPath = dir.Write("b.txt", textB);
    crLfA.FullPath = dir.Write("a-crlf.txt", withCrLf(textA));
    crLfB.FullPath = dir.Write("b-crlf.txt", withCrLf(textB));
    ASSERT_TRUE(LoadFile(crLfA, s) && LoadFile(crLfB, s));
    s.IN_EOL = 1;
    ASSERT_TRUE(LoadFile(lfA, s) && LoadFile(lfB, s));
    EXPECT_EQ(lfA.LoneLfsInLines + lfB.LoneLfsInLines, 0u);

    const ResultList lfRows = CompareFiles(lfA, lfB, s);
    const ResultList crLfRows = CompareFiles(crLfA, crLfB, s);
    ASSERT_GT(lfRows.size(), 1u);
    ASSERT_EQ(lfRows.size(), crLfRows.size());
    for (std::size_t r = 0; r < lfRows.size(); ++r) {
      const ResultRow x = lfRows[r], y = crLfRows[r];
      EXPECT_EQ(std::tie(x.TextA, x.Mark, x.TextB, x.NumberA, x.NumberB),
                std::tie(y.TextA, y.Mark, y.TextB, y.NumberA, y.NumberB))
          << "row " << r + 1;
    }
    EXPECT_EQ(ResultBody(lfA, lfB, s, dir), ResultBody(crLfA, crLfB, s, dir));
  }
}

TEST(LoadFile, TakesSizeAndStamp) {
  TempDir dir;
  FileRec rec;
  rec.FullPath = dir.Write("in.txt", "ab\r\ncd");
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  EXPECT_EQ(rec.SizeText, "6");
  EXPECT_TRUE(
      std::regex_match(rec.StampText, std::regex(R"(\d{4}/\d{2}/\d{2} \d{1,2}:\d{2}:\d{2})")))
      << rec.StampText;
  EXPECT_EQ(rec.StampText, FormatStamp(*FileWriteTime(rec.FullPath)));
}

// Sets the local time zone for one test and puts the old one back.
class LocalTimeZone {
 public:
  explicit LocalTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    SetEnvironment("TZ", tz);
    ::tzset();
  }
  ~LocalTimeZone() {
    SetEnvironment("TZ", old_);
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// The short date and the time of day in local time, the hour without a
// leading zero.
TEST(FormatStamp, LocalDateAndTime) {
  LocalTimeZone japan("JST-9");
  const std::vector<std::pair<std::time_t, std::string>> cases = {
      {1797033903, "2026/12/12 9:05:03"},  // 00:05:03 UTC
      {1798815600, "2027/01/02 0:00:00"},  // the local date is a day ahead of UTC
      {1798732799, "2027/01/01 0:59:59"},
      {951793445, "2000/02/29 12:04:05"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(FormatStamp(t), text) << t;
}

TEST(LoadFile, StampIsTheLastWriteTime) {
  LocalTimeZone japan("JST-9");
  TempDir dir;
  FileRec rec;
  rec.FullPath = dir.Write("in.txt", "a");
  std::filesystem::last_write_time(PathOf(rec.FullPath),
                                   std::chrono::file_clock::from_sys(
                                       std::chrono::sys_seconds(std::chrono::seconds(1797033903))));
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  EXPECT_EQ(rec.StampText, "2026/12/12 9:05:03");
}

TEST(LoadFile, ReloadReplacesTheLines) {
  TempDir dir;
  FileRec rec;
  rec.FullPath = dir.Write("in.txt", "a\rb\rc");
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  const std::string_view oldLine = rec.Lines[2];
  const ResultList keep = CompareFiles(rec, rec, PlainSettings());  // holds the old store
  dir.Write("in.txt", "x");
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  EXPECT_EQ(KeptLines(rec), std::vector<std::string>{"x"});
  EXPECT_EQ(oldLine, "b");  // rows of an earlier comparison still read their texts
}

// A failure shows the open error and leaves the lines of the last good load.
TEST(LoadFile, FailureKeepsThePreviousLines) {
  TempDir dir;
  const std::string good = dir.Write("good.txt", "a\r\nb\r\n");
  const Message openError{
      "ファイルをオープンする事ができません。\rファイルが既に開かれているか、ファイルが存在しません。",
      MessageIcon::Exclamation, MessageButtons::Ok, "オープンエラー"};
  for (const std::string& bad : {dir.file("missing.txt"), dir.path(), std::string()}) {
    SCOPED_TRACE(bad);
    FileRec rec;
    std::vector<Message> shown;
    LoadBadAfterGood(rec, good, bad, shown);
    EXPECT_EQ(shown, std::vector<Message>{openError});
    EXPECT_EQ(rec.LineCount(), 2u);
    EXPECT_EQ(KeptLines(rec), (std::vector<std::string>{"a", "b"}));
  }
}

// A named pipe that nobody writes to reads as an empty file instead of
// blocking the program in open().
TEST(LoadFile, NamedPipeWithoutWriter) {
  TempDir dir;
  const std::string pipe = dir.file("pipe");
  if (const char* why = WhyNoFifos()) GTEST_SKIP() << why;
  ASSERT_TRUE(MakeFifo(pipe));
  ScriptedMessages messages;
  FileRec rec;
  rec.FullPath = pipe;
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  EXPECT_EQ(rec.LineCount(), 0u);
  EXPECT_TRUE(messages.shown().empty());
}

TEST(LoadFile, FailureOnAFreshRecordLeavesItEmpty) {
  TempDir dir;
  ScriptedMessages messages;
  FileRec rec;
  rec.FullPath = dir.file("missing.txt");
  EXPECT_FALSE(LoadFile(rec, PlainSettings()));
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(rec.LineCount(), 0u);
  EXPECT_TRUE(rec.Lines.empty());
}

// Lines whose characters differ only by duplicate codes match as the same.
TEST(LoadFile, DuplicateCodesCompareEqual) {
  TempDir dir;
  FileRec a, b;
  a.FullPath = dir.Write("a.txt", "x\r\n\xed\x40\x87\x9a\r\ny");
  b.FullPath = dir.Write("b.txt", "x\r\n\xfa\x5c\x81\xe6\r\ny");
  ASSERT_TRUE(LoadFile(a, PlainSettings()));
  ASSERT_TRUE(LoadFile(b, PlainSettings()));
  const ResultList rows = CompareFiles(a, b, DefaultSettings("/nowhere"));
  ASSERT_EQ(rows.size(), 3u);
  for (const ResultRow& row : rows) EXPECT_EQ(row.Mark, RowMark::Same);
}

// Every double-byte code loads as the code page layer's canonical form,
// whether the codes stand together, between ASCII bytes, or among random bytes
// (which put lead bytes where trail bytes are expected and the reverse).
TEST(LoadFile, CanonicalizesLikeTheCodePageLayer) {
  std::string together, apart;
  for (unsigned char lead = 0x81; lead <= 0xFC; ++lead)
    for (unsigned char trail = 0x40; trail <= 0xFC; ++trail)
      if (cp932::IsLeadByte(lead) && cp932::IsTrailByte(trail)) {
        const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        together.append(code, 2);
        apart.append(code, 2);
        apart += trail % 3 == 0 ? "," : trail % 3 == 1 ? "a" : "\xb1";
      }
  std::string noise;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const char b = static_cast<char>(seed >> 16);
    noise += b == '\r' ? '\n' : b;
  }
  const std::vector<std::string> lines = {together, apart, noise};
  std::vector<std::string> expected = lines;
  for (std::string& line : expected) cp932::Canonicalize(line);
  ASSERT_NE(expected[0], lines[0]);

  TempDir dir;
  FileRec rec;
  rec.FullPath = dir.Write("all.txt", together + "\r\n" + apart + "\r\n" + noise);
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  ASSERT_EQ(rec.LineCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(rec.Lines[i + 1] == expected[i]) << "line " << i + 1;  // too long to print
}

// A file far larger than any buffer the loader starts with.
TEST(LoadFile, ReadsALongFileWhole) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += "line " + std::to_string(i) + "\t\r\n";
  FileRec rec;
  rec.FullPath = dir.Write("long.txt", bytes);
  Settings s = PlainSettings();
  s.TAB_CODE = 1;
  s.TAB_NUM = 3;
  ASSERT_TRUE(LoadFile(rec, s));
  ASSERT_EQ(rec.LineCount(), 100000u);
  EXPECT_EQ(rec.Lines[1], "line 0   ");
  EXPECT_EQ(rec.Lines[100000], "line 99999   ");
}

struct LineFunctionCase {
  std::string in;
  std::string out;
};

// The settings' code for blanks, read as the loader reads it.
BlankHandling BlanksOfCode(std::int16_t spcChk) {
  Settings s;
  s.SPC_CHK = spcChk;
  return BlankHandlingOf(s);
}

TabHandling TabsOfCode(std::int16_t tabCode) {
  Settings s;
  s.TAB_CODE = tabCode;
  return TabHandlingOf(s);
}

TEST(NormalizeBlanks, OnOneLine) {
  const std::vector<std::pair<std::int16_t, LineFunctionCase>> cases = {
      {0, {"a  b", "a  b"}},        {1, {"a  b", "a b"}}, {1, {"\x81\x40\x81\x40 ", "\x81\x40"}},
      {2, {" a\x81\x40 b ", "ab"}}, {-1, {"a b", "ab"}},
  };
  for (const auto& [spcChk, c] : cases)
    EXPECT_EQ(NormalizeBlanks(c.in, BlanksOfCode(spcChk)), c.out) << c.in;
}

// In the UTF-8 working form an invalid byte is an escape, which blanks
// around it never join to anything: E6 and 97 A5 stay three escapes when the
// blanks between them go.
TEST(WriteNormalizedBlanks, KeepsEscapesWhole) {
  const std::string e6 = "\xED\xB3\xA6", x97 = "\xED\xB2\x97", xa5 = "\xED\xB2\xA5";
  const std::vector<LineFunctionCase> cases = {
      {e6 + " " + x97 + xa5, e6 + x97 + xa5},
      {e6 + "\xE3\x80\x80 " + x97 + xa5, e6 + x97 + xa5},
      {"a \xE3\x80\x80"
       "b",
       "ab"},
      {"\xE6\x97\xA5 \xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
  };
  for (const auto& c : cases) {
    std::string line = c.in;
    line.resize(static_cast<std::size_t>(
        WriteNormalizedBlanks(line.data(), line.size(), line.data(), BlankHandling::Remove,
                              /*utf8=*/true) -
        line.data()));
    EXPECT_EQ(line, c.out) << testing::PrintToString(c.in);
  }
}

TEST(ConvertTabs, OnOneLine) {
  EXPECT_EQ(ConvertTabs("a\tb", TabsOfCode(0), 4, "x"), "a\tb");
  EXPECT_EQ(ConvertTabs("a\t\tb", TabsOfCode(1), 2, "x"), "a    b");
  EXPECT_EQ(ConvertTabs("a\tb\t", TabsOfCode(2), 4, "\t\t"), "a\t\tb\t\t");
  EXPECT_EQ(ConvertTabs("\t", TabsOfCode(1), -3, ""), "");
}

// Eight bytes are counted at a time: the needle at every place of a word and
// in the tail, next to bytes that differ from it in one bit only.
TEST(CountByte, CountsEveryPlaceOfAWordAndTheTail) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>("\r\x8D\x0C\r\x00\xFF\r\r\x0F"[i % 9]);
  for (std::size_t from = 0; from < 9; ++from)
    for (std::size_t to = text.size() - 9; to <= text.size(); ++to) {
      const char* b = text.data() + from;
      const char* e = text.data() + to;
      EXPECT_EQ(CountByte(b, e, '\r'), static_cast<std::size_t>(std::count(b, e, '\r')))
          << from << ".." << to;
    }
  EXPECT_EQ(CountByte(text.data(), text.data(), '\r'), 0u);
  EXPECT_EQ(CountByte(text.data(), text.data() + text.size(), '\xFF'), 33u);
}

// CR, LF and CR LF at every place of a word and across words, next to bytes
// that differ from them in one bit.
TEST(CountLineEndBytes, CountsEveryPlaceOfAWordAndTheTail) {
  const std::string text = "\r\n\x0c\r\r\n\x8d\n\n\r\x0b\r\n\x8a\r\n\n";  // 17 bytes
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += text;
  for (std::size_t from = 0; from < 9; ++from)
    for (std::size_t to = bytes.size() - 9; to <= bytes.size(); ++to) {
      const std::string_view part = std::string_view(bytes).substr(from, to - from);
      std::size_t cr = 0, lf = 0, crLf = 0;
      for (std::size_t i = 0; i < part.size(); ++i) {
        cr += part[i] == '\r';
        lf += part[i] == '\n';
        crLf += part[i] == '\n' && i > 0 && part[i - 1] == '\r';
      }
      const LineEndBytes counted = CountLineEndBytes(part.data(), part.data() + part.size());
      EXPECT_EQ(std::tie(counted.cr, counted.lf, counted.crLf), std::tie(cr, lf, crLf))
          << from << ".." << to;
    }
}

// The escape that carries an invalid byte in the working form.
std::string Esc(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) AppendByteEscape(text, static_cast<unsigned char>(b));
  return text;
}

struct WorkingFormCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // the working form
  std::int16_t spcChk = 0;
  std::int16_t tabCode = 0;
  std::string tabChar = "";
  std::int16_t inCode = 0;
};

// Files read into the UTF-8 working form: an invalid byte never becomes a
// line end, a blank or part of a character, whatever the rules do around it.
// clang-format off
const std::vector<WorkingFormCase> kWorkingFormCases = {
    {"UTF-8 stray bytes at the start, middle and end of a line",
     "\xff\xe6\x97\xa5\r\n\xe6\x97\xa5\x80\xe6\x97\xa5\r\n\xe6\x97\xa5\xe6\r\n",
     {Esc({0xff}) + "\xe6\x97\xa5", "\xe6\x97\xa5" + Esc({0x80}) + "\xe6\x97\xa5",
      "\xe6\x97\xa5" + Esc({0xe6})}},
    {"UTF-8 bytes around removed blanks stay apart",
     "\xe6\x97\xa5\r\n\xe6 \xe3\x80\x80\x97\xa5\r\n",
     {"\xe6\x97\xa5", Esc({0xe6, 0x97, 0xa5})}, 2},
    {"UTF-8 valid file is kept as it is", "\xef\xbb\xbf\xe6\x97\xa5 a\r\nb",
     {"\xe6\x97\xa5 a", "b"}},
    {"UTF-16LE lone surrogate holding CR ends no line",
     std::string("\xff\xfe" "a\0\x0d\xdc" "b\0\r\0\n\0c\0", 14),
     {"a" + Esc({0x0d, 0xdc}) + "b", "c"}},
    {"UTF-16LE lone surrogates holding a blank and a tab", 
     std::string("\xff\xfe" "a\0\x20\xdc\x09\xdc" "b\0", 10),
     {"a" + Esc({0x20, 0xdc, 0x09, 0xdc}) + "b"}, 2, 1},
    {"UTF-16BE without a mark", std::string("\0a\0\r\0\n\x65\xe5", 8), {"a", "\xe6\x97\xa5"}},
    {"EUC-JP kanji after an invalid pair", "\xa2\xaf\xbb\xb3\xc5\xc4\r\n",
     {Esc({0xa2, 0xaf}) + "\xe5\xb1\xb1\xe7\x94\xb0"}, 0, 0, "", 3},
    {"ISO-2022-JP kanji mode ends with the line", "\x1b$B$\"\r\n$\"\r\n",
     {"\xe3\x81\x82", "$\""}},
    {"TAB_CHAR with an invalid byte is escaped too", "\xe6\x97\xa5\ta\r\n",
     {"\xe6\x97\xa5" + Esc({0x82}) + "a"}, 0, 2, "\x82"},
};
// clang-format on

class LoadWorkingForm : public testing::TestWithParam<WorkingFormCase> {};

TEST_P(LoadWorkingForm, CarriesInvalidBytesAsEscapes) {
  const WorkingFormCase& c = GetParam();
  TempDir dir;
  FileRec rec;
  rec.FullPath = dir.Write("in.txt", c.bytes);
  Settings s = PlainSettings();
  s.SPC_CHK = c.spcChk;
  s.TAB_CODE = c.tabCode;
  s.TAB_CHAR = c.tabChar;
  s.IN_CODE = c.inCode;
  ASSERT_TRUE(LoadFile(rec, s));
  EXPECT_TRUE(rec.Lines.utf8());
  EXPECT_EQ(KeptLines(rec), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadWorkingForm, testing::ValuesIn(kWorkingFormCases), CaseName());

// CP932 lines brought into the working form carry their invalid bytes as
// escapes: EB 80 80 is no CP932 character, and must not equal the UTF-8
// character those bytes spell.
TEST(UseOneWorkingForm, KeepsInvalidCp932BytesApart) {
  TempDir dir;
  FileRec a, b;
  a.FullPath = dir.Write("a.txt", "\xeb\x80\x80\r\n\x82\xa0\x82\r\n\x82\xa0");
  b.FullPath = dir.Write("b.txt", "\xeb\x80\x80\r\n\xe3\x81\x82\r\n");
  ASSERT_TRUE(LoadFile(a, PlainSettings()));
  ASSERT_TRUE(LoadFile(b, PlainSettings()));
  ASSERT_FALSE(a.Lines.utf8());
  UseOneWorkingForm(a, b);
  ASSERT_TRUE(a.Lines.utf8());
  EXPECT_TRUE(a.Lines.mayHoldEscapes());
  EXPECT_EQ(KeptLines(a), (std::vector<std::string>{Esc({0xeb, 0x80, 0x80}),
                                                    "\xe3\x81\x82" + Esc({0x82}), "\xe3\x81\x82"}));
  EXPECT_FALSE(a.Lines.Equal(1, b.Lines, 1));
  EXPECT_EQ(a.Lines.LineNumber(3), 3u);
}

}  // namespace

// Each kept line knows its number in the file, also after empty lines were
// dropped and after the lines were brought into the UTF-8 working form; the
// rows carry those numbers, 0 on a side that shows no line.
TEST(LoadFile, KeepsEachLinesNumberInTheFile) {
  TempDir dir;
  FileRec a, b;
  a.FullPath = dir.Write("a.txt", "x\r\n\r\n\r\ny\r\nz");
  b.FullPath = dir.Write("b.txt", "x\r\n\xe3\x81\x82\r\nz");  // UTF-8
  Settings s = PlainSettings();
  s.RET_CODE = 1;
  ASSERT_TRUE(LoadFile(a, s));
  ASSERT_TRUE(LoadFile(b, s));
  UseOneWorkingForm(a, b);
  ASSERT_TRUE(a.Lines.utf8());
  EXPECT_EQ(KeptLines(a), (std::vector<std::string>{"x", "y", "z"}));
  const std::vector<std::uint32_t> numbers = {a.Lines.LineNumber(0), a.Lines.LineNumber(1),
                                              a.Lines.LineNumber(2), a.Lines.LineNumber(3),
                                              a.Lines.LineNumber(4), a.Lines.LineNumber(9)};
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{0, 1, 4, 5, 0, 0}));
  EXPECT_EQ(b.Lines.LineNumber(2), 2u);

  const ResultList rows = CompareFiles(a, b, s);
  std::vector<std::tuple<std::uint32_t, RowMark, std::uint32_t>> got;
  for (const ResultRow& row : rows) got.emplace_back(row.NumberA, row.Mark, row.NumberB);
  EXPECT_EQ(got, (std::vector<std::tuple<std::uint32_t, RowMark, std::uint32_t>>{
                     {1, RowMark::Same, 1}, {4, RowMark::Modified, 2}, {5, RowMark::Same, 3}}));
}

/*
 * Checks the HTML form of a two-file report. Body rows are compared line by line between <tbody>
 * and </tbody>, and each row carries its mark's class and symbol; the header, title, summary and
 * verdict are checked by looking for fixed pieces. Most tests feed a row list through FeedRowList
 * with the fixed records kOld and kNew, some call Begin and End directly to set totals, and the
 * gap tests put ChangesOnly between the rows and the writer. Tables of cases cover escaped markup,
 * control, hidden and invalid characters shown as marked spans, and the character highlight on
 * changed rows.
 */
#include "report/html_report.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/hidden_chars.h"
#include "platform/text_units.h"
#include "report/changes_only.h"
#include "report/report_names.h"
#include "report_output.h"
#include "settings/compare_settings.h"

namespace {

// The name and path hold markup characters and quotes so that the header and title escaping gets
// exercised; with no encoding given the record is shown as CP932.
const FileRec kOld =
    FactsOnly("/work/<old> & \"A\".txt", "<old> & \"A\".txt", "812", "2026/12/12 9:05:03");
const FileRec kNew =
    FactsOnly("/work/新.txt", "新.txt", "790", "2026/12/12 10:05:03", TextEncoding::Utf8);

// Writes a whole page for the rows. utf8Lines says whether row texts are read as UTF-8; when it is
// false they are read as CP932, as the CP932 cases show.
std::string Html(const std::vector<ResultRow>& rows, bool utf8Lines = false,
                 const Settings& settings = DefaultSettings("/nowhere")) {
  return WrittenBy([&](BufferedOutput& out) {
    HtmlReport html(out);
    FeedRowList(html, ReportStart{kOld, kNew, settings, utf8Lines, std::nullopt}, rows);
  });
}

// The body's rows, one line each.
std::vector<std::string> TableRows(const std::string& html) {
  std::vector<std::string> rows;
  const std::size_t body = html.find("<tbody>\n");
  const std::size_t bodyEnd = html.find("</tbody>");
  // A page without a table body gives no rows, so the size checks in the tests fail instead of
  // reading past a missing tag.
  if (body == std::string::npos || bodyEnd == std::string::npos) return rows;
  // 8 is the length of "<tbody>\n", so pos starts at the first row's line.
  std::size_t pos = body + 8;
  // Each line that ends before </tbody> is one row, and the loop stops at the first newline at or
  // past that tag.
  for (std::size_t end; (end = html.find('\n', pos)) != std::string::npos && end < bodyEnd;
       pos = end + 1)
    rows.push_back(html.substr(pos, end - pos));
  return rows;
}

// A line number of 0 gives an empty number cell, as the only-A and only-B rows show. Only in the
// changed row are the differing characters wrapped in span class d.
TEST(HtmlReport, ShowsEachMarkByClassAndSymbol) {
  const std::string html = Html({
      {"abc", RowMark::Same, "abc", 3, 3},
      {"gone", RowMark::OnlyA, "", 4, 0},
      {"", RowMark::OnlyB, "new", 0, 4},
      {"x = 1;", RowMark::Modified, "x = 2;", 5, 5},
  });
  EXPECT_EQ(
      TableRows(html),
      (std::vector<std::string>{
          R"(<tr class="same"><td>3</td><td>abc</td><td>=</td><td>3</td><td>abc</td></tr>)",
          R"(<tr class="only_a"><td>4</td><td>gone</td><td>&lt;</td><td></td><td></td></tr>)",
          R"(<tr class="only_b"><td></td><td></td><td>&gt;</td><td>4</td><td>new</td></tr>)",
          R"(<tr class="changed"><td>5</td><td>x = <span class="d">1</span>;</td><td>≠</td><td>5</td><td>x = <span class="d">2</span>;</td></tr>)",
      }));
}

struct HighlightCase {
  const char* name;
  bool utf8Lines;
  RowMark mark;
  std::string a, b;
  std::string cellA, cellB;  // the cells the texts give
};

const std::vector<HighlightCase> kHighlightCases = {
    // あ and い share their lead byte: the highlight takes whole characters.
    {"CP932 characters whole", false, RowMark::Modified, "\x82\xa0\x82\xa2", "\x82\xa0\x82\xa4",
     R"(あ<span class="d">い</span>)", R"(あ<span class="d">う</span>)"},
    {"markup escaped inside", true, RowMark::Modified, "a<b>&", "a<i>&",
     R"(a&lt;<span class="d">b</span>&gt;&amp;)", R"(a&lt;<span class="d">i</span>&gt;&amp;)"},
    {"combining mark with its letter", true, RowMark::Modified, "cafe\u0301", "cafe",
     "caf<span class=\"d\">e\u0301</span>", R"(caf<span class="d">e</span>)"},
    // Invalid bytes are characters of their own to the diff, shown inside the
    // highlight as bytes.
    {"invalid bytes inside a highlight", false, RowMark::Modified, "x\x85\x40", "x@",
     R"(x<span class="d"><span class="x">\x85\x40</span></span>)", R"(x<span class="d">@</span>)"},
    {"one side empty", true, RowMark::Modified, "", "new", "", R"(<span class="d">new</span>)"},
    {"equal texts of a changed row", true, RowMark::Modified, "same", "same", "same", "same"},
    // Only changed rows are compared character by character.
    {"same row", true, RowMark::Same, "a  b", "a b", "a  b", "a b"},
};

// Each case is one row numbered 1 on both sides. The expected symbol is = for the same row and ≠
// for the rest, which here are all changed rows.
TEST(HtmlReport, HighlightsTheCharactersThatDifferOnChangedRows) {
  for (const HighlightCase& c : kHighlightCases) {
    const std::vector<std::string> rows = TableRows(Html({{c.a, c.mark, c.b, 1, 1}}, c.utf8Lines));
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0], "<tr class=\"" + std::string(MarkWord(c.mark)) + "\"><td>1</td><td>" +
                           c.cellA + "</td><td>" + (c.mark == RowMark::Same ? "=" : "≠") +
                           "</td><td>1</td><td>" + c.cellB + "</td></tr>")
        << c.name;
  }
}

// TAB_CODE 2 with a TAB_CHAR holding markup checks that settings are escaped in the header list as
// well. The expected line counts, 1 for A and 2 for B, follow from the two rows' numbers.
TEST(HtmlReport, HeaderEscapesTheFactsAndSummaryCountsTheMarks) {
  Settings s = DefaultSettings("/nowhere");
  s.TAB_CODE = 2;
  s.TAB_CHAR = "<tab>";
  const std::string html =
      Html({{"a", RowMark::Same, "a", 1, 1}, {"", RowMark::OnlyB, "b", 0, 2}}, false, s);
  EXPECT_TRUE(
      html.starts_with("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">"));
  for (
      const char* part : {
          "<title>比較結果 &lt;old&gt; &amp; &quot;A&quot;.txt と 新.txt</title>",
          "<tr><th>名称</th><td>/work/&lt;old&gt; &amp; &quot;A&quot;.txt</td><td>/work/新.txt</td></tr>",
          "<tr><th>サイズ</th><td>812 バイト</td><td>790 バイト</td></tr>",
          "<tr><th>文字コード</th><td>CP932</td><td>UTF-8</td></tr>",
          "<li>タブ: 「&lt;tab&gt;」に変換しました</li>",
          "<tr class=\"same\"><td>=</td><th>同じ行</th><td class=\"count\">1</td></tr>",
          "<tr class=\"only_b\"><td>&gt;</td><th>B だけの行</th><td class=\"count\">1</td></tr>",
          "<p class=\"lines\">ファイル A 1 行、ファイル B 2 行</p>",
          "<p class=\"verdict\">2 つのファイルには違いがあります。</p>\n</body>\n</html>\n",
      })
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // Nothing the page needs comes from elsewhere.
  for (const char* outside : {"<script", "<link", "src=", "url(", "@import"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

// Both an empty row list and one same row give the "same" verdict; the empty list must also give
// no body rows.
TEST(HtmlReport, EmptyAndIdenticalFilesAreTheSame) {
  for (const std::vector<ResultRow>& rows :
       {std::vector<ResultRow>{}, std::vector<ResultRow>{{"a", RowMark::Same, "a", 1, 1}}}) {
    const std::string html = Html(rows);
    EXPECT_EQ(TableRows(html).size(), rows.size());
    EXPECT_NE(html.find("<p class=\"verdict\">2 つのファイルは同じです。</p>"), std::string::npos);
  }
}

struct TextCase {
  const char* name;
  bool utf8Lines;
  std::string text;
  std::string expected;  // the cell the text gives
};

const std::vector<TextCase> kTextCases = {
    {"markup", false, "<script>alert(\"x\")</script> &amp;",
     "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp;amp;"},
    {"backslash and tab", false, "C:\\dir\tfile", "C:\\dir\tfile"},
    {"control characters as pictures", true,
     "a\x01"
     "b\x7f\n",
     "a<span class=\"c\">␁</span>b<span class=\"c\">␡</span><span class=\"c\">␊</span>"},
    {"C1 control and separators by code", true, "\xC2\x85|\u2028|\u2029",
     "<span class=\"c\">U+0085</span>|<span class=\"c\">U+2028</span>|<span "
     "class=\"c\">U+2029</span>"},
    // A right-to-left override would turn the rest of the line round.
    {"direction controls by code", true, "x\u202E// y\u202C\u2066\u2069\u061C",
     "x<span class=\"c\">U+202E</span>// y<span class=\"c\">U+202C</span><span "
     "class=\"c\">U+2066</span><span class=\"c\">U+2069</span><span "
     "class=\"c\">U+061C</span>"},
    {"zero-width characters by code", true, "a\u200Bb\u200Fc\u2060\u2064\uFEFF",
     "a<span class=\"c\">U+200B</span>b<span class=\"c\">U+200F</span>c<span "
     "class=\"c\">U+2060</span><span class=\"c\">U+2064</span><span "
     "class=\"c\">U+FEFF</span>"},
    {"characters beside the hidden ones as they are", true, "\u200A\u2010\u2029\u2065\u206A\uFEFE",
     "\u200A\u2010<span class=\"c\">U+2029</span>\u2065\u206A\uFEFE"},
    {"wide and combining characters as they are", true, "日本語 e\u0301 ｶﾅ", "日本語 e\u0301 ｶﾅ"},
    {"CP932 decoded", false, "\x93\xfa\x96\x7b\xb6\xc5", "日本ｶﾅ"},
    {"CP932 invalid bytes shown", false, "a\x82 b\x82",
     "a<span class=\"x\">\\x82</span> b<span class=\"x\">\\x82</span>"},
    {"a run of escaped bytes in one span", true, "\xED\xB2\x82\xED\xB3\xBFz",
     "<span class=\"x\">\\x82\\xFF</span>z"},
    {"stray byte of the working form", true, "\xE6\x97", "<span class=\"x\">\\xE6\\x97</span>"},
};

// Each text is the A side of an only-A row, so only its own cell varies and B's cells stay empty.
TEST(HtmlReport, EscapesTextsAndShowsInvalidBytes) {
  for (const TextCase& c : kTextCases) {
    const std::vector<std::string> rows =
        TableRows(Html({{c.text, RowMark::OnlyA, "", 1, 0}}, c.utf8Lines));
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0], "<tr class=\"only_a\"><td>1</td><td>" + c.expected +
                           "</td><td>&lt;</td><td></td><td></td></tr>")
        << c.name;
  }
}

TEST(HtmlReport, MarksAGapWithTheLinesItLeftOut) {
  const std::string html = WrittenBy([](BufferedOutput& out) {
    HtmlReport writer(out);
    ChangesOnly changes(writer, 0);
    FeedRowList(changes, ReportStart{kOld, kNew, DefaultSettings("/nowhere"), false, std::nullopt},
                {{"a", RowMark::Same, "a", 1, 1},
                 {"b", RowMark::Same, "b", 2, 3},
                 {"x", RowMark::OnlyA, "", 3, 0},
                 {"", RowMark::Same, "", 0, 4}});
  });
  EXPECT_NE(html.find("<li>表示: 変更のない行は、変更の前後 0 行を残して省略しました</li>"),
            std::string::npos);
  EXPECT_EQ(
      TableRows(html),
      (std::vector<std::string>{
          R"(<tr class="gap"><td colspan="5">2 行を省略 (A 1～2 行目、B 1～3 行目)</td></tr>)",
          R"(<tr class="only_a"><td>3</td><td>x</td><td>&lt;</td><td></td><td></td></tr>)",
          R"(<tr class="gap"><td colspan="5">1 行を省略 (B 4 行目)</td></tr>)",
      }));
}

// The title is text, not markup: what rows show in spans it shows as plain
// text, and a name the record lacks comes from the path.
struct TitleCase {
  const char* name;
  FileRec file;
  std::string title;    // the <title> element's content
  std::string heading;  // the rows' heading cell of file A
};

const std::vector<TitleCase> kTitleCases = {
    {"invalid byte", FactsOnly("/w/a\xff.txt", "a\xff.txt", "1", ""),
     "比較結果 a\\xFF.txt と 新.txt", "A: a<span class=\"x\">\\xFF</span>.txt"},
    {"line feed", FactsOnly("/w/a\nb", "a\nb", "1", ""), "比較結果 a␊b と 新.txt",
     "A: a<span class=\"c\">␊</span>b"},
    {"line separator", FactsOnly("/w/a\u2028b", "a\u2028b", "1", ""),
     "比較結果 aU+2028b と 新.txt", "A: a<span class=\"c\">U+2028</span>b"},
    {"markup", FactsOnly("/w/<b>&amp;", "<b>&amp;", "1", ""), "比較結果 &lt;b&gt;&amp;amp; と 新.txt",
     "A: &lt;b&gt;&amp;amp;"},
    {"FIFO named by the run", FactsOnly("/dev/fd/63", "63", "", ""), "比較結果 63 と 新.txt",
     "A: 63"},
    {"record without a name", FactsOnly("/proc/self/fd/0", "", "", ""), "比較結果 0 と 新.txt",
     "A: 0"},
};

// No rows are fed, so only the header changes from case to case. A's heading cell is checked next
// to B's fixed one.
TEST(HtmlReport, TitleIsPlainTextThatNamesEachFile) {
  for (const TitleCase& c : kTitleCases) {
    const std::string html = WrittenBy([&](BufferedOutput& out) {
      HtmlReport writer(out);
      FeedRowList(writer,
                  ReportStart{c.file, kNew, DefaultSettings("/nowhere"), false, std::nullopt}, {});
    });
    EXPECT_NE(html.find("<title>" + c.title + "</title>"), std::string::npos) << c.name;
    EXPECT_NE(html.find("<th>" + c.heading + "</th><th></th><th>行</th><th>B: 新.txt</th>"),
              std::string::npos)
        << c.name;
  }
}

TEST(HtmlReport, NamesAnUnknownSizeAndAnAsciiFile) {
  // An empty size shows 不明 instead of a byte count, and SevenBit makes a CP932 record show as
  // ASCII.
  FileRec pipe = FactsOnly("/dev/fd/63", "63", "", "");
  pipe.SevenBit = true;
  const std::string html = WrittenBy([&](BufferedOutput& out) {
    HtmlReport writer(out);
    FeedRowList(writer, ReportStart{pipe, kNew, DefaultSettings("/nowhere"), false, std::nullopt},
                {});
  });
  EXPECT_NE(html.find("<tr><th>サイズ</th><td>不明</td><td>790 バイト</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th>文字コード</th><td>ASCII</td><td>UTF-8</td></tr>"),
            std::string::npos);
}

TEST(HtmlReport, SaysWhenOnlyTheSettingsMadeTheFilesTheSame) {
  // Begin and End are called directly, so the verdict depends only on the totals. With a same row,
  // bytesSame false adds the note that settings hid differences, while true and unknown give the
  // plain verdict. With a changed row the files differ whatever bytesSame holds.
  const struct {
    std::optional<bool> bytesSame;
    bool differ;
    const char* verdict;
  } cases[] = {
      {true, false, "2 つのファイルは同じです。"},
      {std::nullopt, false, "2 つのファイルは同じです。"},
      {false, false, "2 つのファイルは同じです (設定により無視した違いがあります)。"},
      {false, true, "2 つのファイルには違いがあります。"},
  };
  for (const auto& c : cases) {
    const std::string html = WrittenBy([&](BufferedOutput& out) {
      HtmlReport writer(out);
      writer.Begin(ReportStart{kOld, kNew, DefaultSettings("/nowhere"), false, std::nullopt});
      ReportTotals totals;
      totals.Count(c.differ ? RowMark::Modified : RowMark::Same);
      totals.bytesSame = c.bytesSame;
      writer.End(totals);
    });
    EXPECT_NE(html.find(std::string("<p class=\"verdict\">") + c.verdict + "</p>"),
              std::string::npos)
        << c.verdict;
  }
}

// CP932 holds none of the hidden characters, so a CP932 line needs no check
// for them: every code, read as CP932, is some other character or invalid.
TEST(HtmlReport, NoCp932CodeIsAHiddenCharacter) {
  // Lead bytes below 0x80 are left out and every trail byte from 0 to 0xFF is tried, 32768 codes
  // in all.
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const TextUnit unit = TextUnitAt(code, 0, TextForm::Cp932);
      EXPECT_FALSE(!unit.invalid() && IsHiddenChar(unit.code)) << std::hex << lead << " " << trail;
    }
  }
}

}  // namespace

#include "report/html_report.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/inline_diff.h"
#include "platform/utf8_char.h"
#include "report/append_number.h"
#include "report/gap_wording.h"
#include "report/line_chars.h"
#include "report/mark_style.h"
#include "report/report_names.h"
#include "report/summary_line.h"
#include "settings/setting_choices.h"
#include "settings/settings_values.h"

namespace {

// The page's styles. A row's class is its mark's word; the mark column
// carries a symbol as well, so that nothing rests on colour alone. On a
// changed row the characters that differ are in class d, underlined as well
// as coloured so that they show in print without colour too. The rows' lines
// are taller than their fonts' own, so that a low glyph (an underscore) stays
// inside its row and the next row's colour does not paint over it. Where a
// Latin monospaced font of the free desktops is at hand, the rows' ASCII
// takes it and only the rest a Japanese font, whose backslash is a yen sign;
// on Windows, which seldom has them, MS Gothic keeps the system's convention.
// Invalid bytes and control characters always take a font whose backslash is
// one.
// The rows' colours come from report/mark_style.h, as the viewer's do.
constexpr std::string_view kStyleStart = "<style>\n:root { color-scheme: light dark; ";
constexpr std::string_view kStyleLight = R"(--same: transparent; --diff-line: #9a6700;
  --gap: #eceff3; --muted: #6b7280; --bytes: #b42318; --rule: #c8cdd4; }
@media (prefers-color-scheme: dark) {
  :root { )";
constexpr std::string_view kStyleRest = R"(--diff-line: #f0c83c; --gap: #2a2f36;
    --muted: #9aa3ae; --bytes: #ff8a80; --rule: #4a515a; }
}
)";
constexpr std::string_view kStyle = R"(body { margin: 1.5em; font-family: sans-serif; font-size: 14px; }
h1 { font-size: 1.4em; margin: 0 0 .6em; }
h2 { font-size: 1.1em; margin: 1.2em 0 .4em; }
table.facts, table.totals { border-collapse: collapse; margin-bottom: .8em; }
table.facts th, table.facts td, table.totals th, table.totals td {
  border: 1px solid var(--rule); padding: .15em .6em; text-align: left; vertical-align: top; }
table.facts td, table.totals td.count { font-family: monospace; }
table.totals td.count { text-align: right; }
ul.settings { margin: 0 0 1em; padding-left: 1.4em; }
table.rows { border-collapse: collapse; width: 100%; table-layout: fixed;
  font-family: ui-monospace, "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono CJK JP",
    "IPAGothic", "MS Gothic", monospace; }
table.rows col.n { width: 4.5em; }
table.rows col.k { width: 1.8em; }
table.rows th { position: sticky; top: 0; background: Canvas; border-bottom: 1px solid var(--rule);
  padding: .1em .4em .2em;
  text-align: left; font-weight: normal; color: var(--muted); overflow-wrap: anywhere; }
table.rows td { padding: 0 .4em; line-height: 1.3; vertical-align: top; white-space: pre-wrap;
  overflow-wrap: anywhere; tab-size: 8; }
table.rows td:nth-child(1), table.rows td:nth-child(4) { text-align: right; color: var(--muted); }
table.rows td:nth-child(3) { text-align: center; font-weight: bold; }
table.rows td:nth-child(2) { border-right: 1px solid var(--rule); }
tr.same { background: var(--same); }
tr.only_a { background: var(--only_a); }
tr.only_b { background: var(--only_b); }
tr.changed { background: var(--changed); }
.d { background: var(--diff); text-decoration: underline var(--diff-line);
  text-underline-offset: .2em; }
tr.gap td { background: var(--gap); color: var(--muted); text-align: center; font-style: italic; }
.x, .c { font-family: "DejaVu Sans Mono", Consolas, Menlo, monospace; font-size: .85em; }
.x { color: var(--bytes); border: 1px dotted var(--bytes); }
.c { color: var(--muted); border: 1px dotted var(--muted); }
p.verdict { font-weight: bold; }
@media print {
  body { margin: 0; font-size: 9pt; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  table.rows th { position: static; }
  tr { break-inside: avoid; }
}
</style>
)";

// The mark's symbol as HTML text: "<" and ">" stand for only A and only B.
std::string_view MarkSymbol(RowMark mark) {
  switch (mark) {
    case RowMark::OnlyA:
      return "&lt;";
    case RowMark::OnlyB:
      return "&gt;";
    default:
      return StyleOf(mark).symbol;
  }
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[value >> shift & 0xF];
}

// "--only_a: #FFD9CC; " and the like, for the light or the dark set.
std::string MarkColours(bool dark) {
  struct Named {
    const char* name;
    RowMark mark;
  };
  constexpr Named kNamed[] = {
      {"only_a", RowMark::OnlyA}, {"only_b", RowMark::OnlyB}, {"changed", RowMark::Modified}};
  std::string out;
  for (const Named& n : kNamed) {
    out += "--";
    out += n.name;
    out += ": #";
    AppendHex(out, dark ? StyleOf(n.mark).rowDark : StyleOf(n.mark).rowLight, 6);
    out += "; ";
  }
  out += "--diff: #";
  AppendHex(out, dark ? kChangedCharsDark : kChangedCharsLight, 6);
  out += "; ";
  return out;
}

// The page's style sheet, made once.
const std::string& StyleSheet() {
  static const std::string sheet = std::string(kStyleStart) + MarkColours(false) +
                                   std::string(kStyleLight) + MarkColours(true) +
                                   std::string(kStyleRest) + std::string(kStyle);
  return sheet;
}

// How AppendHtmlText shows what it cannot show as it is: in spans of the
// bytes and control styles, or (where no markup may go, the page's title)
// as the same text without them.
enum class OddCharStyle { Spans, Plain };

// Appends text as HTML: the markup characters escaped, a control character
// as its picture (U+2400 onwards) and a C1 control, a line or paragraph
// separator or a hidden character (platform/hidden_chars.h) as its code,
// both in the control style, and each run of invalid bytes as \xHH in the
// bytes style. A tab stays a tab.
void AppendHtmlText(std::string& out, std::string_view text, TextForm form,
                    OddCharStyle style = OddCharStyle::Spans) {
  static constexpr PlainChars kPlain{
      .ascii = PlainBytes("&<>\"", /*tab=*/true), .twins = true, .hidden = false};
  const bool spans = style == OddCharStyle::Spans;
  const LineCharReader reader(form);
  for (std::size_t pos = 0; pos < text.size();) {
    if (const std::size_t end = reader.AppendPlainRun(out, text, pos, kPlain); end != pos) {
      pos = end;
      continue;
    }
    TextUnit c = reader.At(text, pos);
    pos += c.length;
    if (c.invalid()) {
      // A run of invalid bytes goes into one span.
      if (spans) out += "<span class=\"x\">";
      for (;;) {
        for (std::size_t i = 0; i < c.invalidCount; ++i) {
          out += "\\x";
          AppendHex(out, c.invalidBytes[i], 2);
        }
        if (pos == text.size() || !(c = reader.At(text, pos)).invalid()) break;
        pos += c.length;
      }
      if (spans) out += "</span>";
      continue;
    }
    switch (c.code) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (spans) out += "<span class=\"c\">";
        if (c.code < 0x20 || c.code == 0x7F) {
          AppendUtf8(out, c.code == 0x7F ? char32_t{0x2421} : 0x2400 + c.code);
        } else {  // a C1 control, a line or paragraph separator, a hidden character
          out += "U+";
          AppendHex(out, static_cast<std::uint32_t>(c.code), 4);
        }
        if (spans) out += "</span>";
    }
  }
}

// Appends a row's text as HTML with each of the ranges `changed` (in order,
// at characters) in the style of characters that differ.
void AppendRowText(std::string& out, std::string_view text, TextForm form,
                   const std::vector<ByteRange>& changed) {
  std::size_t done = 0;
  for (const ByteRange& range : changed) {
    AppendHtmlText(out, text.substr(done, range.begin - done), form);
    out += "<span class=\"d\">";
    AppendHtmlText(out, text.substr(range.begin, range.end - range.begin), form);
    out += "</span>";
    done = range.end;
  }
  AppendHtmlText(out, text.substr(done), form);
}

// A text of the program (a path, a name, a setting) as HTML.
void AppendPlain(std::string& out, std::string_view utf8) {
  AppendHtmlText(out, utf8, TextForm::Utf8);
}

void AppendFactsRow(std::string& out, std::string_view label, std::string_view a,
                    std::string_view b) {
  out += "<tr><th>";
  out += label;
  out += "</th>";
  for (const std::string_view text : {a, b}) {
    out += "<td>";
    AppendPlain(out, text);
    out += "</td>";
  }
  out += "</tr>\n";
}

// A file's size in words: a pipe's is not known.
std::string SizeWords(const FileRec& file) {
  return file.SizeText.empty() ? "不明" : file.SizeText + " バイト";
}

void AppendSetting(std::string& out, std::string_view label, const std::string& value) {
  out += "<li>";
  out += label;
  out += ": ";
  AppendPlain(out, value);
  out += "</li>\n";
}

// The settings that shaped the rows and their texts, in words.
void AppendSettings(std::string& out, const ReportStart& start) {
  const Settings& s = start.settings;
  out += "<ul class=\"settings\">\n";
  std::string range = "ファイル全体";
  if (!IsOn(s, Switch::WholeFiles))
    range = FormatIniNumber(s.CHK_LIN) + " 行目～" +
            (s.CHK_LIN_E != 0 ? FormatIniNumber(s.CHK_LIN_E) + " 行目" : "最終行");
  AppendSetting(out, "比較範囲", range);
  AppendSetting(
      out, "行の終わり",
      IsOn(s, Switch::LoneLfEndsLines) ? "CR、CR LF、LF" : "CR、CR LF (LF だけでは終わりません)");
  AppendSetting(out, "改行のみの行",
                IsOn(s, Switch::DropsEmptyLines) ? "無視しました" : "そのまま比較しました");
  const BlankHandling blanks = BlankHandlingOf(s);
  AppendSetting(out, "行内の空白文字",
                blanks == BlankHandling::Keep ? "そのまま比較しました"
                : blanks == BlankHandling::Collapse ? "連続するものを１つにして比較しました"
                                                    : "取り除いて比較しました");
  const TabHandling tabs = TabHandlingOf(s);
  AppendSetting(out, "タブ",
                tabs == TabHandling::Keep ? "そのまま"
                : tabs == TabHandling::Blanks
                    ? "空白 " + std::to_string(s.TAB_NUM) + " 文字に変換しました"
                    : "「" + s.TAB_CHAR + "」に変換しました");
  AppendSetting(out, "先読み行数", std::to_string(s.CHK_BUF));
  if (start.context)
    AppendSetting(
        out, "表示",
        "変更のない行は、変更の前後 " + std::to_string(*start.context) + " 行を残して省略しました");
  out += "</ul>\n";
}

void AppendTotalsRow(std::string& out, RowMark mark, std::string_view label, std::uint64_t count) {
  out += "<tr class=\"";
  out += MarkWord(mark);
  out += "\"><td>";
  out += MarkSymbol(mark);
  out += "</td><th>";
  out += label;
  out += "</th><td class=\"count\">";
  AppendDecimal(out, count);
  out += "</td></tr>\n";
}

void AppendLineNumber(std::string& out, std::uint32_t n) {
  if (n != 0) AppendDecimal(out, n);
}

}  // namespace

void HtmlReport::Begin(const ReportStart& start) {
  utf8Lines_ = start.utf8Lines;
  std::string& out = out_.buffer();
  out +=
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>比較結果 ";
  AppendHtmlText(out, ShownName(start.A), TextForm::Utf8, OddCharStyle::Plain);
  out += " と ";
  AppendHtmlText(out, ShownName(start.B), TextForm::Utf8, OddCharStyle::Plain);
  out += "</title>\n";
  out += StyleSheet();
  out += "</head>\n<body>\n<h1>比較結果</h1>\n<table class=\"facts\">\n";
  out += "<tr><th></th><th>ファイル A</th><th>ファイル B</th></tr>\n";
  AppendFactsRow(out, "名称", ShownPath(start.A), ShownPath(start.B));
  AppendFactsRow(out, "サイズ", SizeWords(start.A), SizeWords(start.B));
  AppendFactsRow(out, "作成・更新日時", start.A.StampText, start.B.StampText);
  AppendFactsRow(out, "文字コード", FileEncodingName(start.A), FileEncodingName(start.B));
  out += "</table>\n";
  AppendSettings(out, start);
  out +=
      "<table class=\"rows\">\n<colgroup><col class=\"n\"><col><col class=\"k\"><col "
      "class=\"n\"><col></colgroup>\n<thead><tr><th>行</th><th>A: ";
  AppendPlain(out, ShownName(start.A));
  out += "</th><th></th><th>行</th><th>B: ";
  AppendPlain(out, ShownName(start.B));
  out += "</th></tr></thead>\n<tbody>\n";
  out_.Drain();
}

void HtmlReport::Row(std::uint64_t, const ResultRow& row) {
  std::string& out = out_.buffer();
  const TextForm form = RowTextForm(utf8Lines_);
  InlineDiff changed;
  if (row.Mark == RowMark::Modified) changed = DiffLineChars(row.TextA, row.TextB, utf8Lines_);
  out += "<tr class=\"";
  out += MarkWord(row.Mark);
  out += "\"><td>";
  AppendLineNumber(out, row.NumberA);
  out += "</td><td>";
  AppendRowText(out, row.TextA, form, changed.a);
  out += "</td><td>";
  out += MarkSymbol(row.Mark);
  out += "</td><td>";
  AppendLineNumber(out, row.NumberB);
  out += "</td><td>";
  AppendRowText(out, row.TextB, form, changed.b);
  out += "</td></tr>\n";
  out_.Drain();
}

void HtmlReport::Gap(const RowGap& gap) {
  std::string& out = out_.buffer();
  out += "<tr class=\"gap\"><td colspan=\"5\">";
  out += GapWording(gap);  // digits and Japanese words: nothing to escape
  out += "</td></tr>\n";
  out_.Drain();
}

void HtmlReport::End(const ReportTotals& totals) {
  std::string& out = out_.buffer();
  out += "</tbody>\n</table>\n<h2>集計</h2>\n<table class=\"totals\">\n";
  AppendTotalsRow(out, RowMark::Same, "同じ行", totals.Rows(RowMark::Same));
  AppendTotalsRow(out, RowMark::Modified, "変更された行", totals.Rows(RowMark::Modified));
  AppendTotalsRow(out, RowMark::OnlyA, "A だけの行", totals.Rows(RowMark::OnlyA));
  AppendTotalsRow(out, RowMark::OnlyB, "B だけの行", totals.Rows(RowMark::OnlyB));
  out += "</table>\n<p class=\"lines\">ファイル A ";
  AppendDecimal(out, totals.linesA);
  out += " 行、ファイル B ";
  AppendDecimal(out, totals.linesB);
  out += " 行</p>\n<p class=\"verdict\">";
  if (totals.FilesSame()) {
    out += "2 つのファイルは";
    out += Verdict(totals, SummaryLanguage::Japanese);
    out += "。";
  } else {
    out += "2 つのファイルには違いがあります。";
  }
  out += "</p>\n</body>\n</html>\n";
  out_.Drain();
}

/*
 * Writes the folder report as one HTML page through a BufferedOutput. Begin writes the head, the
 * style and the facts table, then opens the entries table. Entry writes one row per entry, and End
 * closes the table with the counts per status. Every name passes through EscapedPath and then
 * through HTML escaping. When Begin gives a pairReports folder, the pairs_ counter lets the n-th
 * entry that has a pair report link to PairReportName(n).
 */
#include "report/folder_html_report.h"

#include <array>

#include "platform/file_facts.h"
#include "report/folder_entry_text.h"

namespace {

// Each status's colour comes with its symbol and word, so nothing rests on
// colour alone. Rows are indented by their depth: the outline of the folders.
constexpr std::string_view kStyle = R"(<style>
:root { color-scheme: light dark; --rule: #c8cdd4; --muted: #6b7280;
  --same: transparent; --same_text: #e8f3ff; --different: #fff1c2; --only_a: #ffe1e1;
  --only_b: #dcf5dc; --type_differs: #f3e1ff; --error: #ffc9c9; --skipped: #eceff3; }
@media (prefers-color-scheme: dark) {
  :root { --rule: #4a515a; --muted: #9aa3ae; --same_text: #1d3047; --different: #4a3c10;
    --only_a: #4d2222; --only_b: #1f3f22; --type_differs: #3b2650; --error: #5c1f1f;
    --skipped: #2a2f36; }
}
body { margin: 1.5em; font-family: sans-serif; font-size: 14px; }
h1 { font-size: 1.4em; margin: 0 0 .6em; }
h2 { font-size: 1.1em; margin: 1.2em 0 .4em; }
table { border-collapse: collapse; }
th, td { border: 1px solid var(--rule); padding: .1em .5em; text-align: left; vertical-align: top; }
td.n { text-align: right; font-family: monospace; }
td.path { font-family: ui-monospace, "DejaVu Sans Mono", "Noto Sans Mono CJK JP", "MS Gothic",
  monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
td.note { color: var(--muted); }
tr.same { background: var(--same); } tr.same_text { background: var(--same_text); }
tr.different { background: var(--different); } tr.only_a { background: var(--only_a); }
tr.only_b { background: var(--only_b); } tr.type_differs { background: var(--type_differs); }
tr.error { background: var(--error); } tr.skipped { background: var(--skipped); }
</style>
)";

// Both arrays are indexed by the EntryStatus value, so they must list the statuses in the enum's
// order.
constexpr std::array<std::string_view, kEntryStatusCount> kJapaneseWords = {
    "同じ", "同じ (テキスト)", "違いあり", "A のみ", "B のみ", "種類が違う", "エラー", "対象外"};
constexpr std::array<std::string_view, kEntryStatusCount> kSymbols = {
    "=", "≒", "≠", "◀", "▶", "◇", "!", "-"};

// Appends UTF-8 text with the characters that HTML reads as markup escaped.
void AppendEscaped(std::string& out, std::string_view text) {
  // Works byte by byte: a multibyte UTF-8 sequence never contains these ASCII bytes, so such
  // sequences pass through whole.
  for (const char c : text) {
    switch (c) {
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
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

void AppendCell(std::string& out, std::string_view cls, std::string_view text) {
  // The class name is not escaped; the callers here pass only fixed names.
  out += cls.empty() ? "<td>" : "<td class=\"" + std::string(cls) + "\">";
  AppendEscaped(out, text);
  out += "</td>";
}

// A path as the target of a link: the characters a URL reads otherwise
// as their %-codes, "\\" as "/"; an absolute path as a file: URL.
std::string LinkTarget(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string target;
  const bool drive = path.size() > 1 && path[1] == ':';
  if (!path.empty() && path.front() == '/') target = "file://";
  if (drive) target = "file:///";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      target += '/';
    } else if (byte <= 0x20 || c == '%' || c == '#' || c == '?' || c == '"' || byte == 0x7F) {
      target += '%';
      target += kHex[byte >> 4];
      target += kHex[byte & 0xF];
    } else {
      target += c;
    }
  }
  return target;
}

// An unknown size or time leaves the cell empty instead of showing zero.
std::string SizeText(const EntrySide& side) {
  return side.size ? std::to_string(*side.size) : std::string();
}

std::string StampText(const EntrySide& side) {
  return side.modified ? FormatStamp(*side.modified) : std::string();
}

}  // namespace

std::string_view StatusWordJapanese(EntryStatus status) {
  return kJapaneseWords[static_cast<std::size_t>(status)];
}

std::string_view StatusSymbol(EntryStatus status) {
  return kSymbols[static_cast<std::size_t>(status)];
}

void FolderHtmlReport::Begin(const FolderReportStart& start) {
  pairReports_ = start.pairReports;
  pairs_ = 0;
  std::string& out = out_.buffer();
  // lang is ja because every heading and status word on the page is Japanese.
  out += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  out += "フォルダ比較 - ";
  AppendEscaped(out, EscapedPath(start.folderA));
  out += " ⇔ ";
  AppendEscaped(out, EscapedPath(start.folderB));
  out += "</title>\n";
  out += kStyle;
  out += "</head>\n<body>\n<h1>フォルダ比較</h1>\n<table class=\"facts\">\n<tr><th>A</th>";
  AppendCell(out, "path", EscapedPath(start.folderA));
  out += "</tr>\n<tr><th>B</th>";
  AppendCell(out, "path", EscapedPath(start.folderB));
  out += "</tr>\n<tr><th>比べ方</th>";
  AppendCell(out, {},
             start.quick ? "大きさと更新日時だけ (ファイルは読んでいません)"
                         : "大きさの同じファイルはバイトで、違うものはテキストとして");
  out += "</tr>\n<tr><th>設定</th>";
  AppendCell(out, {},
             "IN_CODE=" + std::to_string(start.settings.IN_CODE) +
                 " IN_EOL=" + std::to_string(start.settings.IN_EOL) +
                 " SPC_CHK=" + std::to_string(start.settings.SPC_CHK) +
                 " RET_CODE=" + std::to_string(start.settings.RET_CODE));
  out += "</tr>\n</table>\n<h2>項目</h2>\n<table class=\"entries\">\n<tr><th></th><th>状態</th>"
         "<th>パス</th><th>大きさ A</th><th>大きさ B</th><th>更新日時 A</th><th>更新日時 B</th>"
         "<th>同じ行</th><th>変更行</th><th>A のみの行</th><th>B のみの行</th><th>備考</th></tr>\n";
  // Each call ends with Drain, which hands its part to the output before the next call adds more.
  out_.Drain();
}

void FolderHtmlReport::Entry(const FolderEntry& entry) {
  std::string& out = out_.buffer();
  out += "<tr class=\"";
  out += StatusWord(entry.status);
  out += "\">";
  AppendCell(out, {}, StatusSymbol(entry.status));
  AppendCell(out, {}, StatusWordJapanese(entry.status));
  // A folder on either side gets a trailing '/', except when the two kinds differ, because the
  // slash would then be true for one side only.
  const bool folder = entry.a.kind == EntryKind::Folder || entry.b.kind == EntryKind::Folder;
  std::string path = EscapedPath(entry.path);
  if (folder && entry.status != EntryStatus::TypeDiffers) path += '/';
  // Indents by depth: depth 2 gives calc(.5em + 2 * 1.5em), which is 3.5em.
  out += "<td class=\"path\" style=\"padding-left: calc(.5em + ";
  out += std::to_string(entry.depth);
  out += " * 1.5em)\">";
  // pairs_ rises only here, for entries with a pair report, so the links run pair-00001.html,
  // pair-00002.html in path order; the pair reports must be numbered over the same entries in the
  // same order.
  if (pairReports_ && HasPairReport(entry)) {
    out += "<a href=\"";
    // The target is escaped twice: as a URL by LinkTarget, then as HTML for the attribute.
    AppendEscaped(out, LinkTarget(*pairReports_ + "/" + PairReportName(++pairs_)));
    out += "\">";
    AppendEscaped(out, path);
    out += "</a>";
  } else {
    AppendEscaped(out, path);
  }
  out += "</td>";
  AppendCell(out, "n", SizeText(entry.a));
  AppendCell(out, "n", SizeText(entry.b));
  AppendCell(out, {}, StampText(entry.a));
  AppendCell(out, {}, StampText(entry.b));
  // Writes four row counts, or four empty cells when the entry has no rows.
  for (const RowMark mark : {RowMark::Same, RowMark::Modified, RowMark::OnlyA, RowMark::OnlyB})
    AppendCell(out, "n", entry.rows ? std::to_string(entry.rows->Rows(mark)) : std::string());
  std::string note;
  // Later notes overwrite earlier ones, so an error wins over binary, and binary wins over the
  // file count.
  if (entry.files) note = std::to_string(*entry.files) + " ファイル";
  if (entry.binary) note = "バイナリ";
  if (entry.error) note = EntryErrorText(*entry.error, ReasonLanguage::Japanese);
  AppendCell(out, "note", note);
  out += "</tr>\n";
  out_.Drain();
}

void FolderHtmlReport::End(const FolderSummary& summary) {
  std::string& out = out_.buffer();
  out += "</table>\n<h2>まとめ</h2>\n<table class=\"summary\">\n";
  // Writes one summary row for each status, in enum order, including statuses with zero entries.
  for (std::size_t s = 0; s < kEntryStatusCount; ++s) {
    const auto status = static_cast<EntryStatus>(s);
    out += "<tr class=\"";
    out += StatusWord(status);
    out += "\">";
    AppendCell(out, {}, StatusSymbol(status));
    AppendCell(out, {}, StatusWordJapanese(status));
    AppendCell(out, "n", std::to_string(summary.entries[s]));
    out += "</tr>\n";
  }
  out += "</table>\n</body>\n</html>\n";
  out_.Drain();
}

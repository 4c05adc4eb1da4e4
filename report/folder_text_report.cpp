/*
 * Writes a folder comparison as fixed-width text through a BufferedOutput. Begin writes a header
 * and a title line, Entry writes one line per entry, and End writes the count per status, with
 * each call draining the buffer at its end. Begin must run first, because it sets utf8_ and
 * lineEnd_, which Append and every line end read afterwards. Japanese words and paths go through
 * Append, which converts them to CP932 unless the settings ask for UTF-8. Rules, line ends and the
 * ASCII titles are appended as they are.
 */
#include "report/folder_text_report.h"

#include "platform/codepage.h"
#include "platform/file_facts.h"
#include "report/folder_entry_text.h"
#include "settings/setting_choices.h"

namespace {

constexpr std::size_t kRuleWidth = 100;
constexpr std::size_t kStatusWidth = 13;
constexpr std::size_t kSizeWidth = 12;
constexpr std::size_t kStampWidth = 19;  // "2026/12/14 10:05:03"
constexpr std::size_t kCountWidth = 7;

// text, then blanks to `width` (one at least, after a text that fills it).
void AppendLeft(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  // For example, "status" (6 characters) at width 13 gets 7 blanks, while a 15-character word gets
  // 1 blank and pushes every later column right.
  out.append(text.size() < width ? width - text.size() : 1, ' ');
}

// text after blanks to `width`, then one blank.
void AppendRight(std::string& out, std::string_view text, std::size_t width) {
  // A text longer than width is not cut, so it shifts the following columns.
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
  out += ' ';
}

std::string SizeText(const EntrySide& side) {
  // An entry side without a known size shows "-".
  return side.size ? std::to_string(*side.size) : std::string("-");
}

std::string StampText(const EntrySide& side) {
  return side.modified ? FormatStamp(*side.modified) : std::string("-");
}

std::string CountText(const FolderEntry& entry, RowMark mark) {
  // An entry without row counts shows "-" in each of the four count columns.
  return entry.rows ? std::to_string(entry.rows->Rows(mark)) : std::string("-");
}

}  // namespace

void FolderTextReport::Append(std::string_view utf8) {
  // With utf8_ set the text is copied unchanged; otherwise it is converted from UTF-8 to CP932.
  out_.buffer() += utf8_ ? std::string(utf8) : cp932::FromUtf8(utf8);
}

void FolderTextReport::Begin(const FolderReportStart& start) {
  // Every encoding choice other than Cp932 gives UTF-8.
  utf8_ = ResultEncodingOf(start.settings) != ResultEncodingChoice::Cp932;
  lineEnd_ = LineEndsOf(start.settings).record;
  std::string& out = out_.buffer();
  // The rule is plain ASCII, so it goes into the buffer without conversion.
  out.append(kRuleWidth, '-');
  out += lineEnd_;
  Append(" フォルダ A " + EscapedPath(start.folderA) + " と フォルダ B " +
         EscapedPath(start.folderB) + " を比較した結果、以下の様になりました。");
  out += lineEnd_;
  Append(start.quick ? " ファイルは大きさと更新日時だけで比べました (読んでいません)。"
                     : " 大きさの同じファイルはバイトで、違うものはテキストとして比べました。");
  out += lineEnd_;
  Append(" 設定: IN_CODE=" + std::to_string(start.settings.IN_CODE) +
         " IN_EOL=" + std::to_string(start.settings.IN_EOL) +
         " SPC_CHK=" + std::to_string(start.settings.SPC_CHK) +
         " RET_CODE=" + std::to_string(start.settings.RET_CODE));
  out += lineEnd_;
  out.append(kRuleWidth, '-');
  out += lineEnd_;
  std::string titles;
  AppendLeft(titles, "status", kStatusWidth);
  AppendRight(titles, "size_a", kSizeWidth);
  AppendRight(titles, "size_b", kSizeWidth);
  // A width of 20 holds a 19-character stamp plus one blank; "modified_a" (10 characters) gets 10
  // blanks, so the titles line up with the stamps.
  AppendLeft(titles, "modified_a", kStampWidth + 1);
  AppendLeft(titles, "modified_b", kStampWidth + 1);
  // These titles follow the same order as the marks in Entry, with "changed" standing for
  // RowMark::Modified.
  for (const char* title : {"same", "changed", "only_a", "only_b"})
    AppendRight(titles, title, kCountWidth);
  titles += "path";
  out += titles;
  out += lineEnd_;
  out_.Drain();
}

void FolderTextReport::Entry(const FolderEntry& entry) {
  std::string line;
  AppendLeft(line, StatusWord(entry.status), kStatusWidth);
  AppendRight(line, SizeText(entry.a), kSizeWidth);
  AppendRight(line, SizeText(entry.b), kSizeWidth);
  AppendLeft(line, StampText(entry.a), kStampWidth + 1);
  AppendLeft(line, StampText(entry.b), kStampWidth + 1);
  for (const RowMark mark : {RowMark::Same, RowMark::Modified, RowMark::OnlyA, RowMark::OnlyB})
    AppendRight(line, CountText(entry, mark), kCountWidth);
  line += EscapedPath(entry.path);
  // An entry that is a folder on either side gets a trailing '/'. When the types differ, one side
  // is a file, so the slash is left off.
  const bool folder = entry.a.kind == EntryKind::Folder || entry.b.kind == EntryKind::Folder;
  if (folder && entry.status != EntryStatus::TypeDiffers) line += '/';
  if (entry.files) line += " (" + std::to_string(*entry.files) + " ファイル)";
  if (entry.binary) line += " (バイナリ)";
  if (entry.error) line += " (" + EntryErrorText(*entry.error, ReasonLanguage::Japanese) + ")";
  Append(line);
  out_.buffer() += lineEnd_;
  out_.Drain();
}

void FolderTextReport::End(const FolderSummary& summary) {
  std::string& out = out_.buffer();
  out.append(kRuleWidth, '-');
  out += lineEnd_;
  // One line per status, in the order of the EntryStatus values from 0, each reading its count at
  // the same index of summary.entries.
  for (std::size_t s = 0; s < kEntryStatusCount; ++s) {
    std::string line = " ";
    AppendLeft(line, StatusWord(static_cast<EntryStatus>(s)), kStatusWidth);
    line += std::to_string(summary.entries[s]);
    out += line;
    out += lineEnd_;
  }
  out_.Drain();
}

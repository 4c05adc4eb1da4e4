#include "report/result_text.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/compare_files.h"
#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/display_width.h"
#include "platform/text_encoding.h"
#include "report/mark_text.h"
#include "report/report_names.h"
#include "settings/setting_choices.h"
#include "settings/settings_values.h"

namespace {

constexpr std::size_t kRuleWidth = 94;

void AppendBlanks(std::string& out, std::size_t n) { out.append(n, ' '); }

void AppendRule(std::string& out, std::size_t n) { out.append(n, '-'); }

// The header's texts in the result file's encoding, and field widths in its
// units: bytes in CP932, display columns in UTF-8.
struct HeaderEncoding {
  bool utf8;
  std::string Encode(std::string_view text) const {
    return utf8 ? std::string(text) : cp932::FromUtf8(text);
  }
  std::size_t Width(std::string_view encoded) const {
    return utf8 ? TextColumns(encoded) : encoded.size();
  }
};

// Appends a UTF-8 text in the result file's encoding.
void AppendText(std::string& out, const HeaderEncoding& enc, std::string_view utf8) {
  out += enc.Encode(utf8);
}

// Blanks that fill a field of `field` units after a value of `used` units.
std::size_t FillTo(std::size_t field, std::size_t used) { return used < field ? field - used : 0; }

// A path in a field of `field` units: filled with blanks, or followed by one
// blank when it is longer than the field.
void AppendPathField(std::string& out, const HeaderEncoding& enc, std::string_view utf8Path,
                     std::size_t field) {
  const std::string path = enc.Encode(utf8Path);
  out += path;
  const std::size_t width = enc.Width(path);
  AppendBlanks(out, width > field ? 1 : field - width);
}

void AppendSecondLine(std::string& out, const HeaderEncoding& enc, const FileRec& a,
                      const Settings& s) {
  const std::string start = FormatIniNumber(ShownRangeStart(a, s));
  if (IsOn(s, Switch::WholeFiles)) {
    out += enc.Encode(" ファイルの先頭から最後までの比較結果です。");
  } else if (s.CHK_LIN_E != 0) {
    out += enc.Encode(" ファイルの " + start + "行目～ " + FormatIniNumber(s.CHK_LIN_E) +
                      "行目までの比較結果です。");
  } else {
    // A range that runs to the end holds no end number; say so in words.
    out += enc.Encode(" ファイルの " + start + "行目～ 最終行までの比較結果です。");
  }
}

// The header has always named a code that is no choice (a hand-edited file)
// its own way, whatever the run did with it: empty lines ignored, tabs kept.
void AppendThirdLine(std::string& out, const HeaderEncoding& enc, const Settings& s) {
  out += enc.Encode(KnownSwitch(s, Switch::DropsEmptyLines) == false
                        ? " 改行のみの行はそのまま比較を行いました。"
                        : " 改行のみの行は無視しました。");
}

void AppendFourthLine(std::string& out, const HeaderEncoding& enc, const Settings& s) {
  const std::optional<TabHandling> tabs = KnownTabHandling(s);
  if (tabs == TabHandling::Blanks) {
    out += enc.Encode(" 出力結果はタブコードを空白" + std::to_string(s.TAB_NUM) +
                      "文字に変換してあります。");
  } else if (tabs == TabHandling::Text) {
    out += enc.Encode(" 出力結果はタブコードを指定文字列に変換して出力しています。");
  } else {
    out += enc.Encode(
        " 出力結果はタブコードをそのまま出力しています。(エディタの設定により、結果が見づらくなる場合があります。）");
  }
}

void AppendFifthLine(std::string& out, const HeaderEncoding& enc, const Settings& s) {
  if (BlankHandlingOf(s) == BlankHandling::Keep)
    out += enc.Encode(" 行内空白文字はそのまま比較を行いました。");
  else if (BlankHandlingOf(s) == BlankHandling::Collapse)
    out += enc.Encode(" 行内空白文字は複数連続している物を１つに変換しました。");
  else
    out += enc.Encode(" 行内空白文字は無い物として変換しました。(NULL値に変換）");
}

// The file-facts block: a title between rules, then the name, size and
// time-stamp rows with a label, a field for file A and one for file B.
void AppendFileFacts(std::string& out, const HeaderEncoding& enc, const FileRec& a,
                     const FileRec& b, std::string_view lineBreak) {
  AppendRule(out, kRuleWidth);
  out += lineBreak;
  out += enc.Encode(
      "---------------------------------------- ファイル情報 ----------------------------------------");
  out += lineBreak;
  AppendRule(out, kRuleWidth);
  out += lineBreak;

  // Name row: paths are measured in CP932 bytes, or display columns.
  AppendText(out, enc, " 名称");
  AppendBlanks(out, 18);
  AppendPathField(out, enc, ShownPath(a), 38);
  AppendPathField(out, enc, ShownPath(b), 33);
  out += lineBreak;

  // Size row: its label is two bytes wider than the others, and file A's
  // field counts characters where file B's counts bytes.
  AppendText(out, enc, " サイズ");
  AppendBlanks(out, 18);
  AppendText(out, enc, a.SizeText);
  out += "Byte";
  AppendBlanks(out, FillTo(34, CountUtf8Chars(a.SizeText)));
  AppendText(out, enc, b.SizeText);
  out += "Byte";
  AppendBlanks(out, FillTo(26, enc.Width(enc.Encode(b.SizeText))) + 1);
  out += lineBreak;

  // Time-stamp row: the fields count characters.
  AppendText(out, enc, " 作成・更新日時");
  AppendBlanks(out, 8);
  AppendText(out, enc, a.StampText);
  AppendBlanks(out, FillTo(38, CountUtf8Chars(a.StampText)));
  AppendText(out, enc, b.StampText);
  AppendBlanks(out, FillTo(32, CountUtf8Chars(b.StampText)) + 1);
  out += lineBreak;

  AppendRule(out, kRuleWidth);
  out += '|';
}

}  // namespace

std::size_t ColumnWidth(double maxCol) {
  if (!(maxCol > 0)) return 0;  // negative, zero or not a number
  if (maxCol >= static_cast<double>(kMaxColumnWidth)) return kMaxColumnWidth;
  return static_cast<std::size_t>(maxCol);
}

bool ResultInUtf8(const FileRec& a, const FileRec& b, const Settings& settings) {
  if (ResultEncodingOf(settings) == ResultEncodingChoice::Cp932) return false;
  if (ResultEncodingOf(settings) == ResultEncodingChoice::Utf8) return true;
  return a.Encoding != TextEncoding::Cp932 || b.Encoding != TextEncoding::Cp932;
}

ResultLineEnds LineEndsOf(const Settings& settings) {
  if (IsOn(settings, Switch::LfResultLines)) return {"\n", "\n"};
  return {};
}

void WriteReportHeader(std::string& out, const FileRec& a, const FileRec& b,
                       const Settings& settings) {
  const HeaderEncoding enc{ResultInUtf8(a, b, settings)};
  const ResultLineEnds ends = LineEndsOf(settings);
  AppendRule(out, kRuleWidth);
  out += ends.inRecord;
  AppendText(out, enc, " ファイル ");
  AppendText(out, enc, ShownName(a));
  AppendText(out, enc, " と ファイル ");
  AppendText(out, enc, ShownName(b));
  AppendText(out, enc, " を比較した結果、以下の様になりました。");
  out += ends.record;

  AppendSecondLine(out, enc, a, settings);
  out += ends.record;
  AppendThirdLine(out, enc, settings);
  out += ends.record;
  AppendFourthLine(out, enc, settings);
  out += ends.record;
  AppendFifthLine(out, enc, settings);
  out += ends.record;
  AppendFileFacts(out, enc, a, b, ends.inRecord);
  out += ends.record;
  AppendRule(out, kRuleWidth + 1);
  out += ends.record;
}

RowLayout MakeRowLayout(const Settings& settings) {
  RowLayout layout;
  layout.tabLayout = IsOn(settings, Switch::TabLayout);
  layout.width = ColumnWidth(settings.MAX_COL);
  layout.rowNumbers = IsOn(settings, Switch::NumbersRows);
  layout.recordEnd = LineEndsOf(settings).record;
  return layout;
}

RowLayout MakeRowLayout(const Settings& settings, const FileRec& a, const FileRec& b) {
  RowLayout layout = MakeRowLayout(settings);
  layout.utf8 = ResultInUtf8(a, b, settings);
  layout.utf8Lines = a.Lines.utf8() || b.Lines.utf8();
  layout.mayHoldEscapes = a.Lines.mayHoldEscapes() || b.Lines.mayHoldEscapes();
  return layout;
}

namespace {

// Where a CP932 text longer than width bytes is cut: at width, or one byte
// before when a double-byte character stands across it. A byte that cannot
// lead a character always ends one, and from there on a run of bytes that can
// lead pairs up two by two (each of them may follow a lead as well), so only
// that run before the cut is looked at, not the whole text.
std::size_t CutPosition(std::string_view text, std::size_t width) {
  std::size_t runStart = width;
  while (runStart > 0 && cp932::IsLeadByte(static_cast<unsigned char>(text[runStart - 1])))
    --runStart;
  if ((width - runStart) % 2 == 0) return width;
  // The run leaves a lead byte just before the cut; it takes the byte at the
  // cut with it when that byte can follow it.
  return cp932::CharLength(text, width - 1) == 2 ? width - 1 : width;
}

// A text in a fixed-width field: the start of it that is shown, and the
// blanks after it.
struct FixedField {
  std::string_view shown;
  std::size_t blanks;
};

// A CP932 text in a field of width bytes. Whatever is short of the width, a
// split character's lead byte included, becomes blanks.
FixedField FitBytes(std::string_view text, std::size_t width) {
  // A text that fits is taken whole.
  const std::size_t pos = text.size() <= width ? text.size() : CutPosition(text, width);
  return {text.substr(0, pos), width - pos};
}

// A UTF-8 text in a field of width display columns. Whatever is short of the
// width, a wide character that would straddle the edge included, becomes
// blanks.
FixedField FitDisplayColumns(std::string_view text, std::size_t width) {
  std::size_t used = 0;
  const std::size_t pos = FitColumns(text, width, used);
  return {text.substr(0, pos), width - used};
}

// Appends a fixed-layout record's two fields around the mark, and the record
// end. The record is first appended as blanks, in one go, and the texts are
// then copied over it, so that a field's filling costs nothing of its own.
void AppendFixedRecord(std::string& out, const FixedField& a, std::string_view mark,
                       const FixedField& b, std::string_view recordEnd) {
  const std::size_t at = out.size();
  const std::size_t aWidth = a.shown.size() + a.blanks;
  const std::size_t bWidth = b.shown.size() + b.blanks;
  out.append(aWidth + mark.size() + bWidth + recordEnd.size(), ' ');
  char* p = out.data() + at;
  const auto put = [&p](std::string_view text) {
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
  };
  put(a.shown);
  p += aWidth;
  put(mark);
  p += mark.size();
  put(b.shown);
  p += bWidth;
  put(recordEnd);
}

}  // namespace

void AppendFixedPart(std::string& out, std::string_view text, std::size_t width) {
  const FixedField field = FitBytes(text, width);
  out.append(field.shown);
  AppendBlanks(out, field.blanks);
}

namespace {

// A line text in the result file's encoding: CP932 bytes, or the UTF-8
// working form, where the escapes of invalid bytes still stand (they are one
// column wide when the fixed layout fits the text, and become their bytes as
// the text is written).
std::string_view InResultEncoding(std::string_view text, const RowLayout& layout,
                                  std::string& converted) {
  if (layout.utf8 == layout.utf8Lines || text.empty()) return text;
  converted = layout.utf8 ? DecodeToWorkingForm(text, TextEncoding::Cp932) : Utf8ToCp932(text);
  return converted;
}

void AppendAsItIs(std::string& out, std::string_view text) { out += text; }

// The fixed-layout record of AppendFixedRecord for texts that may hold
// escapes, each written as its byte.
void AppendFixedRecordUnescaped(std::string& out, const FixedField& a, std::string_view mark,
                                const FixedField& b, std::string_view recordEnd) {
  AppendUnescaped(out, a.shown);
  AppendBlanks(out, a.blanks);
  out += mark;
  AppendUnescaped(out, b.shown);
  AppendBlanks(out, b.blanks);
  out += recordEnd;
}

}  // namespace

void AppendRowRecord(std::string& out, std::size_t row, const ResultRow& result,
                     const RowLayout& layout) {
  if (layout.rowNumbers) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, row);
    (void)ec;
    const std::size_t n = static_cast<std::size_t>(end - digits);
    AppendBlanks(out, FillTo(4, n));
    out.append(digits, n);
    out += '|';
  }
  std::string convertedA, convertedB;
  const std::string_view textA = InResultEncoding(result.TextA, layout, convertedA);
  // Most rows hold the same text on both sides: it is converted once.
  const std::string_view textB =
      result.TextB == result.TextA ? textA : InResultEncoding(result.TextB, layout, convertedB);
  // A UTF-8 result of texts that may hold escapes writes each as its byte;
  // CP932 lines brought to UTF-8 here may hold some whatever the files were.
  const bool unescape = layout.utf8 && (layout.mayHoldEscapes || !layout.utf8Lines);
  if (layout.tabLayout) {
    void (*const append)(std::string&, std::string_view) =
        unescape ? AppendUnescaped : AppendAsItIs;
    append(out, textA);
    out += "\t\t";
    out += MarkTextOf(result.Mark);
    out += "\t\t";
    append(out, textB);
    out += layout.recordEnd;
  } else {
    const auto fit = layout.utf8 ? FitDisplayColumns : FitBytes;
    const FixedField fieldA = fit(textA, layout.width);
    // Most rows show the same bytes on both sides: they are fitted once.
    const FixedField fieldB = textB == textA
                                  ? FixedField{textB.substr(0, fieldA.shown.size()), fieldA.blanks}
                                  : fit(textB, layout.width);
    (unescape ? AppendFixedRecordUnescaped : AppendFixedRecord)(
        out, fieldA, MarkTextOf(result.Mark), fieldB, layout.recordEnd);
  }
}

void AppendGapRecord(std::string& out, std::string_view words, const RowLayout& layout) {
  out += "-- ";
  out += layout.utf8 ? std::string(words) : cp932::FromUtf8(words);
  out += " --";
  out += layout.recordEnd;
}

void AppendFooter(std::string& out, const ResultLineEnds& ends) {
  AppendRule(out, kRuleWidth);
  out += ends.inRecord;
  out +=
      "---------------------------------------- End Of File -----------------------------------------";
  out += ends.inRecord;
  AppendRule(out, kRuleWidth);
  out += ends.record;
}

#include "report/result_text.h"

#include <charconv>
#include <string_view>

#include "core/compare_files.h"
#include "platform/codepage.h"
#include "settings/settings_values.h"

namespace {

constexpr std::string_view kRecordEnd = "\r\n";
constexpr std::string_view kLineBreak = "\r";  // between the lines of one record
constexpr std::size_t kRuleWidth = 94;

void AppendBlanks(std::string& out, std::size_t n) { out.append(n, ' '); }

void AppendRule(std::string& out, std::size_t n) { out.append(n, '-'); }

// Appends a UTF-8 text in CP932.
void AppendCp932(std::string& out, std::string_view utf8) { out += cp932::FromUtf8(utf8); }

// Blanks that fill a field of `field` units after a value of `used` units.
std::size_t FillTo(std::size_t field, std::size_t used) { return used < field ? field - used : 0; }

// A path in a field of `field` bytes: filled with blanks, or followed by one
// blank when it is longer than the field.
void AppendPathField(std::string& out, std::string_view utf8Path, std::size_t field) {
  const std::string path = cp932::FromUtf8(utf8Path);
  out += path;
  AppendBlanks(out, path.size() > field ? 1 : field - path.size());
}

void AppendSecondLine(std::string& out, const FileRec& a, const Settings& s) {
  const std::string start = FormatIniNumber(ShownRangeStart(a, s));
  if (s.CHK_OPT != 0) {
    out += cp932::FromUtf8(" ファイルの先頭から最後までの比較結果です。");
  } else if (s.CHK_LIN_E != 0) {
    out += cp932::FromUtf8(" ファイルの " + start + "行目～ " +
                           FormatIniNumber(s.CHK_LIN_E) + "行目までの比較結果です。");
  } else {
    // A range that runs to the end holds no end number; say so in words.
    out += cp932::FromUtf8(" ファイルの " + start + "行目～ 最終行までの比較結果です。");
  }
}

void AppendThirdLine(std::string& out, const Settings& s) {
  out += cp932::FromUtf8(s.RET_CODE == 0 ? " 改行のみの行はそのまま比較を行いました。"
                                         : " 改行のみの行は無視しました。");
}

void AppendFourthLine(std::string& out, const Settings& s) {
  if (s.TAB_CODE == 1) {
    out += cp932::FromUtf8(" 出力結果はタブコードを空白" + std::to_string(s.TAB_NUM) +
                           "文字に変換してあります。");
  } else if (s.TAB_CODE == 2) {
    out += cp932::FromUtf8(" 出力結果はタブコードを指定文字列に変換して出力しています。");
  } else {
    out += cp932::FromUtf8(
        " 出力結果はタブコードをそのまま出力しています。(エディタの設定により、結果が見づらくなる場合があります。）");
  }
}

void AppendFifthLine(std::string& out, const Settings& s) {
  if (s.SPC_CHK == 0)
    out += cp932::FromUtf8(" 行内空白文字はそのまま比較を行いました。");
  else if (s.SPC_CHK == 1)
    out += cp932::FromUtf8(" 行内空白文字は複数連続している物を１つに変換しました。");
  else
    out += cp932::FromUtf8(" 行内空白文字は無い物として変換しました。(NULL値に変換）");
}

// The file-facts block: a title between rules, then the name, size and
// time-stamp rows with a label, a field for file A and one for file B.
void AppendFileFacts(std::string& out, const FileRec& a, const FileRec& b) {
  AppendRule(out, kRuleWidth);
  out += kLineBreak;
  out += cp932::FromUtf8(
      "---------------------------------------- ファイル情報 ----------------------------------------");
  out += kLineBreak;
  AppendRule(out, kRuleWidth);
  out += kLineBreak;

  // Name row: paths are measured in CP932 bytes.
  AppendCp932(out, " 名称");
  AppendBlanks(out, 18);
  AppendPathField(out, a.FullPath, 38);
  AppendPathField(out, b.FullPath, 33);
  out += kLineBreak;

  // Size row: its label is two bytes wider than the others, and file A's
  // field counts characters where file B's counts bytes.
  AppendCp932(out, " サイズ");
  AppendBlanks(out, 18);
  AppendCp932(out, a.SizeText);
  out += "Byte";
  AppendBlanks(out, FillTo(34, CountUtf8Chars(a.SizeText)));
  AppendCp932(out, b.SizeText);
  out += "Byte";
  AppendBlanks(out, FillTo(26, cp932::FromUtf8(b.SizeText).size()) + 1);
  out += kLineBreak;

  // Time-stamp row: the fields count characters.
  AppendCp932(out, " 作成・更新日時");
  AppendBlanks(out, 8);
  AppendCp932(out, a.StampText);
  AppendBlanks(out, FillTo(38, CountUtf8Chars(a.StampText)));
  AppendCp932(out, b.StampText);
  AppendBlanks(out, FillTo(32, CountUtf8Chars(b.StampText)) + 1);
  out += kLineBreak;

  AppendRule(out, kRuleWidth);
  out += '|';
}

}  // namespace

std::size_t ColumnWidth(double maxCol) {
  if (!(maxCol > 0)) return 0;  // negative, zero or not a number
  if (maxCol >= static_cast<double>(kMaxColumnWidth)) return kMaxColumnWidth;
  return static_cast<std::size_t>(maxCol);
}

void WriteReportHeader(std::string& out, const FileRec& a, const FileRec& b,
                       const Settings& settings) {
  AppendRule(out, kRuleWidth);
  out += kLineBreak;
  AppendCp932(out, " ファイル ");
  AppendCp932(out, a.FileName);
  AppendCp932(out, " と ファイル ");
  AppendCp932(out, b.FileName);
  AppendCp932(out, " を比較した結果、以下の様になりました。");
  out += kRecordEnd;

  AppendSecondLine(out, a, settings);
  out += kRecordEnd;
  AppendThirdLine(out, settings);
  out += kRecordEnd;
  AppendFourthLine(out, settings);
  out += kRecordEnd;
  AppendFifthLine(out, settings);
  out += kRecordEnd;
  AppendFileFacts(out, a, b);
  out += kRecordEnd;
  AppendRule(out, kRuleWidth + 1);
  out += kRecordEnd;
}

RowLayout MakeRowLayout(const Settings& settings) {
  RowLayout layout;
  layout.tabLayout = settings.COL_OPT != 0;
  layout.width = ColumnWidth(settings.MAX_COL);
  layout.rowNumbers = settings.LINE_NUM == 1;
  return layout;
}

void AppendFixedPart(std::string& out, std::string_view text, std::size_t width) {
  // A text that fits is taken whole; only a longer one needs its characters
  // walked to find where the cut falls.
  std::size_t pos = 0;
  if (text.size() <= width) pos = text.size();
  while (pos < text.size()) {
    const std::size_t len = cp932::CharLength(text, pos);
    if (pos + len > width) break;
    pos += len;
  }
  out.append(text.substr(0, pos));
  // Whatever is short of the width, a split character's lead byte included,
  // becomes blanks.
  AppendBlanks(out, width - pos);
}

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
  if (layout.tabLayout) {
    out += result.TextA;
    out += "\t\t";
    out += MarkTextOf(result.Mark);
    out += "\t\t";
    out += result.TextB;
  } else {
    AppendFixedPart(out, result.TextA, layout.width);
    out += MarkTextOf(result.Mark);
    AppendFixedPart(out, result.TextB, layout.width);
  }
  out += kRecordEnd;
}

void AppendFooter(std::string& out) {
  AppendRule(out, kRuleWidth);
  out += kLineBreak;
  out +=
      "---------------------------------------- End Of File -----------------------------------------";
  out += kLineBreak;
  AppendRule(out, kRuleWidth);
  out += kRecordEnd;
}

#include "report/json_report.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8_char.h"
#include "report/append_number.h"
#include "report/iso_stamp.h"
#include "report/line_chars.h"
#include "report/report_names.h"
#include "settings/settings_values.h"

namespace {

// What a byte that is not valid in its encoding shows as in a text; the
// bytes themselves go into a field of their own.
constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";  // U+FFFD

// A line number, or null for 0 (no line).
void AppendLineNumber(std::string& out, std::uint32_t n) {
  if (n == 0)
    out += "null";
  else
    AppendDecimal(out, n);
}

void AppendHex4(std::string& out, char32_t code) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

// Appends text as a JSON string. Returns whether the string gives back the
// text's bytes exactly (in UTF-8, or CP932 for CP932 lines): not so when a
// byte was not valid, which shows as U+FFFD (one for each byte), or a CP932
// code shares its character with another code.
bool AppendJsonString(std::string& out, std::string_view text, TextForm form) {
  static constexpr PlainChars kPlain{
      .ascii = PlainBytes("\"\\", /*tab=*/false), .twins = false, .hidden = true};
  const LineCharReader reader(form);
  out += '"';
  bool exact = true;
  for (std::size_t pos = 0; pos < text.size();) {
    if (const std::size_t end = reader.AppendPlainRun(out, text, pos, kPlain); end != pos) {
      pos = end;
      continue;
    }
    const TextUnit c = reader.At(text, pos);
    pos += c.length;
    if (c.invalid()) {
      for (std::size_t i = 0; i < c.invalidCount; ++i) out += kReplacementChar;
      exact = false;
      continue;
    }
    exact = exact && !c.twin;
    switch (c.code) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    // Control characters must be escaped; DEL and the line and paragraph
    // separators are, so that the text can be pasted into a script.
    if (c.code < 0x20 || c.code == 0x7F || c.code == 0x2028 || c.code == 0x2029)
      AppendHex4(out, c.code);
    else
      AppendUtf8(out, c.code);
  }
  out += '"';
  return exact;
}

void AppendBase64(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto byte = [&](std::size_t i) {
    return i < bytes.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) : 0u;
  };
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    const std::size_t left = bytes.size() - i;
    out += kDigits[group >> 18 & 0x3F];
    out += kDigits[group >> 12 & 0x3F];
    out += left > 1 ? kDigits[group >> 6 & 0x3F] : '=';
    out += left > 2 ? kDigits[group & 0x3F] : '=';
  }
}

// Appends `"name": "text"`, and `, "bytesName": "base64"` with the text's
// bytes when the string does not give them back exactly.
void AppendTextField(std::string& out, std::string_view name, std::string_view bytesName,
                     std::string_view text, TextForm form) {
  out += '"';
  out += name;
  out += "\": ";
  if (AppendJsonString(out, text, form)) return;
  out += ", \"";
  out += bytesName;
  out += "\": \"";
  AppendBase64(out, LineBytes(text, form));
  out += '"';
}

// A size in bytes as a number; null when the text is not one.
void AppendSize(std::string& out, std::string_view sizeText) {
  const bool digits = !sizeText.empty() && sizeText.size() < 20 &&
                      sizeText.find_first_not_of("0123456789") == std::string_view::npos;
  if (digits && (sizeText.size() == 1 || sizeText.front() != '0'))
    out += sizeText;
  else
    out += "null";
}

// A setting's number: its shortest decimal text, or null when it is not a
// finite number (a hand-edited settings file).
void AppendSettingNumber(std::string& out, double value) {
  out += std::isfinite(value) ? FormatIniNumber(value) : "null";
}

void AppendFile(std::string& out, const FileRec& file) {
  out += "{";
  AppendTextField(out, "path", "path_bytes", file.FullPath, TextForm::Utf8);
  out += ", ";
  // The data keeps the file's own path and name; a label comes beside them.
  if (file.Label) {
    AppendTextField(out, "label", "label_bytes", *file.Label, TextForm::Utf8);
    out += ", ";
  }
  AppendTextField(out, "name", "name_bytes", OwnName(file), TextForm::Utf8);
  out += ", \"size\": ";
  AppendSize(out, file.SizeText);
  out += ", \"modified\": ";
  AppendJsonString(out, file.StampText, TextForm::Utf8);
  out += ", \"modified_iso\": ";
  if (const std::optional<std::string> iso = IsoStampOf(file.StampText))
    out += '"' + *iso + '"';  // digits and signs: nothing to escape
  else
    out += "null";
  out += ", \"encoding\": \"";
  out += FileEncodingName(file);
  out += "\"}";
}

// The settings that shape the rows and their texts, by their keys in the
// settings file.
void AppendSettings(std::string& out, const Settings& s) {
  const auto integer = [&out](std::string_view key, std::int16_t value, bool last = false) {
    out += '"';
    out += key;
    out += "\": ";
    out += FormatIniInteger(value);
    if (!last) out += ", ";
  };
  const auto number = [&out](std::string_view key, double value) {
    out += '"';
    out += key;
    out += "\": ";
    AppendSettingNumber(out, value);
    out += ", ";
  };
  out += "{";
  integer("CHK_OPT", s.CHK_OPT);
  number("CHK_LIN", s.CHK_LIN);
  number("CHK_LIN_E", s.CHK_LIN_E);
  integer("CHK_BUF", s.CHK_BUF);
  // The matcher is named only when it is not the look-ahead, so that the
  // reports of the look-ahead stay as they were.
  if (s.CHK_ALG != 0) integer("CHK_ALG", s.CHK_ALG);
  integer("IN_CODE", s.IN_CODE);
  integer("IN_EOL", s.IN_EOL);
  integer("RET_CODE", s.RET_CODE);
  integer("SPC_CHK", s.SPC_CHK);
  integer("TAB_CODE", s.TAB_CODE);
  integer("TAB_NUM", s.TAB_NUM);
  out += "\"TAB_CHAR\": ";
  AppendJsonString(out, s.TAB_CHAR, TextForm::Utf8);
  out += "}";
}

void AppendSpan(std::string& out, const LineSpan& span) {
  if (span.empty()) {
    out += "null";
    return;
  }
  out += '[';
  AppendDecimal(out, span.first);
  out += ", ";
  AppendDecimal(out, span.last);
  out += ']';
}

}  // namespace

void JsonReport::Begin(const ReportStart& start) {
  utf8Lines_ = start.utf8Lines;
  anyEntry_ = false;
  std::string& out = out_.buffer();
  out += "{\n  \"format\": \"pairlet-report\",\n  \"version\": 1,\n  \"files\": {\n    \"a\": ";
  AppendFile(out, start.A);
  out += ",\n    \"b\": ";
  AppendFile(out, start.B);
  out += "\n  },\n  \"settings\": ";
  AppendSettings(out, start.settings);
  out += ",\n  \"context\": ";
  if (start.context)
    AppendDecimal(out, *start.context);
  else
    out += "null";
  out += ",\n  \"line_encoding\": \"";
  out += start.utf8Lines ? "UTF-8" : "CP932";
  out += "\",\n  \"rows\": [";
  out_.Drain();
}

std::string& JsonReport::NextEntry() {
  std::string& out = out_.buffer();
  out += anyEntry_ ? ",\n    " : "\n    ";
  anyEntry_ = true;
  return out;
}

void JsonReport::Row(std::uint64_t number, const ResultRow& row) {
  std::string& out = NextEntry();
  const TextForm form = RowTextForm(utf8Lines_);
  out += "{\"row\": ";
  AppendDecimal(out, number);
  out += ", \"mark\": \"";
  out += MarkWord(row.Mark);
  out += "\", \"line_a\": ";
  AppendLineNumber(out, row.NumberA);
  out += ", \"line_b\": ";
  AppendLineNumber(out, row.NumberB);
  out += ", ";
  AppendTextField(out, "text_a", "bytes_a", row.TextA, form);
  out += ", ";
  AppendTextField(out, "text_b", "bytes_b", row.TextB, form);
  out += '}';
  out_.Drain();
}

void JsonReport::Gap(const RowGap& gap) {
  std::string& out = NextEntry();
  out += "{\"skipped\": ";
  AppendDecimal(out, gap.rows);
  out += ", \"first_row\": ";
  AppendDecimal(out, gap.firstRow);
  out += ", \"lines_a\": ";
  AppendSpan(out, gap.A);
  out += ", \"lines_b\": ";
  AppendSpan(out, gap.B);
  out += '}';
  out_.Drain();
}

void JsonReport::End(const ReportTotals& totals) {
  std::string& out = out_.buffer();
  out += anyEntry_ ? "\n  ],\n" : "],\n";
  out += "  \"summary\": {\"same\": ";
  AppendDecimal(out, totals.Rows(RowMark::Same));
  out += ", \"changed\": ";
  AppendDecimal(out, totals.Rows(RowMark::Modified));
  out += ", \"only_a\": ";
  AppendDecimal(out, totals.Rows(RowMark::OnlyA));
  out += ", \"only_b\": ";
  AppendDecimal(out, totals.Rows(RowMark::OnlyB));
  out += ", \"lines_a\": ";
  AppendDecimal(out, totals.linesA);
  out += ", \"lines_b\": ";
  AppendDecimal(out, totals.linesB);
  out += ", \"files_same\": ";
  out += totals.FilesSame() ? "true" : "false";
  if (totals.FilesSame() && totals.bytesSame) {
    out += ", \"bytes_same\": ";
    out += *totals.bytesSame ? "true" : "false";
  }
  out += "}\n}\n";
  out_.Drain();
}

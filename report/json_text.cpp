#include "report/json_text.h"

#include <cstdint>

#include <cmath>

#include "platform/utf8_char.h"
#include "report/line_chars.h"
#include "settings/settings_values.h"

namespace {

// What a byte that is not valid in its encoding shows as in a text; the
// bytes themselves go into a field of their own.
constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";  // U+FFFD

void AppendHex4(std::string& out, char32_t code) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

// A setting's number: its shortest decimal text, or null when it is not a
// finite number (a hand-edited settings file).
void AppendSettingNumber(std::string& out, double value) {
  out += std::isfinite(value) ? FormatIniNumber(value) : "null";
}

}  // namespace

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

void AppendJsonSettings(std::string& out, const Settings& s) {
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

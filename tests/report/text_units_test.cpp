#include "platform/text_units.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

#include "core/inline_diff_chars.h"
#include "platform/byte_escape.h"
#include "platform/text_encoding.h"
#include "platform/utf8_char.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report_output.h"
#include "settings/compare_settings.h"

namespace {

std::string Escape(unsigned char byte) {
  std::string text;
  AppendByteEscape(text, byte);
  return text;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  out += hex;
}

// The units the viewer reads in a line, each character as UTF-8 and each
// invalid byte as \xNN, with | between units.
std::string ViewerUnits(std::string_view text, bool utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const LineUnit unit = LineUnitAt(text, pos, utf8);
    if (pos != 0) out += '|';
    if (unit.invalid())
      for (std::size_t i = 0; i < unit.invalidCount; ++i) AppendHexByte(out, unit.invalidBytes[i]);
    else
      AppendUtf8(out, unit.code);
    EXPECT_EQ(unit.begin, pos);
    EXPECT_GT(unit.length, 0u);
    pos += unit.length;
  }
  return out;
}

std::string WithoutBars(std::string text) {
  std::erase(text, '|');
  return text;
}

const FileRec kA = FactsOnly("/a.txt", "a.txt", "1", "2026/01/01 0:00:00");
const FileRec kB = FactsOnly("/b.txt", "b.txt", "1", "2026/01/01 0:00:00");

// The report a writer makes of one row that shows line as A's text.
template <class Writer>
std::string ReportOfLine(const std::string& line, bool utf8) {
  return WrittenBy([&](BufferedOutput& out) {
    Writer writer(out);
    FeedRowList(writer, ReportStart{kA, kB, DefaultSettings("/nowhere"), utf8, std::nullopt},
                {{line, RowMark::OnlyA, "", 1, 0}});
  });
}

// What stands in text between the first `before` and the `after` after it.
std::string Between(const std::string& text, std::string_view before, std::string_view after) {
  const std::size_t begin = text.find(before);
  if (begin == std::string::npos) return "(not found)";
  const std::size_t from = begin + before.size();
  return text.substr(from, text.find(after, from) - from);
}

// What the HTML report's cell shows of a line: its text with the markup taken
// out (the lines here hold no markup characters of their own).
std::string HtmlShown(const std::string& line, bool utf8) {
  const std::string cell =
      Between(ReportOfLine<HtmlReport>(line, utf8), "<tr class=\"only_a\"><td>1</td><td>", "</td>");
  std::string shown;
  bool inTag = false;
  for (const char c : cell) {
    if (c == '<' || c == '>')
      inTag = c == '<';
    else if (!inTag)
      shown += c;
  }
  return shown;
}

// The text the JSON report gives a line.
std::string JsonText(const std::string& line, bool utf8) {
  return Between(ReportOfLine<JsonReport>(line, utf8), "\"text_a\": \"", "\"");
}

// The line as JSON shows it: each invalid byte as U+FFFD.
std::string WithReplacements(const std::string& shown) {
  std::string out;
  for (std::size_t pos = 0; pos < shown.size();) {
    if (shown.compare(pos, 2, "\\x") == 0) {
      out += "\xEF\xBF\xBD";
      pos += 4;
    } else {
      out += shown[pos++];
    }
  }
  return out;
}

struct UnitCase {
  const char* name;
  bool utf8;  // the line is the working form; else CP932 bytes
  std::string line;
  std::string units;  // as ViewerUnits shows them
};

// Lines of both forms, and the units every display of them must show: the
// viewer (and with it the in-line differences), the HTML report, the JSON
// report, and for a CP932 line the working form the decoder makes of it.
const std::vector<UnitCase> kUnitCases = {
    {"CP932 characters", false, "\x93\xfa\x96\x7b a\xb6\xc5", "日|本| |a|ｶ|ﾅ"},
    {"CP932 twin codes", false, "\xed\x40\xfa\x5c\x87\x54\xfa\x4a", "纊|纊|Ⅰ|Ⅰ"},
    {"CP932 user-defined code", false, "\xf0\x40", "\uE000"},
    // 85 40 has the shape of a code but no character: its trail byte is no @.
    {"CP932 code no character has", false, "a\x85\x40z", "a|\\x85\\x40|z"},
    {"CP932 lone lead byte at the end", false, "ab\x82", "a|b|\\x82"},
    {"CP932 lead byte before a byte no trail can be", false, "\x82 \x81!", "\\x82| |\\x81|!"},
    {"CP932 bytes no character begins with", false, "\x80\xa0\xfd\xfe\xff",
     "\\x80|\\xA0|\\xFD|\\xFE|\\xFF"},
    {"working form characters", true, "日本 e\u0301 \U0001F600", "日|本| |e|\u0301| |\U0001F600"},
    {"working form escapes", true, "a" + Escape(0x85) + Escape(0x40) + "z", "a|\\x85|\\x40|z"},
    // The decoders never leave a raw byte that is not valid, but a line put
    // together elsewhere may hold one: it shows as the byte it is.
    {"working form raw stray bytes", true, "a\xff\xe6\x97", "a|\\xFF|\\xE6|\\x97"},
    {"working form surrogate that is no escape", true, "\xED\xA0\x80", "\\xED|\\xA0|\\x80"},
};

TEST(TextUnits, EveryDisplayShowsTheSameUnits) {
  for (const UnitCase& c : kUnitCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ViewerUnits(c.line, c.utf8), c.units);
    const std::string shown = WithoutBars(c.units);
    EXPECT_EQ(HtmlShown(c.line, c.utf8), shown);
    EXPECT_EQ(JsonText(c.line, c.utf8), WithReplacements(shown));
    if (!c.utf8) {
      const std::string decoded = DecodeToWorkingForm(c.line, TextEncoding::Cp932);
      EXPECT_EQ(WithoutBars(ViewerUnits(decoded, true)), shown);
      EXPECT_EQ(HtmlShown(decoded, true), shown);
    }
  }
}

TEST(TextUnits, TwinCodesAreMarked) {
  struct Case {
    std::string code;
    bool twin;
  };
  for (const Case& c : {Case{"\xed\x40", true}, Case{"\xfa\x5c", true}, Case{"\x87\x54", true},
                        Case{"\x81\xca", true}, Case{"\x82\xa0", false}, Case{"\xb1", false},
                        Case{"\xf0\x40", false}}) {
    const TextUnit unit = TextUnitAt(c.code, 0, TextForm::Cp932);
    EXPECT_FALSE(unit.invalid());
    EXPECT_EQ(unit.twin, c.twin) << std::hex << static_cast<std::uint32_t>(unit.code);
  }
}

TEST(TextUnits, PathsKeepTheirBytesThatLookLikeEscapes) {
  // Only the working form carries escapes: in any other UTF-8 text the same
  // three bytes are three bytes that are not valid.
  const std::string escape = Escape(0x85);
  EXPECT_EQ(TextUnitAt(escape, 0, TextForm::Working).length, kByteEscapeLength);
  const TextUnit unit = TextUnitAt(escape, 0, TextForm::Utf8);
  EXPECT_EQ(unit.length, 1u);
  EXPECT_EQ(unit.invalidBytes[0], 0xED);
}

}  // namespace

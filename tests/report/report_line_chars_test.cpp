#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "report/line_chars.h"

namespace {

// The rules of the two writers: HTML keeps twins and shows hidden characters
// by their codes, JSON the other way round.
constexpr PlainChars kHtmlRule{
    .ascii = PlainBytes("&<>\"", /*tab=*/true), .twins = true, .hidden = false};
constexpr PlainChars kJsonRule{
    .ascii = PlainBytes("\"\\", /*tab=*/false), .twins = false, .hidden = true};

// How a writer's plain runs cut a text: each run as it was written, in
// brackets, and each unit a run stopped at as {code}, or {\xHH} for each
// of its bytes when they are not valid.
std::string Runs(std::string_view text, TextForm form, const PlainChars& rule) {
  const LineCharReader reader(form);
  std::string trace;
  std::string out = "(before)";  // a run appends to what is there
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = out.size();
    const std::size_t end = reader.AppendPlainRun(out, text, pos, rule);
    EXPECT_LE(end, text.size());
    if (end != pos) {
      trace += "[" + out.substr(before) + "]";
      pos = end;
      continue;
    }
    EXPECT_EQ(out.size(), before) << "an empty run wrote something";
    const TextUnit unit = reader.At(text, pos);
    char code[16];
    if (unit.invalid()) {
      for (std::size_t i = 0; i < unit.invalidCount; ++i) {
        std::snprintf(code, sizeof code, "{\\x%02X}", unit.invalidBytes[i]);
        trace += code;
      }
    } else {
      std::snprintf(code, sizeof code, "{%X}", static_cast<unsigned>(unit.code));
      trace += code;
    }
    pos += unit.length;
  }
  EXPECT_TRUE(out.starts_with("(before)"));
  return trace;
}

std::string Repeat(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

struct RunCase {
  const char* name;
  std::string cp932;  // the text as CP932 bytes
  std::string html;   // the runs with the HTML rule
  std::string json;   // with the JSON rule, where it differs
};

// Runs that stop at every character (a line full of LFs), runs that end at
// the text's end, and runs longer than the room a run makes at a time.
const std::vector<RunCase> kRunCases = {
    {"nothing but line feeds", std::string(1000, '\n'), Repeat("{A}", 1000), ""},
    {"plain and escaped by turns", Repeat("a\"", 300), Repeat("[a]{22}", 300), ""},
    {"markup", "<b>&\t\\", "{3C}[b]{3E}{26}[\t\\]", "[<b>&]{9}{5C}"},
    {"plain to the end", "x\n" + std::string(5000, 'y'), "[x]{A}[" + std::string(5000, 'y') + "]",
     ""},
    {"long run of double-byte characters", Repeat("\x93\xfa\x96\x7b", 2000) + "\"",
     "[" + Repeat("日本", 2000) + "]{22}", ""},
    {"half-width katakana", "\xb6\xc5\n\xb6", "[ｶﾅ]{A}[ｶ]", ""},
    // One byte each, three in UTF-8: the most room a run can need.
    {"long run of half-width katakana", std::string(500, '\xb6'), "[" + Repeat("ｶ", 500) + "]", ""},
    {"lead byte cut short at the end", "ab\x82", "[ab]{\\x82}", ""},
    {"lead byte before a line feed", "a\x82\n", "[a]{\\x82}{A}", ""},
    {"code no character has", "a\x85\x40z", "[a]{\\x85}{\\x40}[z]", ""},
    // NEC and IBM codes of one character: JSON gives their bytes apart.
    {"twin codes", "a\xed\x40z", "[a纊z]", "[a]{7E8A}[z]"},
    {"controls and DEL", "\x01\x1f\x7f", "{1}{1F}{7F}", ""},
};

TEST(PlainRuns, StopAtEveryCharacterToEscapeWhereverItStands) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Runs(c.cp932, TextForm::Cp932, kHtmlRule), c.html);
    EXPECT_EQ(Runs(c.cp932, TextForm::Cp932, kJsonRule), c.json.empty() ? c.html : c.json);
    // The working form decoded from the text is cut the same way (it has
    // no twins: JSON's stop at them is CP932's own).
    const std::string working = DecodeToWorkingForm(c.cp932, TextEncoding::Cp932);
    EXPECT_EQ(Runs(working, TextForm::Working, kHtmlRule), c.html);
  }
}

// Wherever a double-byte character stands in a long run, also across the
// steps in which the run makes room, it is written whole.
TEST(PlainRuns, TakeDoubleByteCharactersWholeAnywhereInARun) {
  for (std::size_t before = 0; before < 1000; ++before) {
    const std::string text = std::string(before, 'a') + "\x82\xa0" + std::string(before % 7, 'b') + "\n";
    ASSERT_EQ(Runs(text, TextForm::Cp932, kHtmlRule),
              "[" + std::string(before, 'a') + "あ" + std::string(before % 7, 'b') + "]{A}")
        << before;
  }
}

TEST(PlainRuns, HiddenCharactersStopOnlyTheRunsThatShowThem) {
  const std::string text = "a\u202Eb\u200Dc\uFEFF";
  EXPECT_EQ(Runs(text, TextForm::Working, kHtmlRule), "[a]{202E}[b]{200D}[c]{FEFF}");
  EXPECT_EQ(Runs(text, TextForm::Working, kJsonRule), "[" + text + "]");
}

}  // namespace

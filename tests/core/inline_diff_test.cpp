#include "core/inline_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "core/inline_diff_chars.h"
#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/utf8_char.h"

namespace {

std::string Sjis(std::string_view utf8) { return cp932::FromUtf8(utf8); }

std::string Escape(unsigned char byte) {
  std::string text;
  AppendByteEscape(text, byte);
  return text;
}

// The text as UTF-8 with the ranges in brackets, and each byte that is not
// valid written as \xNN: what a display of the row would highlight.
std::string Marked(std::string_view text, const std::vector<ByteRange>& ranges, bool utf8) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (next < ranges.size() && ranges[next].begin == pos) out += '[';
    const LineUnit unit = LineUnitAt(text, pos, utf8);
    if (unit.invalid()) {
      for (int i = 0; i < unit.invalidCount; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", unit.invalidBytes[static_cast<std::size_t>(i)]);
        out += hex;
      }
    } else {
      AppendUtf8(out, unit.code);
    }
    pos += unit.length;
    if (next < ranges.size() && ranges[next].end == pos) {
      out += ']';
      ++next;
    }
  }
  return out;
}

struct DiffCase {
  const char* name;
  bool utf8;
  std::string a, b;  // the line texts, CP932 bytes unless utf8
  std::string markedA, markedB;
};

class InlineDiffTable : public ::testing::TestWithParam<DiffCase> {};

TEST_P(InlineDiffTable, HighlightsTheCharactersThatDiffer) {
  const DiffCase& c = GetParam();
  const InlineDiff diff = DiffLineChars(c.a, c.b, c.utf8);
  EXPECT_EQ(Marked(c.a, diff.a, c.utf8), c.markedA);
  EXPECT_EQ(Marked(c.b, diff.b, c.utf8), c.markedB);
  EXPECT_FALSE(diff.coarse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InlineDiffTable,
    ::testing::Values(
        DiffCase{"BothEmpty", true, "", "", "", ""},
        DiffCase{"OneEmpty", true, "", "abc", "", "[abc]"},
        DiffCase{"Equal", true, "abc", "abc", "abc", "abc"},
        DiffCase{"Insertion", true, "abd", "abcd", "abd", "ab[c]d"},
        DiffCase{"Deletion", true, "count = 10;", "count = 1;", "count = 1[0];", "count = 1;"},
        DiffCase{"Replacement", true, "東京都庁", "大阪府庁", "[東京都]庁", "[大阪府]庁"},
        DiffCase{"TwoChanges", true, "a1bc2d", "a9bc8d", "a[1]bc[2]d", "a[9]bc[8]d"},
        // One matching character between changes as long is taken into them.
        DiffCase{"ShortMatchJoinsTheChanges", true, "kitten", "sitting", "[k]itt[en]",
                 "[s]itt[ing]"},
        DiffCase{"WideCharactersInTheWorkingForm", true, "日本語テキスト", "日本語テクスト",
                 "日本語テ[キ]スト", "日本語テ[ク]スト"},
        // あ and い share their lead byte: a byte-wise diff would keep it.
        DiffCase{"Cp932CharactersAreWhole", false, Sjis("あいう"), Sjis("あいえ"), "あい[う]",
                 "あい[え]"},
        // ソ ends in the byte of "\": it is not that character.
        DiffCase{"Cp932TrailByteIsNotAscii", false, Sjis("ソ"), "x\\", "[ソ]", "[x\\]"},
        DiffCase{"HalfWidthKatakana", false, Sjis("ｶﾀｶﾅ"), Sjis("ｶﾀｶﾀ"), "ｶﾀｶ[ﾅ]", "ｶﾀｶ[ﾀ]"},
        // A combining mark belongs to the letter before it.
        DiffCase{"CombiningMarkChangesItsLetter", true, "cafe\u0301!", "cafe!", "caf[e\u0301]!",
                 "caf[e]!"},
        DiffCase{"CombiningMarksCompareWhole", true, "か\u3099き", "か\u3099く", "か\u3099[き]",
                 "か\u3099[く]"},
        // Characters that lines compare as equal are equal here too.
        DiffCase{"FoldedCharactersAreEqual", true, "10\u301C20円", "10\uFF5E20ドル",
                 "10\u301C20[円]", "10\uFF5E20[ドル]"},
        DiffCase{"InvalidCp932Byte", false, "ab\x83", "ab\x84", "ab[\\x83]", "ab[\\x84]"},
        // 85 40 is a code no character has: both bytes go together, and its
        // trail byte is not the "@" of the other text.
        DiffCase{"UnassignedCp932Code", false, "\x85\x40", "@", "[\\x85\\x40]", "[@]"},
        DiffCase{"EscapedBytes", true, "a" + Escape(0x83) + "c", "a" + Escape(0x84) + "c",
                 "a[\\x83]c", "a[\\x84]c"},
        DiffCase{"RawInvalidUtf8Bytes", true,
                 "a\x83"
                 "c",
                 "a\x83"
                 "d",
                 "a\\x83[c]", "a\\x83[d]"},
        // An escape and a stray byte stand for the same byte of the file.
        DiffCase{"EscapeEqualsTheRawByte", true, Escape(0xFF) + "x", "\xFFy", "\\xFF[x]",
                 "\\xFF[y]"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(InlineDiff, LongLinesWithASmallChangeAreComparedExactly) {
  const std::string same(20000, 'a');
  const InlineDiff diff = DiffLineChars(same + "x" + same, same + "yz" + same, true);
  EXPECT_FALSE(diff.coarse);
  EXPECT_EQ(diff.a, (std::vector<ByteRange>{{20000, 20001}}));
  EXPECT_EQ(diff.b, (std::vector<ByteRange>{{20000, 20002}}));
}

TEST(InlineDiff, TooLongAChangeCountsAsChangedWhole) {
  const std::string a = "<" + std::string(kInlineDiffMaxChars + 1, 'a') + ">";
  const std::string b = "<" + std::string(10, 'b') + ">";
  const InlineDiff diff = DiffLineChars(a, b, false);
  EXPECT_TRUE(diff.coarse);
  EXPECT_EQ(diff.a, (std::vector<ByteRange>{{1, a.size() - 1}}));
  EXPECT_EQ(diff.b, (std::vector<ByteRange>{{1, b.size() - 1}}));
}

// What the ranges promise, over random edits of texts mixing one-, two- and
// three-byte characters, combining marks and escapes: they are in order, not
// empty, not touching, on character bounds, and what they leave out is the
// same text on both sides.
TEST(InlineDiff, RangesKeepWhatBothTextsShare) {
  const std::vector<std::string> pieces = {"a",  "b", " ",       "\t",         "表",
                                           "示", "ｱ", "e\u0301", Escape(0x83), "\xF0\x9F\x98\x80"};
  std::mt19937 random(19);
  auto join = [](const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> partsA(random() % 40);
    for (std::string& part : partsA) part = pieces[random() % pieces.size()];
    std::vector<std::string> partsB = partsA;
    for (auto edits = random() % 6; edits > 0; --edits) {
      const auto at = partsB.begin() + static_cast<std::ptrdiff_t>(random() % (partsB.size() + 1));
      if (random() % 2 == 0 || at == partsB.end()) {
        partsB.insert(at, pieces[random() % pieces.size()]);
      } else {
        partsB.erase(at);
      }
    }
    const std::string a = join(partsA), b = join(partsB);
    const InlineDiff diff = DiffLineChars(a, b, true);
    auto kept = [](const std::string& text, const std::vector<ByteRange>& ranges) {
      std::string out;
      std::size_t from = 0;
      for (std::size_t r = 0; r < ranges.size(); ++r) {
        EXPECT_LT(ranges[r].begin, ranges[r].end);
        EXPECT_TRUE(r == 0 ? ranges[r].begin >= from : ranges[r].begin > from);  // apart
        EXPECT_LE(ranges[r].end, text.size());
        out += text.substr(from, ranges[r].begin - from);
        from = ranges[r].end;
      }
      return out + text.substr(from);
    };
    SCOPED_TRACE(a + " | " + b);
    EXPECT_EQ(kept(a, diff.a), kept(b, diff.b));
    for (const std::vector<ByteRange>* ranges : {&diff.a, &diff.b}) {
      const std::string& text = ranges == &diff.a ? a : b;
      std::vector<std::size_t> bounds;
      for (std::size_t pos = 0; pos < text.size(); pos = CharEnd(text, pos, true))
        bounds.push_back(pos);
      bounds.push_back(text.size());
      for (const ByteRange& range : *ranges) {
        EXPECT_TRUE(std::count(bounds.begin(), bounds.end(), range.begin) == 1);
        EXPECT_TRUE(std::count(bounds.begin(), bounds.end(), range.end) == 1);
      }
    }
  }
}

}  // namespace

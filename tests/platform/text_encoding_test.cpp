#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/byte_escape.h"
#include "platform/display_width.h"
#include "platform/text_encoding.h"
#include "platform/text_encoding_plausibility.h"

namespace {

struct DetectCase {
  const char* name;
  std::string bytes;
  TextEncoding expected;
};

// bytes after a long ASCII stretch: detection starts at the first byte above
// 0x7F, however late.
std::string AfterAscii(const std::string& bytes) {
  return std::string(70000, 'x') + "\r\n" + bytes;
}

// UTF-16 of a text, without a mark.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Small files of each encoding, with the traps of Japanese detection: text
// that CP932 and EUC-JP both decode (half-width katakana, short kana), NEC and
// IBM characters, a Japanese comment in an ASCII file, a first non-ASCII line
// far down, UTF-8 with a stray byte, UTF-16 without a mark.
const std::vector<DetectCase> kDetectCases = {
    {"CP932 half-width katakana only", "\xb6\xc0\xb6\xc5\xc3\xbd\r\n", TextEncoding::Cp932},
    {"CP932 half-width katakana and punctuation", "\xa2\xb1\xb2\xb3\xa3\xa4\xb4\xb5\r\n",
     TextEncoding::Cp932},
    {"CP932 NEC and IBM characters", "\x87@\x87\x8a\xfb\xfc\xfa\xb1\r\n", TextEncoding::Cp932},
    {"CP932 one hiragana", "\x82\xa0", TextEncoding::Cp932},
    {"CP932 C file with one Japanese comment",
     "int main(void) {\r\n  return 0; /* \x8fI\x97\xb9 */\r\n}\r\n", TextEncoding::Cp932},
    {"CP932 sentence",
     "\x93\xfa\x96{\x8c\xea\x82\xcc\x95\xb6\x8f\xcd\x82\xc5\x82\xb7\x81"
     "B\r\n",
     TextEncoding::Cp932},
    {"ASCII", "int x = 1;\r\n", TextEncoding::Cp932},
    {"empty", "", TextEncoding::Cp932},
    {"EUC-JP sentence",
     "\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8\xa4\xc7\xa4\xb9\xa1\xa3\n",
     TextEncoding::EucJp},
    {"EUC-JP three katakana", "\xa5\xc6\xa5\xb9\xa5\xc8", TextEncoding::EucJp},
    {"EUC-JP C file with one Japanese comment", "int x; /* \xc5\xec\xb5\xfe */\n",
     TextEncoding::EucJp},
    {"EUC-JP kanji only", "\xc5\xec\xb5\xfe\xc5\xd4\xc4\xa3", TextEncoding::EucJp},
    {"EUC-JP hiragana", "\xa4\xb3\xa4\xf3\xa4\xcb\xa4\xc1\xa4\xcf\n", TextEncoding::EucJp},
    {"EUC-JP half-width katakana", "\x8e\xb6\x8e\xc0 x\n", TextEncoding::EucJp},
    {"UTF-8 Japanese", "\xe6\x97\xa5\xe6\x9c\xac\n", TextEncoding::Utf8},
    {"UTF-8 Korean", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\n", TextEncoding::Utf8},
    {"UTF-8 with a mark, ASCII after it",
     "\xef\xbb\xbf"
     "abc",
     TextEncoding::Utf8},
    {"UTF-8 lone mark", "\xef\xbb\xbf", TextEncoding::Utf8},
    {"UTF-16LE with a mark",
     std::string("\xff\xfe"
                 "a\0\r\0",
                 6),
     TextEncoding::Utf16Le},
    {"UTF-16BE with a mark", std::string("\xfe\xff\0a\0\r", 6), TextEncoding::Utf16Be},
    {"ISO-2022-JP", "\x1b$B$3$s$K$A$O\x1b(B\r\n", TextEncoding::Iso2022Jp},
    {"escape with a byte above 0x7F", "\x1b$B$3\x1b(B\x82\xa0", TextEncoding::Cp932},
    // UTF-8 lines and CP932 lines in one file: nothing decodes the whole, so
    // the file is read as CP932 with its bytes as they are.
    {"mixed UTF-8 and CP932", "\xe6\x97\xa5\n\x82\xa0\n", TextEncoding::Cp932},
    // A few invalid bytes keep UTF-8 UTF-8: at the start, the middle and the
    // end of a line, and after a long ASCII stretch.
    {"UTF-8 with a stray byte at the end of a line",
     "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\nabc\xff\r\n", TextEncoding::Utf8},
    {"UTF-8 with a stray byte at the start of a line",
     "\xff\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\n", TextEncoding::Utf8},
    {"UTF-8 with a cut character in the middle", "\xe6\x97\xa5\xe6\x9c x\xe8\xaa\x9e\r\n",
     TextEncoding::Utf8},
    {"UTF-8 with a stray byte after a long ASCII stretch",
     AfterAscii("\xe6\x97\xa5\xe6\x9c\xac\xff\r\n"), TextEncoding::Utf8},
    {"UTF-8 first Japanese line after 64 KiB of ASCII",
     AfterAscii("// \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\n"), TextEncoding::Utf8},
    {"EUC-JP first Japanese line after 64 KiB of ASCII",
     AfterAscii("\xa4\xb3\xa4\xf3\xa4\xcb\xa4\xc1\xa4\xcf\n"), TextEncoding::EucJp},
    {"CP932 first Japanese line after 64 KiB of ASCII", AfterAscii("\x82\xa0\x82\xa2\r\n"),
     TextEncoding::Cp932},
    {"invalid bytes as many as valid ones are not UTF-8", "\xe6\x97\xa5\xff\xfe\xfd\r\n",
     TextEncoding::Cp932},
    // UTF-16 without a mark, by its NUL bytes.
    {"UTF-16LE without a mark", Utf16(u"\u65e5\u672c\u8a9e\r\nabc\r\n", false),
     TextEncoding::Utf16Le},
    {"UTF-16BE without a mark", Utf16(u"\u65e5\u672c\u8a9e\r\nabc\r\n", true),
     TextEncoding::Utf16Be},
    {"UTF-16LE ASCII without a mark", Utf16(u"ab\r\n", false), TextEncoding::Utf16Le},
    {"NUL bytes at both offsets are no UTF-16", std::string("a\0\0b\0\0c\0\0\r\n", 11),
     TextEncoding::Cp932},
    {"one NUL byte is no UTF-16", std::string("abc\0\r\n", 6), TextEncoding::Cp932},
    // ISO-2022-JP with a stray byte above 0x7F that nothing else reads.
    {"ISO-2022-JP with a stray 8-bit byte", "\x1b$B$3$s\x1b(B\r\n\xff\r\n",
     TextEncoding::Iso2022Jp},
};

class Detection : public testing::TestWithParam<DetectCase> {};

TEST_P(Detection, FindsTheEncoding) {
  EXPECT_EQ(DetectEncoding(GetParam().bytes), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Detection, testing::ValuesIn(kDetectCases),
                         [](const testing::TestParamInfo<DetectCase>& param) {
                           std::string name;
                           for (char c : std::string(param.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Bytes after the sample (which begins at the first byte above 0x7F) do not
// count, and a character the sample's end cuts does not count against it.
TEST(Detection, DecidesOnTheSampleAlone) {
  std::string bytes = std::string(100, 'a') + "\xe6\x97\xa5";
  bytes += std::string(kDetectionSampleBytes - 5, 'a');
  bytes += "\xe6\x97\xa5";
  bytes += "\x82\xa0\x82\xa0\x82\xa0";
  EXPECT_EQ(DetectEncoding(bytes), TextEncoding::Utf8);
}

// Text that CP932 and EUC-JP both read without an invalid byte: kanji words
// of EUC-JP read as half-width katakana in CP932, real half-width katakana
// read as rare kanji in EUC-JP.
TEST(Detection, TellsEucJpKanjiFromCp932Katakana) {
  const struct {
    const char* text;
    std::string bytes;
    TextEncoding expected;
  } cases[] = {
      {"山田", "\xbb\xb3\xc5\xc4", TextEncoding::EucJp},
      {"会社", "\xb2\xf1\xbc\xd2", TextEncoding::EucJp},
      {"資料", "\xbb\xf1\xce\xc1", TextEncoding::EucJp},
      {"新宿", "\xbf\xb7\xbd\xc9", TextEncoding::EucJp},
      {"会議室", "\xb2\xf1\xb5\xc4\xbc\xbc", TextEncoding::EucJp},
      {"名古屋", "\xcc\xbe\xb8\xc5\xb2\xb0", TextEncoding::EucJp},
      {"北海道", "\xcb\xcc\xb3\xa4\xc6\xbb", TextEncoding::EucJp},
      {"株式会社", "\xb3\xf4\xbc\xb0\xb2\xf1\xbc\xd2", TextEncoding::EucJp},
      {"神奈川県", "\xbf\xc0\xc6\xe0\xc0\xee\xb8\xa9", TextEncoding::EucJp},
      {"会議室資料", "\xb2\xf1\xb5\xc4\xbc\xbc\xbb\xf1\xce\xc1", TextEncoding::EucJp},
      {"会議室予約表", "\xb2\xf1\xb5\xc4\xbc\xbc\xcd\xbd\xcc\xf3\xc9\xbd", TextEncoding::EucJp},
      {"北海道札幌市", "\xcb\xcc\xb3\xa4\xc6\xbb\xbb\xa5\xcb\xda\xbb\xd4", TextEncoding::EucJp},
      {"株式会社会議室", "\xb3\xf4\xbc\xb0\xb2\xf1\xbc\xd2\xb2\xf1\xb5\xc4\xbc\xbc",
       TextEncoding::EucJp},
      {"ｶﾀｶﾅﾃｽ", "\xb6\xc0\xb6\xc5\xc3\xbd", TextEncoding::Cp932},
      {"ｶﾌﾞｼｷｶﾞｲｼｬ", "\xb6\xcc\xde\xbc\xb7\xb6\xde\xb2\xbc\xac", TextEncoding::Cp932},
      {"ｶﾌﾞｼｷｶﾞｲｼｬ ﾔﾏﾀﾞ", "\xb6\xcc\xde\xbc\xb7\xb6\xde\xb2\xbc\xac\x20\xd4\xcf\xc0\xde",
       TextEncoding::Cp932},
      {"ﾔﾏﾀﾞ ﾀﾛｳﾀ", "\xd4\xcf\xc0\xde\x20\xc0\xdb\xb3\xc0", TextEncoding::Cp932},
      {"ｽｽﾞｷ ｲﾁﾛｰ", "\xbd\xbd\xde\xb7\x20\xb2\xc1\xdb\xb0", TextEncoding::Cp932},
      {"ﾃﾞｰﾀ ﾌｧｲﾙ", "\xc3\xde\xb0\xc0\x20\xcc\xa7\xb2\xd9", TextEncoding::Cp932},
  };
  for (const auto& c : cases) {
    const std::string line = c.bytes + "\r\n";
    EXPECT_EQ(DetectEncoding(line), c.expected) << c.text << ": EUC-JP " << EucJpReadingPoints(line)
                                                << ", CP932 " << Cp932ReadingPoints(line);
  }
}

TEST(Detection, ForcedEncodingWins) {
  using enum InputEncodingChoice;
  EXPECT_EQ(ForcedEncoding(Cp932, "\xe6\x97\xa5"), TextEncoding::Cp932);
  EXPECT_EQ(ForcedEncoding(EucJp, "abc"), TextEncoding::EucJp);
  EXPECT_EQ(ForcedEncoding(Utf16ByMark, "a\0"), TextEncoding::Utf16Le);
  EXPECT_EQ(ForcedEncoding(Utf16ByMark, "\xfe\xff"), TextEncoding::Utf16Be);
  EXPECT_EQ(ForcedEncoding(Utf16Be, "a\0"), TextEncoding::Utf16Be);
  EXPECT_EQ(ForcedEncoding(Utf16Be, "\xff\xfe"), TextEncoding::Utf16Be);
  EXPECT_EQ(ForcedEncoding(Detect, "\xe6\x97\xa5"), std::nullopt);
  EXPECT_EQ(DetectEncoding("\xe6\x97\xa5"), TextEncoding::Utf8);
}

struct DecodeCase {
  const char* name;
  TextEncoding encoding;
  std::string bytes;
  std::string utf8;
};

// Bytes that are not valid in the encoding stay as themselves.
const std::vector<DecodeCase> kDecodeCases = {
    {"CP932", TextEncoding::Cp932, "\x82\xa0", "\xe3\x81\x82"},
    {"CP932 stray lead byte before CR", TextEncoding::Cp932, "a\x82\r", "a\x82\r"},
    {"CP932 undefined byte", TextEncoding::Cp932,
     "\xfd"
     "a",
     "\xfd"
     "a"},
    {"EUC-JP", TextEncoding::EucJp, "\xa4\xa2", "\xe3\x81\x82"},
    {"EUC-JP cut at the end", TextEncoding::EucJp, "a\xa4", "a\xa4"},
    {"ISO-2022-JP", TextEncoding::Iso2022Jp, "\x1b$B$\"\x1b(Bx", "\xe3\x81\x82x"},
    {"ISO-2022-JP byte above 0x7F", TextEncoding::Iso2022Jp,
     "a\xa4"
     "b",
     "a\xa4"
     "b"},
    {"UTF-16LE", TextEncoding::Utf16Le, std::string("B0a\0", 4),
     "\xe3\x81\x82"
     "a"},
    {"UTF-16LE odd byte count", TextEncoding::Utf16Le, std::string("a\0b", 3), "ab"},
    {"UTF-16LE lone surrogate", TextEncoding::Utf16Le,
     std::string("\x00\xd8"
                 "a\0",
                 4),
     std::string("\x00\xd8"
                 "a",
                 3)},
    {"UTF-16BE", TextEncoding::Utf16Be, std::string("0B\0a", 4),
     "\xe3\x81\x82"
     "a"},
    {"UTF-8 invalid bytes", TextEncoding::Utf8, "a\xff\xe3\x81", "a\xff\xe3\x81"},
};

TEST(Decoding, KeepsInvalidBytes) {
  for (const auto& c : kDecodeCases) EXPECT_EQ(DecodeToUtf8(c.bytes, c.encoding), c.utf8) << c.name;
}

// The whole-text check reads a text in four parts at once: it agrees with a
// walk over the characters wherever a part boundary falls, in every text of
// up to eight bytes from an alphabet of leads, continuation bytes and ASCII
// (the lengths that put boundaries inside characters), and in long ones.
TEST(Decoding, ValidUtf8LengthAgreesWithACharacterWalk) {
  const auto walk = [](std::string_view bytes) {
    std::size_t pos = 0;
    for (char32_t c = 0; pos < bytes.size();) {
      const std::size_t len = Utf8SequenceAt(bytes, pos, c);
      if (len == 0) break;
      pos += len;
    }
    return pos;
  };
  const std::string alphabet = "a\x80\xA0\xBF\xC3\xE0\xE3\xED\xF0\xF4\xFF";
  std::vector<std::string> texts = {""};
  for (std::size_t begin = 0; texts.back().size() < 5;) {
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i)
      for (const char c : alphabet) texts.push_back(texts[i] + c);
    begin = end;
  }
  const std::string kanji = "\xE6\x97\xA5";
  for (std::string& text : texts) {
    ASSERT_EQ(ValidUtf8Length(text), walk(text)) << testing::PrintToString(text);
    // The same bytes after a long valid text, so that they fall in the last part.
    std::string longer;
    for (int i = 0; i < 7; ++i) longer += kanji + "ab";
    longer += text;
    ASSERT_EQ(ValidUtf8Length(longer), walk(longer)) << testing::PrintToString(text);
  }
  // An error in each of the four parts of a long text.
  std::string text;
  for (int i = 0; i < 400; ++i) text += kanji + "x";
  for (std::size_t at : {5u, 401u, 799u, 1203u, 1599u}) {
    std::string bad = text;
    bad[at] = '\xFF';
    EXPECT_EQ(ValidUtf8Length(bad), walk(bad)) << at;
  }
  EXPECT_EQ(ValidUtf8Length(text), text.size());
}

TEST(Decoding, ByteOrderMarkLength) {
  EXPECT_EQ(ByteOrderMarkLength("\xef\xbb\xbf"
                                "a",
                                TextEncoding::Utf8),
            3u);
  EXPECT_EQ(ByteOrderMarkLength("\xff\xfe", TextEncoding::Utf16Le), 2u);
  EXPECT_EQ(ByteOrderMarkLength("\xff\xfe", TextEncoding::Utf16Be), 0u);
  EXPECT_EQ(ByteOrderMarkLength("\xef\xbb\xbf", TextEncoding::Cp932), 0u);
}

TEST(Utf8ToCp932, MissingCharactersBecomeQuestionMarksInvalidBytesStay) {
  EXPECT_EQ(Utf8ToCp932("\xe3\x81\x82"
                        "a"),
            "\x82\xa0"
            "a");
  EXPECT_EQ(Utf8ToCp932("\xed\x95\x9c"), "?");  // Hangul
  EXPECT_EQ(Utf8ToCp932("\xf0\x9f\x98\x80"
                        "b"),
            "?b");                                 // emoji
  EXPECT_EQ(Utf8ToCp932("\x82\xa0"), "\x82\xa0");  // CP932 bytes kept in UTF-8
  // The escape of an invalid byte becomes that byte, never "?".
  EXPECT_EQ(Utf8ToCp932("\xED\xB3\xAB\xED\xB2\x80\xE3\x81\x82"), "\xeb\x80\x82\xa0");
  EXPECT_EQ(Utf8ToCp932("\xe3\x80\x9c"), "\x81\x60");  // WAVE DASH
}

TEST(Folding, EquivalentCharactersFoldToTheCp932CodePoint) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"\xe3\x80\x9c", "\xef\xbd\x9e"},  // WAVE DASH, FULLWIDTH TILDE
      {"\xe2\x80\x96", "\xe2\x88\xa5"},  // DOUBLE VERTICAL LINE, PARALLEL TO
      {"\xe2\x88\x92", "\xef\xbc\x8d"},  // MINUS SIGN, FULLWIDTH HYPHEN-MINUS
      {"\xe2\x80\x94", "\xe2\x80\x95"},  // EM DASH, HORIZONTAL BAR
      {"\xc2\xa2", "\xef\xbf\xa0"},      // cent
      {"\xc2\xa3", "\xef\xbf\xa1"},      // pound
      {"\xc2\xac", "\xef\xbf\xa2"},      // not
  };
  for (const auto& [jis, cp932] : pairs) {
    EXPECT_TRUE(HasFoldable("x" + jis + "y")) << jis;
    EXPECT_EQ(FoldEquivalents("x" + jis + "y"), "x" + cp932 + "y") << jis;
    EXPECT_FALSE(HasFoldable(cp932)) << cp932;
  }
  // Kana share the lead byte E3 with WAVE DASH; a cut sequence folds nothing.
  EXPECT_FALSE(HasFoldable("\xe3\x81\x82\xe3\x80\x80\xe3\x80"));
  EXPECT_FALSE(HasFoldable("\xc2"));
}

TEST(DisplayWidth, CountsColumnsAsAMonospacedEditor) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"abc", 3},
      {"\xe6\x97\xa5\xe6\x9c\xac", 4},  // wide kanji
      {"\xef\xbd\xb6", 1},              // half-width katakana
      {"\xed\x95\x9c", 2},              // Hangul syllable
      {"\xf0\x9f\x98\x80", 2},          // emoji
      {"e\xcc\x81", 1},                 // e with a combining acute accent
      {"\xef\xbc\xa1", 2},              // fullwidth A
      {"\xe2\x91\xa0", 1},              // circled one: ambiguous, one column
      {"\xff\x82", 2},                  // invalid bytes: one column each
      // Three-byte leads that begin no character: every byte is one column.
      {"\xe0\x80\xaf", 3},  // overlong
      {"\xed\xa0\x80", 3},  // a surrogate
      {"\xe6\x97", 2},      // cut short
      {"\xe6\x97"
       "a",
       3},                  // not followed by continuation bytes
      {"\xe3\x80\x80", 2},  // ideographic space
      {"\xED\xB3\xBF"
       "a",
       2},  // the escape of an invalid byte
  };
  for (const auto& [text, columns] : cases) EXPECT_EQ(TextColumns(text), columns) << text;
}

// The longest start that fits: ASCII runs longer than a word, cut inside them
// or by a wide character that would straddle the edge.
TEST(DisplayWidth, FitsTheLongestStartIntoTheColumns) {
  const std::string kanji = "\xe6\x97\xa5";  // two columns
  const struct {
    std::string text;
    std::size_t width, bytes, columns;
  } cases[] = {
      {std::string(20, 'a'), 10, 10, 10},
      {std::string(20, 'a'), 20, 20, 20},
      {std::string(20, 'a'), 30, 20, 20},
      {std::string(9, 'a') + kanji + "b", 10, 9, 9},  // the kanji straddles the edge
      {std::string(9, 'a') + kanji + "b", 11, 12, 11},
      {std::string(16, 'a') + kanji, 17, 16, 16},
      {kanji + std::string(16, 'a'), 12, 13, 12},
      {std::string(9, 'a') + "\xED\xB3\xBF"
                             "b",
       10, 12, 10},  // an escape is one column
      {"", 5, 0, 0},
  };
  for (const auto& c : cases) {
    std::size_t used = 99;
    EXPECT_EQ(FitColumns(c.text, c.width, used), c.bytes) << c.text << " in " << c.width;
    EXPECT_EQ(used, c.columns) << c.text << " in " << c.width;
  }
}

}  // namespace

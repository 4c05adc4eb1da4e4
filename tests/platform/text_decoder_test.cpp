/*
 * Checks TextDecoder, which turns ISO-2022-JP, EUC-JP, UTF-16 and CP932 bytes into the working
 * form. That form is UTF-8 in which each byte that does not decode is carried as the escape
 * AppendByteEscape writes. The Decode helper feeds a case's bytes in pieces of a given size.
 * Before each call it grows the output by MaxOutput, then trims it to the end pointer the decoder
 * returns, and finally lets Finish flush what is held. Every case is checked in one piece and in
 * pieces of 1, 2, 3 and 7 bytes, so state kept between calls must give the same text as a single
 * call.
 */
#include "platform/text_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/byte_escape.h"

namespace {

// The escapes of invalid bytes, as the working form carries them.
std::string Escaped(std::initializer_list<unsigned char> bytes) {
  std::string text;
  // Each byte gets its own escape, so a pair the decoder cannot map shows as two escapes, as in
  // the ISO and EUC cases.
  for (unsigned char b : bytes) AppendByteEscape(text, b);
  return text;
}

struct DecodeCase {
  const char* name;
  TextEncoding encoding;
  std::string bytes;
  std::string text;  // the working form
};

// Feeds c.bytes to a fresh decoder, piece bytes at a time, and returns all the text, Finish's
// output included. For 11 bytes in pieces of 7, Decode sees 7 bytes and then 4.
std::string Decode(const DecodeCase& c, std::size_t piece) {
  TextDecoder decoder(c.encoding);
  std::string out;
  // The pos == 0 test makes an empty input still go through one Decode call with an empty piece
  // before Finish.
  for (std::size_t pos = 0; pos < c.bytes.size() || pos == 0; pos += piece) {
    const std::string_view part = std::string_view(c.bytes).substr(pos, piece);
    const std::size_t at = out.size();
    // Room for the piece's worst case is added first. The pointer into out is taken only after
    // that resize, so it never points into storage the resize has released.
    out.resize(at + TextDecoder::MaxOutput(part.size()));
    // Decode returns the end of what it wrote, so the second resize trims away the unused room.
    out.resize(static_cast<std::size_t>(decoder.Decode(part, out.data() + at) - out.data()));
    if (c.bytes.empty()) break;
  }
  const std::size_t at = out.size();
  // Finish gets the room MaxOutput(0) gives. In a case such as "ab\x1b$", this is where the
  // escapes of the bytes still held are written.
  out.resize(at + TextDecoder::MaxOutput(0));
  out.resize(static_cast<std::size_t>(decoder.Finish(out.data() + at) - out.data()));
  return out;
}

const std::string kAiu = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86";  // あいう

// clang-format off
const std::vector<DecodeCase> kCases = {
    // ISO-2022-JP, with the characters Windows writes inside ESC $ B.
    {"ISO NEC row 13 keeps the line in step", TextEncoding::Iso2022Jp,
     "\x1b$B-!$\"$$$&\x1b(B", "\xE2\x91\xA0" + kAiu},
    {"ISO NEC row 13 company mark", TextEncoding::Iso2022Jp, "\x1b$B-j\x1b(B", "\xE3\x88\xB1"},
    {"ISO NEC-selected IBM row 89", TextEncoding::Iso2022Jp, "\x1b$By!\x1b(B", "\xE7\xBA\x8A"},
    {"ISO pair it cannot map is two bytes, still in step", TextEncoding::Iso2022Jp,
     "\x1b$B\"/$\"\x1b(B", Escaped({'"', '/'}) + "\xE3\x81\x82"},
    {"ISO kanji mode left open ends at CR LF", TextEncoding::Iso2022Jp, "\x1b$B$\"\r\nabc",
     "\xE3\x81\x82\r\nabc"},
    {"ISO kanji mode left open ends at LF", TextEncoding::Iso2022Jp, "\x1b$B$\"\nabc",
     "\xE3\x81\x82\nabc"},
    {"ISO pair cut by a line end", TextEncoding::Iso2022Jp, "\x1b$B$\r$\"",
     Escaped({'$'}) + "\r$\""},
    {"ISO half-width katakana by ESC ( I", TextEncoding::Iso2022Jp, "\x1b(I1_\x1b(Ba",
     "\xEF\xBD\xB1\xEF\xBE\x9F" "a"},
    {"ISO half-width katakana by SO and SI", TextEncoding::Iso2022Jp, "a\x0e" "1\x0f" "b",
     "a\xEF\xBD\xB1" "b"},
    {"ISO half-width katakana out of range", TextEncoding::Iso2022Jp, "\x1b(I`\x1b(B",
     Escaped({'`'})},
    {"ISO JIS-Roman", TextEncoding::Iso2022Jp, "\x1b(J\\~\x1b(B\\", "\xC2\xA5\xE2\x80\xBE\\"},
    {"ISO JIS X 0212", TextEncoding::Iso2022Jp, "\x1b$(D0!\x1b(B", "\xE4\xB8\x82"},
    {"ISO revision announcer", TextEncoding::Iso2022Jp, "\x1b&@\x1b$B$\"\x1b(B", "\xE3\x81\x82"},
    {"ISO plane 2 is kept as bytes", TextEncoding::Iso2022Jp, "\x1b$(P!!\x1b(B",
     Escaped({'!', '!'})},
    {"ISO unknown escape", TextEncoding::Iso2022Jp, "\x1b$Zab", Escaped({0x1b}) + "$Zab"},
    {"ISO escape cut at the end", TextEncoding::Iso2022Jp, "ab\x1b$",
     "ab" + Escaped({0x1b, '$'})},
    {"ISO pair cut at the end", TextEncoding::Iso2022Jp, "\x1b$B$", Escaped({'$'})},
    {"ISO byte above 0x7F", TextEncoding::Iso2022Jp, "a\xa4" "b", "a" + Escaped({0xa4}) + "b"},
    {"ISO controls inside kanji mode", TextEncoding::Iso2022Jp, "\x1b$B$\"\t$\"", 
     "\xE3\x81\x82\t\xE3\x81\x82"},
    // EUC-JP.
    {"EUC kanji", TextEncoding::EucJp, "\xbb\xb3\xc5\xc4", "\xE5\xB1\xB1\xE7\x94\xB0"},
    {"EUC NEC row 13", TextEncoding::EucJp, "\xad\xa1", "\xE2\x91\xA0"},
    {"EUC half-width katakana", TextEncoding::EucJp, "\x8e\xb1", "\xEF\xBD\xB1"},
    {"EUC 0x8E before a byte past the katakana", TextEncoding::EucJp, "\x8e\xe0",
     Escaped({0x8e, 0xe0})},
    {"EUC JIS X 0212", TextEncoding::EucJp, "\x8f\xb0\xa1", "\xE4\xB8\x82"},
    {"EUC IBM extension in JIS X 0212", TextEncoding::EucJp, "\x8f\xf3\xf3", "\xE2\x85\xB0"},
    {"EUC user-defined rows", TextEncoding::EucJp, "\xf5\xa1\xf9\xa1\x8f\xf5\xa1",
     "\xEE\x80\x80\xEE\x85\xB8\xEE\x8E\xAC"},
    {"EUC cell that holds nothing is two bytes", TextEncoding::EucJp, "\xa2\xaf\xa4\xa2",
     Escaped({0xa2, 0xaf}) + "\xE3\x81\x82"},
    {"EUC lead before ASCII", TextEncoding::EucJp, "\xa4" "a", Escaped({0xa4}) + "a"},
    {"EUC stray bytes", TextEncoding::EucJp, "\x80\xa0\xff", Escaped({0x80, 0xa0, 0xff})},
    {"EUC cut at the end", TextEncoding::EucJp, "a\xa4", "a" + Escaped({0xa4})},
    {"EUC three-byte code cut at the end", TextEncoding::EucJp, "\x8f\xb0",
     Escaped({0x8f, 0xb0})},
    {"EUC 0x8F before ASCII", TextEncoding::EucJp, "\x8f\xb0" "a", Escaped({0x8f, 0xb0}) + "a"},
    // UTF-16: surrogates that hold the bytes of a line end, a blank or a tab
    // stay invalid bytes.
    {"UTF-16LE", TextEncoding::Utf16Le, std::string("B0a\0", 4), "\xE3\x81\x82" "a"},
    {"UTF-16BE", TextEncoding::Utf16Be, std::string("0B\0a", 4), "\xE3\x81\x82" "a"},
    {"UTF-16LE surrogate pair", TextEncoding::Utf16Le, std::string("=\xd8\x00\xde", 4), "\xF0\x9F\x98\x80"},
    {"UTF-16BE surrogate pair", TextEncoding::Utf16Be, std::string("\xd8=\xde\x00", 4), "\xF0\x9F\x98\x80"},
    {"UTF-16LE lone low surrogate holding CR", TextEncoding::Utf16Le,
     std::string("a\0\x0d\xdc" "b\0", 6), "a" + Escaped({0x0d, 0xdc}) + "b"},
    {"UTF-16BE lone low surrogate holding LF", TextEncoding::Utf16Be, "\xdc\x0a",
     Escaped({0xdc, 0x0a})},
    {"UTF-16LE two lone low surrogates", TextEncoding::Utf16Le, "\x41\xdc\x80\xdc",
     Escaped({0x41, 0xdc, 0x80, 0xdc})},
    {"UTF-16LE high surrogate holding a blank before a tab", TextEncoding::Utf16Le,
     std::string("\x20\xd8\x09\0", 4), Escaped({0x20, 0xd8}) + "\t"},
    {"UTF-16LE high surrogate at the end", TextEncoding::Utf16Le, "\x3d\xd8",
     Escaped({0x3d, 0xd8})},
    {"UTF-16LE odd last byte", TextEncoding::Utf16Le, std::string("a\0b", 3),
     "a" + Escaped({'b'})},
    // CP932.
    {"CP932 hiragana", TextEncoding::Cp932, "\x82\xa0", "\xE3\x81\x82"},
    {"CP932 pair that holds nothing is two bytes", TextEncoding::Cp932, "\xeb\x80\x80",
     Escaped({0xeb, 0x80, 0x80})},
    {"CP932 lead before CR", TextEncoding::Cp932, "a\x82\r", "a" + Escaped({0x82}) + "\r"},
    {"CP932 undefined single bytes", TextEncoding::Cp932, "\x80\xa0\xfd\xfe\xff",
     Escaped({0x80, 0xa0, 0xfd, 0xfe, 0xff})},
    {"CP932 half-width katakana", TextEncoding::Cp932, "\xb1", "\xEF\xBD\xB1"},
    {"CP932 user-defined", TextEncoding::Cp932, "\xf0\x40", "\xEE\x80\x80"},
    {"empty", TextEncoding::EucJp, "", ""},
};
// clang-format on

class Decoders : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decoders, GiveTheWorkingForm) {
  // A piece one byte longer than the input covers it in a single Decode call, and an empty input
  // still gets its one call.
  EXPECT_EQ(Decode(GetParam(), GetParam().bytes.size() + 1), GetParam().text);
}

// Fed in pieces, a decoder finishes at the next piece whatever a piece's end
// cut: a character, a surrogate pair, an escape sequence.
TEST_P(Decoders, GiveTheSameInPieces) {
  // Piece sizes 1, 2, 3 and 7 put cuts at different offsets inside pairs, three-byte EUC codes,
  // surrogate pairs and three-byte escape sequences.
  for (const std::size_t piece : std::array<std::size_t, 4>{1, 2, 3, 7})
    EXPECT_EQ(Decode(GetParam(), piece), GetParam().text) << "pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(Cases, Decoders, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecodeCase>& param) {
                           // Test names may hold only letters, digits and underscores, so every
                           // other character of the case name becomes '_'. For example, "ISO pair
                           // cut at the end" gives ISO_pair_cut_at_the_end.
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// An EUC-JP lead byte at the end of a piece is held, not escaped. The first call writes only "a"
// and Holding is true. The next piece's trail byte completes あ, after which Holding is false and
// InvalidBytes stays 0.
TEST(Decoders, HoldACutCharacterUntilTheNextPiece) {
  TextDecoder decoder(TextEncoding::EucJp);
  char out[64];
  char* end = decoder.Decode("a\xa4", out);
  EXPECT_EQ(std::string(out, end), "a");
  EXPECT_TRUE(decoder.Holding());
  end = decoder.Decode("\xa2", out);
  EXPECT_EQ(std::string(out, end), "\xE3\x81\x82");
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.InvalidBytes(), 0u);
}

// ISO-2022-JP carries its set from piece to piece.
TEST(Decoders, CarryTheSetAcrossPieces) {
  // The escape that selects the kanji set arrives in a piece of its own. The two pairs in the
  // later pieces must still decode as あい, and after ESC ( B the plain bytes ab come through
  // unchanged.
  TextDecoder decoder(TextEncoding::Iso2022Jp);
  std::string text;
  for (std::string_view piece : {"\x1b$B", "$\"", "$$", "\x1b(B", "ab"}) {
    char out[64];
    // Each piece decodes into a fresh stack buffer, so the set must be carried by the decoder from
    // one call to the next.
    text.append(out, decoder.Decode(piece, out));
  }
  EXPECT_EQ(text,
            "\xE3\x81\x82\xE3\x81\x84"
            "ab");
}

}  // namespace

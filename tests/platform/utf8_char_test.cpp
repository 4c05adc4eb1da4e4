// The one UTF-8 decoding step against the definition of UTF-8, and every
// walk built on it (the decoder, the validators, the conversion to CP932,
// the display widths) over one table of well-formed and malformed texts.
#include "platform/utf8_char.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/display_width.h"
#include "platform/text_decoder.h"
#include "platform/text_encoding.h"

namespace {

// The escapes of invalid bytes, as the working form carries them.
std::string Escaped(std::initializer_list<unsigned char> bytes) {
  std::string text;
  for (unsigned char b : bytes) AppendByteEscape(text, b);
  return text;
}

// The working form of UTF-8 bytes fed to the decoder in pieces of `piece`.
std::string DecodeInPieces(std::string_view bytes, std::size_t piece) {
  TextDecoder decoder(TextEncoding::Utf8);
  std::string out;
  for (std::size_t pos = 0; pos < bytes.size(); pos += piece) {
    const std::string_view part = bytes.substr(pos, piece);
    const std::size_t at = out.size();
    out.resize(at + TextDecoder::MaxOutput(part.size()));
    out.resize(static_cast<std::size_t>(decoder.Decode(part, out.data() + at) - out.data()));
  }
  const std::size_t at = out.size();
  out.resize(at + TextDecoder::MaxOutput(0));
  out.resize(static_cast<std::size_t>(decoder.Finish(out.data() + at) - out.data()));
  return out;
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::string working;       // the decoder's working form: invalid bytes escaped, never replaced
  std::size_t validLength;   // the valid start (ValidUtf8Length)
  bool validSample;          // valid as a sample the end may cut (IsValidUtf8)
  std::optional<std::string> cp932;  // cp932::FromUtf8: one "?" per malformed stretch
};

// clang-format off
const std::vector<Utf8Case> kUtf8Cases = {
    {"ASCII", "abc", "abc", 3, true, "abc"},
    {"kana and kanji", "\xe3\x81\x82\xe6\x97\xa5", "\xe3\x81\x82\xe6\x97\xa5", 6, true,
     "\x82\xa0\x93\xfa"},
    {"four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", 4, true, "?"},
    {"the first and last code point of each length and around the surrogates",
     "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
     "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
     24, true, std::nullopt},
    {"stray byte", "a\xff" "b", "a" + Escaped({0xff}) + "b", 1, false, "a?b"},
    {"a Latin-1 byte", "caf\xe9.txt", "caf" + Escaped({0xe9}) + ".txt", 3, false, "caf?.txt"},
    {"stray continuation bytes", "\x80\x80" "b", Escaped({0x80, 0x80}) + "b", 0, false, "??b"},
    {"cut at the end", "\xe3\x81", Escaped({0xe3, 0x81}), 0, true, "?"},
    {"cut at the end after ASCII", "x\xe3\x81", "x" + Escaped({0xe3, 0x81}), 1, true, "x?"},
    {"cut before ASCII", "\xe3\x81" "a", Escaped({0xe3, 0x81}) + "a", 0, false, "?a"},
    {"four bytes cut before a good character", "\xf0\x9f\x98" "\xe3\x81\x82",
     Escaped({0xf0, 0x9f, 0x98}) + "\xe3\x81\x82", 0, false, "?\x82\xa0"},
    {"overlong", "\xc0\xaf", Escaped({0xc0, 0xaf}), 0, false, "?"},
    {"overlong three bytes cut by the end", "\xe0\x80", Escaped({0xe0, 0x80}), 0, false, "?"},
    {"encoded surrogate", "\xed\xa0\x80" "x", Escaped({0xed, 0xa0, 0x80}) + "x", 0, false, "?x"},
    {"bytes that look like an escape", "\xed\xb0\x80", Escaped({0xed, 0xb0, 0x80}), 0, false,
     "?"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", Escaped({0xf4, 0x90, 0x80, 0x80}), 0, false, "?"},
    {"a lead byte past F4", "\xf5\x80\x80\x80", Escaped({0xf5, 0x80, 0x80, 0x80}), 0, false,
     "?"},
    {"a byte no character begins with", "\xf8\x80" "a", Escaped({0xf8, 0x80}) + "a", 0, false,
     "??a"},
};
// clang-format on

class Utf8Walks : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Walks, AgreeOnEveryText) {
  const Utf8Case& c = GetParam();
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, c.bytes.size()})
    EXPECT_EQ(DecodeInPieces(c.bytes, piece), c.working) << "pieces of " << piece;
  EXPECT_EQ(ValidUtf8Length(c.bytes), c.validLength);
  EXPECT_EQ(IsValidUtf8(c.bytes), c.validLength == c.bytes.size());
  EXPECT_EQ(IsValidUtf8(c.bytes, /*mayBeCut=*/true), c.validSample);
  if (c.cp932) {
    EXPECT_EQ(cp932::FromUtf8(c.bytes), *c.cp932);
  }
  // A working form of nothing but escapes is one column an invalid byte.
  std::size_t escapes = 0;
  while (escapes * kByteEscapeLength < c.working.size() &&
         EscapedByteAt(c.working, escapes * kByteEscapeLength))
    ++escapes;
  if (escapes > 0 && escapes * kByteEscapeLength == c.working.size()) {
    EXPECT_EQ(TextColumns(c.working), escapes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Walks, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& param) {
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// UTF-8 as the standard defines it, written out plainly: the read of the
// bytes, and for a cut start, whether some continuation bytes would complete
// it into a character.
Utf8Step ReadByDefinition(const std::vector<unsigned char>& bytes) {
  const unsigned char b = bytes[0];
  if (b < 0x80) return {Utf8Read::Char, 1, b};
  const std::size_t n = b >= 0xF0 && b <= 0xF7 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC0 && b <= 0xDF ? 2 : 0;
  if (n == 0) return {Utf8Read::Invalid, 1, 0};
  const auto complete = [&](std::vector<unsigned char> whole) {
    char32_t code = b & (0xFFu >> (n + 1));
    for (std::size_t i = 1; i < n; ++i) {
      if ((whole[i] & 0xC0) != 0x80) return std::optional<char32_t>();
      code = (code << 6) | (whole[i] & 0x3Fu);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return std::optional<char32_t>();
    return std::optional<char32_t>(code);
  };
  if (bytes.size() >= n) {
    const std::optional<char32_t> code = complete(bytes);
    if (code) return {Utf8Read::Char, static_cast<std::uint8_t>(n), *code};
    return {Utf8Read::Invalid, 1, 0};
  }
  // Cut: a character when any completion makes one. Validity turns only on
  // which of 80..8F, 90..9F and A0..BF a continuation byte lies in.
  const unsigned char picks[] = {0x80, 0x90, 0xA0};
  std::vector<unsigned char> whole = bytes;
  whole.resize(n);
  const std::size_t missing = n - bytes.size();
  std::size_t tries = 1;
  for (std::size_t i = 0; i < missing; ++i) tries *= 3;
  for (std::size_t t = 0; t < tries; ++t) {
    std::size_t pick = t;
    for (std::size_t i = bytes.size(); i < n; ++i, pick /= 3) whole[i] = picks[pick % 3];
    if (complete(whole)) return {Utf8Read::Cut, static_cast<std::uint8_t>(bytes.size()), 0};
  }
  return {Utf8Read::Invalid, 1, 0};
}

bool ValidByDefinition(std::vector<unsigned char> bytes) {
  while (!bytes.empty()) {
    const Utf8Step step = ReadByDefinition(bytes);
    if (step.read != Utf8Read::Char) return false;
    bytes.erase(bytes.begin(), bytes.begin() + step.length);
  }
  return true;
}

// Every lead byte, every second byte, and for the bytes after them one of
// each range that matters, each text also cut after every byte.
TEST(DecodeUtf8, ReadsAsTheDefinitionSays) {
  const unsigned char later[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  int checked = 0;
  for (int b0 = 0; b0 < 256; ++b0) {
    for (int b1 = 0; b1 < 256; ++b1) {
      for (const unsigned char b2 : later) {
        for (const unsigned char b3 : later) {
          const std::vector<unsigned char> text = {static_cast<unsigned char>(b0),
                                                   static_cast<unsigned char>(b1), b2, b3};
          for (std::size_t size = 1; size <= text.size(); ++size) {
            const std::vector<unsigned char> bytes(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
            const Utf8Step expected = ReadByDefinition(bytes);
            const Utf8Step step = DecodeUtf8(bytes.data(), bytes.data() + bytes.size());
            ASSERT_EQ(std::tie(step.read, step.length, step.code),
                      std::tie(expected.read, expected.length, expected.code))
                << std::hex << b0 << " " << b1 << " " << int{b2} << " " << int{b3} << " of "
                << size;
            // The fast validator agrees on the text as a whole.
            const std::string_view view(reinterpret_cast<const char*>(bytes.data()), size);
            ASSERT_EQ(ValidUtf8Length(view) == size, ValidByDefinition(bytes))
                << std::hex << b0 << " " << b1 << " " << int{b2} << " " << int{b3} << " of "
                << size;
            ++checked;
          }
          if (b0 < 0xE0) break;  // the bytes after a shorter character change nothing
        }
        if (b0 < 0xC0) break;
      }
      if (b0 < 0x80) break;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace

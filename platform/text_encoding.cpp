#include "platform/text_encoding.h"

#include <algorithm>
#include <array>

#include "platform/codepage_chars.h"
#include "platform/text_conversion.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decides between CP932 and EUC-JP on a sample that both decode. A CP932
// text that EUC-JP accepts holds no kana or punctuation (those have CP932
// lead bytes EUC-JP forbids): it is half-width katakana and rare kanji, which
// read as EUC-JP become scattered kanji. Real EUC-JP text is rich in kana and
// punctuation, U+3000 to U+30FF, which read as CP932 become half-width
// katakana; its own half-width katakana (0x8E and a byte) read as CP932 kanji.
// So the share of kana in the EUC-JP reading decides.
TextEncoding BreakTie(const std::string& eucReading) {
  std::size_t kana = 0;
  std::size_t nonAscii = 0;
  for (std::size_t pos = 0; pos < eucReading.size();) {
    char32_t c = 0;
    const std::size_t len = Utf8SequenceAt(eucReading, pos, c);
    if (len == 0) {
      ++pos;
      continue;
    }
    if (c >= 0x80) ++nonAscii;
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF61 && c <= 0xFF9F)) ++kana;
    pos += len;
  }
  return kana * 4 >= nonAscii ? TextEncoding::EucJp : TextEncoding::Cp932;
}

// Decodes strictly; true when every byte decodes (a character cut by the end
// of a sample counts as decoded).
// iconv reads a lone EUC-JP byte 0x80-0x8D or 0x90-0x9F as a C1 control
// character; in text those bytes are not EUC-JP, so a reading that holds one
// does not count as decoding.
bool HasC1Control(std::string_view utf8) {
  for (std::size_t pos = utf8.find('\xC2'); pos != std::string_view::npos;
       pos = utf8.find('\xC2', pos + 1))
    if (pos + 1 < utf8.size() && static_cast<unsigned char>(utf8[pos + 1]) < 0xA0) return true;
  return false;
}

bool DecodesStrictly(std::string_view sample, TextEncoding enc, bool isSample, Decoded& d) {
  d = ConvertKeeping(sample, enc, /*stopAtInvalid=*/true);
  return (d.invalidBytes == 0 || (isSample && d.cutAtEnd)) && !HasC1Control(d.text);
}

bool HasIso2022Escape(std::string_view sample) {
  static constexpr std::array<std::string_view, 7> kEscapes = {
      "\x1B$B", "\x1B$@", "\x1B$(D", "\x1B$(Q", "\x1B(J", "\x1B(I", "\x1B$(O"};
  return std::any_of(kEscapes.begin(), kEscapes.end(),
                     [&](std::string_view e) { return sample.find(e) != std::string_view::npos; });
}

bool AllAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The fold targets, as UTF-8.
constexpr std::string_view kFullwidthTilde = "\xEF\xBD\x9E";  // U+FF5E
constexpr std::string_view kParallelTo = "\xE2\x88\xA5";      // U+2225
constexpr std::string_view kFullwidthMinus = "\xEF\xBC\x8D";  // U+FF0D
constexpr std::string_view kHorizontalBar = "\xE2\x80\x95";   // U+2015
constexpr std::string_view kFullwidthCent = "\xEF\xBF\xA0";   // U+FFE0
constexpr std::string_view kFullwidthPound = "\xEF\xBF\xA1";  // U+FFE1
constexpr std::string_view kFullwidthNot = "\xEF\xBF\xA2";    // U+FFE2

// The fold target of the character at p (before end), with the length of
// the character it replaces; an empty target when the character keeps its
// code point.
std::string_view FoldTargetAt(const unsigned char* p, const unsigned char* end,
                              std::size_t& length) {
  const std::size_t left = static_cast<std::size_t>(end - p);
  if (p[0] == 0xC2 && left >= 2) {
    length = 2;
    switch (p[1]) {
      case 0xA2:
        return kFullwidthCent;
      case 0xA3:
        return kFullwidthPound;
      case 0xAC:
        return kFullwidthNot;
      default:
        return {};
    }
  }
  if (left < 3) return {};
  length = 3;
  if (p[0] == 0xE2 && p[1] == 0x80) {
    if (p[2] == 0x94) return kHorizontalBar;  // U+2014 EM DASH
    if (p[2] == 0x96) return kParallelTo;     // U+2016 DOUBLE VERTICAL LINE
  } else if (p[0] == 0xE2 && p[1] == 0x88 && p[2] == 0x92) {
    return kFullwidthMinus;  // U+2212 MINUS SIGN
  } else if (p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x9C) {
    return kFullwidthTilde;  // U+301C WAVE DASH
  }
  return {};
}

}  // namespace

std::size_t Utf8SequenceAt(std::string_view utf8, std::size_t pos, char32_t& codePoint) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data()) + pos;
  const std::size_t left = utf8.size() - pos;
  const unsigned char b = s[0];
  if (b < 0x80) {
    codePoint = b;
    return 1;
  }
  std::size_t len = 0;
  char32_t c = 0;
  char32_t min = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, c = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (left < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if (!IsContinuation(s[i])) return 0;
    c = (c << 6) | (s[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  codePoint = c;
  return len;
}

bool IsValidUtf8(std::string_view bytes, bool mayBeCut) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t c = 0;
    const std::size_t len = Utf8SequenceAt(bytes, pos, c);
    if (len == 0) {
      // A sample may end inside a character: a lead byte followed by nothing
      // but continuation bytes up to the end, fewer than the character needs.
      const unsigned char lead = static_cast<unsigned char>(bytes[pos]);
      const std::size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
      const std::size_t left = bytes.size() - pos;
      if (!mayBeCut || need == 0 || left >= need) return false;
      for (std::size_t i = 1; i < left; ++i)
        if (!IsContinuation(static_cast<unsigned char>(bytes[pos + i]))) return false;
      return true;
    }
    pos += len;
  }
  return true;
}

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
  if (bytes.starts_with(kUtf16LeMark)) return TextEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeMark)) return TextEncoding::Utf16Be;
  const bool isSample = bytes.size() > kDetectionSampleBytes;
  const std::string_view sample = bytes.substr(0, kDetectionSampleBytes);
  if (AllAscii(sample))
    return HasIso2022Escape(sample) ? TextEncoding::Iso2022Jp : TextEncoding::Cp932;
  if (IsValidUtf8(sample, isSample)) return TextEncoding::Utf8;
  Decoded cp932;
  Decoded euc;
  const bool asCp932 = DecodesStrictly(sample, TextEncoding::Cp932, isSample, cp932);
  const bool asEuc = DecodesStrictly(sample, TextEncoding::EucJp, isSample, euc);
  if (asEuc && !asCp932) return TextEncoding::EucJp;
  if (asEuc && asCp932) return BreakTie(euc.text);
  return TextEncoding::Cp932;
}

TextEncoding ForcedOrDetectedEncoding(std::int16_t inCode, std::string_view bytes) {
  switch (inCode) {
    case 1:
      return TextEncoding::Cp932;
    case 2:
      return TextEncoding::Utf8;
    case 3:
      return TextEncoding::EucJp;
    case 4:
      return TextEncoding::Iso2022Jp;
    case 5:
      return bytes.starts_with(kUtf16BeMark) ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
    default:
      return DetectEncoding(bytes);
  }
}

std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding enc) {
  switch (enc) {
    case TextEncoding::Utf8:
      return bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    case TextEncoding::Utf16Le:
      return bytes.starts_with(kUtf16LeMark) ? kUtf16LeMark.size() : 0;
    case TextEncoding::Utf16Be:
      return bytes.starts_with(kUtf16BeMark) ? kUtf16BeMark.size() : 0;
    default:
      return 0;
  }
}

std::string DecodeToUtf8(std::string_view bytes, TextEncoding enc) {
  // UTF-8 is the working form already, invalid bytes and all.
  if (enc == TextEncoding::Utf8) return std::string(bytes);
  return std::move(ConvertKeeping(bytes, enc).text);
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++pos;
      continue;
    }
    char32_t c = 0;
    std::size_t len = Utf8SequenceAt(utf8, pos, c);
    if (len == 0) {
      out.push_back(static_cast<char>(b));  // not UTF-8: the byte as it came
      ++pos;
      continue;
    }
    if (!cp932::AppendCharAsCp932(utf8.substr(pos, len), out)) out.push_back('?');
    pos += len;
  }
  return out;
}

bool HasFoldable(std::string_view utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = p + utf8.size();
  for (; p < end; ++p) {
    // Only C2, E2 and E3 begin a foldable character; E3 is the common lead of
    // kana, so it is looked at more closely before the full test.
    if (*p != 0xC2 && *p != 0xE2 && !(*p == 0xE3 && p + 1 < end && p[1] == 0x80)) continue;
    std::size_t length = 0;
    if (!FoldTargetAt(p, end, length).empty()) return true;
  }
  return false;
}

std::string FoldEquivalents(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = begin + utf8.size();
  for (const unsigned char* p = begin; p < end;) {
    std::size_t length = 0;
    const std::string_view target = FoldTargetAt(p, end, length);
    if (target.empty()) {
      out.push_back(static_cast<char>(*p++));
    } else {
      out += target;
      p += length;
    }
  }
  return out;
}

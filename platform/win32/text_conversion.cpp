#include "platform/text_conversion.h"

#include <optional>

#include "platform/win32/code_page.h"
#include "platform/win32/wide_text.h"

// Windows has no iconv. CP932 goes through its code page functions; EUC-JP
// is moved to the same cell of CP932 and read by them, so that it reads as
// the Microsoft-compatible EUC-JP table of the Linux build does (the NEC
// characters, U+FF5E for 0xA1C1), which code page 20932 does not; UTF-16 is
// read by hand, and ISO-2022-JP by hand into EUC-JP codes: the ISO-2022 code
// pages (50220 to 50222) take no flags, so they cannot say where an invalid
// byte is, and the bytes must be kept.

namespace {

constexpr unsigned kCodePageCp932 = 932;
constexpr unsigned kCodePageEucJp = 20932;

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Builds the result of one conversion: characters decoded, invalid units kept
// as their bytes, or (stopping at the first invalid unit) every byte left
// counted as invalid.
class KeepingOutput {
 public:
  KeepingOutput(std::string_view bytes, bool stopAtInvalid)
      : bytes_(bytes), stopAtInvalid_(stopAtInvalid) {
    d_.text.reserve(bytes.size() + bytes.size() / 2);
  }

  std::string& text() { return d_.text; }

  // An invalid unit of n bytes at pos; false when the conversion ends here.
  bool Invalid(std::size_t pos, std::size_t n) {
    if (stopAtInvalid_) {
      d_.invalidBytes += bytes_.size() - pos;
      return false;
    }
    Keep(pos, n);
    return true;
  }

  // The input ends at pos inside a character, whose bytes are kept.
  void CutAtEnd(std::size_t pos) {
    d_.cutAtEnd = true;
    if (stopAtInvalid_)
      d_.invalidBytes += bytes_.size() - pos;
    else
      Keep(pos, bytes_.size() - pos);
  }

  Decoded Take() { return std::move(d_); }

 private:
  void Keep(std::size_t pos, std::size_t n) {
    d_.text.append(bytes_.substr(pos, n));
    d_.invalidBytes += n;
  }

  std::string_view bytes_;
  bool stopAtInvalid_;
  Decoded d_;
};

// bytes (one character) in the code page, strictly, appended as UTF-8.
bool AppendDecoded(unsigned codePage, std::string_view bytes, std::string& out) {
  const std::optional<std::wstring> wide = win32::DecodeCodePage(codePage, bytes);
  if (!wide) return false;
  out += win32::Narrow(*wide);
  return true;
}

// One EUC-JP character, strictly, appended as UTF-8. A JIS X 0208 cell moves
// to its Shift_JIS bytes, and half-width katakana to their single byte; JIS
// X 0212 (0x8F and two bytes) is left to code page 20932.
bool AppendEucJpChar(std::string_view euc, std::string& out) {
  const unsigned char lead = static_cast<unsigned char>(euc[0]);
  if (euc.size() == 3) return AppendDecoded(kCodePageEucJp, euc, out);
  if (euc.size() != 2) return false;  // a byte that begins no character
  const unsigned char trail = static_cast<unsigned char>(euc[1]);
  if (trail < 0xA1 || trail > 0xFE) return false;
  if (lead == 0x8E) {
    if (trail > 0xDF) return false;
    return AppendDecoded(kCodePageCp932, euc.substr(1), out);
  }
  const unsigned row = lead - 0x80u;  // 0x21 to 0x7E, as the column
  const unsigned column = trail - 0x80u;
  const char sjis[2] = {
      static_cast<char>((row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0)),
      static_cast<char>(column + (row % 2 == 1 ? (column >= 0x60 ? 0x20 : 0x1F) : 0x7E))};
  return AppendDecoded(kCodePageCp932, std::string_view(sjis, 2), out);
}

// One character of enc (CP932 or EUC-JP), strictly, appended as UTF-8.
bool AppendDoubleByteChar(TextEncoding enc, std::string_view bytes, std::string& out) {
  return enc == TextEncoding::Cp932 ? AppendDecoded(kCodePageCp932, bytes, out)
                                    : AppendEucJpChar(bytes, out);
}

// The length of the character that lead begins.
std::size_t CharLength(TextEncoding enc, unsigned char lead) {
  if (lead < 0x80) return 1;
  if (enc == TextEncoding::Cp932)
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
  if (lead == 0x8F) return 3;  // EUC-JP: JIS X 0212
  return lead == 0x8E || (lead >= 0xA1 && lead <= 0xFE) ? 2 : 1;
}

Decoded DecodeDoubleByte(std::string_view bytes, TextEncoding enc, bool stopAtInvalid) {
  KeepingOutput out(bytes, stopAtInvalid);
  // Valid CP932 text, the common case, converts in one call; only text with
  // an invalid byte is walked a character at a time to find it.
  if (enc == TextEncoding::Cp932 && AppendDecoded(kCodePageCp932, bytes, out.text()))
    return out.Take();
  for (std::size_t pos = 0; pos < bytes.size();) {
    const unsigned char lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
      out.text().push_back(static_cast<char>(lead));
      ++pos;
      continue;
    }
    const std::size_t len = CharLength(enc, lead);
    if (pos + len > bytes.size()) {
      out.CutAtEnd(pos);
      break;
    }
    if (AppendDoubleByteChar(enc, bytes.substr(pos, len), out.text())) {
      pos += len;
      continue;
    }
    if (!out.Invalid(pos, 1)) break;
    ++pos;
  }
  return out.Take();
}

Decoded DecodeUtf16(std::string_view bytes, bool bigEndian, bool stopAtInvalid) {
  KeepingOutput out(bytes, stopAtInvalid);
  const auto unitAt = [&](std::size_t pos) {
    const auto first = static_cast<unsigned char>(bytes[pos]);
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (bytes.size() - pos < 2) {
      out.CutAtEnd(pos);
      break;
    }
    const char32_t unit = unitAt(pos);
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(unit, out.text());
      pos += 2;
      continue;
    }
    if (unit <= 0xDBFF) {  // a high surrogate: its low one must follow
      if (bytes.size() - pos < 4) {
        out.CutAtEnd(pos);
        break;
      }
      const char32_t low = unitAt(pos + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out.text());
        pos += 4;
        continue;
      }
    }
    if (!out.Invalid(pos, 2)) break;
    pos += 2;
  }
  return out.Take();
}

// The character sets an ISO-2022-JP text switches between.
enum class Jis { Ascii, Roman, Kana, X0208, X0212, X0213Plane2 };

struct Designation {
  std::string_view escape;
  Jis set;
};

// JIS X 0213 plane 1 is a superset of JIS X 0208: its characters that EUC-JP
// lacks do not decode and are kept as bytes.
constexpr Designation kDesignations[] = {
    {"\x1B(B", Jis::Ascii},  {"\x1B(J", Jis::Roman},  {"\x1B(I", Jis::Kana},
    {"\x1B$@", Jis::X0208},  {"\x1B$B", Jis::X0208},  {"\x1B$(O", Jis::X0208},
    {"\x1B$(Q", Jis::X0208}, {"\x1B$(D", Jis::X0212}, {"\x1B$(P", Jis::X0213Plane2},
};

Decoded DecodeIso2022Jp(std::string_view bytes, bool stopAtInvalid) {
  KeepingOutput out(bytes, stopAtInvalid);
  Jis set = Jis::Ascii;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes[pos]);
    if (b == 0x1B) {
      const std::string_view rest = bytes.substr(pos);
      bool designated = false;
      bool cut = false;
      for (const Designation& d : kDesignations) {
        if (rest.starts_with(d.escape)) {
          set = d.set;
          pos += d.escape.size();
          designated = true;
          break;
        }
        cut = cut || d.escape.starts_with(rest);
      }
      if (designated) continue;
      if (cut) {
        out.CutAtEnd(pos);
        break;
      }
      if (!out.Invalid(pos, 1)) break;
      ++pos;
      continue;
    }
    // Controls and the space stand for themselves in every set.
    if (b < 0x21 || b == 0x7F) {
      out.text().push_back(static_cast<char>(b));
      ++pos;
      continue;
    }
    if (b >= 0x80) {
      if (!out.Invalid(pos, 1)) break;
      ++pos;
      continue;
    }
    if (set == Jis::Ascii) {
      out.text().push_back(static_cast<char>(b));
      ++pos;
      continue;
    }
    if (set == Jis::Roman) {  // JIS X 0201: the yen sign and the overline
      AppendUtf8(b == 0x5C ? U'\u00A5' : b == 0x7E ? U'\u203E' : char32_t{b}, out.text());
      ++pos;
      continue;
    }
    if (set == Jis::Kana) {
      if (b <= 0x5F) {
        AppendUtf8(0xFF61 + (b - 0x21), out.text());
        ++pos;
      } else if (out.Invalid(pos, 1)) {
        ++pos;
      } else {
        break;
      }
      continue;
    }
    if (pos + 1 >= bytes.size()) {
      out.CutAtEnd(pos);
      break;
    }
    const unsigned char second = static_cast<unsigned char>(bytes[pos + 1]);
    std::string euc;
    if (set == Jis::X0212) euc.push_back('\x8F');
    euc.push_back(static_cast<char>(b | 0x80));
    euc.push_back(static_cast<char>(second | 0x80));
    if (set != Jis::X0213Plane2 && second >= 0x21 && second <= 0x7E &&
        AppendEucJpChar(euc, out.text())) {
      pos += 2;
      continue;
    }
    if (!out.Invalid(pos, 1)) break;
    ++pos;
  }
  return out.Take();
}

Decoded DecodeUtf8(std::string_view bytes, bool stopAtInvalid) {
  KeepingOutput out(bytes, stopAtInvalid);
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t c = 0;
    const std::size_t len = Utf8SequenceAt(bytes, pos, c);
    if (len > 0) {
      out.text().append(bytes.substr(pos, len));
      pos += len;
      continue;
    }
    if (!out.Invalid(pos, 1)) break;
    ++pos;
  }
  return out.Take();
}

}  // namespace

Decoded ConvertKeeping(std::string_view bytes, TextEncoding enc, bool stopAtInvalid) {
  switch (enc) {
    case TextEncoding::Cp932:
    case TextEncoding::EucJp:
      return DecodeDoubleByte(bytes, enc, stopAtInvalid);
    case TextEncoding::Iso2022Jp:
      return DecodeIso2022Jp(bytes, stopAtInvalid);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return DecodeUtf16(bytes, enc == TextEncoding::Utf16Be, stopAtInvalid);
    case TextEncoding::Utf8:
      break;
  }
  return DecodeUtf8(bytes, stopAtInvalid);
}

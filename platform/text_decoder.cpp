#include "platform/text_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_escape.h"
#include "platform/japanese_tables.h"
#include "platform/utf8_char.h"

namespace {

using japanese::JapaneseTables;
using japanese::PackedChar;
using japanese::WritePackedChar;

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t Word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// True when one of the eight bytes of word may equal b (never false when one
// does; a true answer is checked byte by byte).
bool MayHoldByte(std::uint64_t word, unsigned char b) {
  const std::uint64_t v = word ^ (kOnes * b);
  return ((v - kOnes) & ~v & kHighBits) != 0;
}

void CopyEight(const unsigned char*& p, char*& out) {
  std::memcpy(out, p, 8);
  p += 8;
  out += 8;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

bool IsEucByte(unsigned char b) { return InRange(b, 0xA1, 0xFE); }
bool IsJisByte(unsigned char b) { return InRange(b, 0x21, 0x7E); }

}  // namespace

TextDecoder::TextDecoder(TextEncoding encoding) : encoding_(encoding) {}

char* TextDecoder::Invalid(char* out, unsigned char byte) {
  ++invalid_;
  return WriteByteEscape(out, byte);
}

char* TextDecoder::CharOrInvalid(char* out, PackedChar c, const unsigned char* bytes,
                                 std::size_t length) {
  if (c != 0) return WritePackedChar(out, c);
  for (std::size_t i = 0; i < length; ++i) out = Invalid(out, bytes[i]);
  return out;
}

char* TextDecoder::Decode(std::string_view piece, char* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const auto* const end = p + piece.size();
  if (heldCount_ > 0) {
    // The cut character is finished with the first bytes of this piece; the
    // rest of the piece is decoded from wherever that leaves off.
    unsigned char joined[kMaxHeld + kMaxUnit];
    const std::size_t taken = std::min(piece.size(), kMaxUnit);
    std::memcpy(joined, held_, heldCount_);
    if (taken > 0) std::memcpy(joined + heldCount_, p, taken);
    const std::size_t joinedCount = heldCount_ + taken;
    const auto used = static_cast<std::size_t>(Step(joined, joined + joinedCount, out) - joined);
    if (used < heldCount_) {
      // Still cut: the piece was too short to finish it, and all of it is
      // held now.
      heldCount_ = joinedCount - used;
      std::memmove(held_, joined + used, heldCount_);
      return out;
    }
    p += used - heldCount_;
    heldCount_ = 0;
  }
  const unsigned char* stop = Step(p, end, out);
  heldCount_ = static_cast<std::size_t>(end - stop);
  if (heldCount_ > 0) std::memcpy(held_, stop, heldCount_);
  return out;
}

char* TextDecoder::Finish(char* out) {
  for (std::size_t i = 0; i < heldCount_; ++i) out = Invalid(out, held_[i]);
  heldCount_ = 0;
  return out;
}

const unsigned char* TextDecoder::Step(const unsigned char* p, const unsigned char* end,
                                       char*& out) {
  switch (encoding_) {
    case TextEncoding::Utf8:
      return StepUtf8(p, end, out);
    case TextEncoding::Cp932:
      return StepCp932(p, end, out);
    case TextEncoding::EucJp:
      return StepEucJp(p, end, out);
    case TextEncoding::Iso2022Jp:
      return StepIso2022Jp(p, end, out);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return StepUtf16(p, end, out);
  }
  return p;
}

const unsigned char* TextDecoder::StepUtf8(const unsigned char* p, const unsigned char* end,
                                           char*& out) {
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      *out++ = static_cast<char>(b);
      ++p;
      continue;
    }
    const Utf8Step step = DecodeUtf8(p, end);
    if (step.read == Utf8Read::Cut) return p;  // well formed so far: the next piece ends it
    if (step.read == Utf8Read::Invalid) {
      out = Invalid(out, b);
      ++p;
      continue;
    }
    std::memcpy(out, p, step.length);
    out += step.length;
    p += step.length;
  }
  return p;
}

const unsigned char* TextDecoder::StepCp932(const unsigned char* p, const unsigned char* end,
                                            char*& out) {
  const japanese::Tables& t = JapaneseTables();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      *out++ = static_cast<char>(b);
      ++p;
    } else {
      const japanese::Cp932Read read = japanese::ReadCp932(t, p, end);
      if (read.length == 0) return p;  // a lead byte cut by the end
      out = CharOrInvalid(out, read.c, p, read.length);
      p += read.length;
    }
  }
  return p;
}

const unsigned char* TextDecoder::StepEucJp(const unsigned char* p, const unsigned char* end,
                                            char*& out) {
  const japanese::Tables& t = JapaneseTables();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      *out++ = static_cast<char>(b);
      ++p;
      continue;
    }
    // The common case first: a run of JIS X 0208 characters.
    if (IsEucByte(b) && end - p >= 2 && IsEucByte(p[1])) {
      const PackedChar c = t.eucJp0208[b - 0xA1][p[1] - 0xA1];
      if (c != 0) {
        out = WritePackedChar(out, c);
        p += 2;
        continue;
      }
    }
    // A character of two bytes (JIS X 0208, or 0x8E and a half-width
    // katakana) or of three (0x8F and JIS X 0212).
    const std::size_t length = b == 0x8F ? 3 : IsEucByte(b) || b == 0x8E ? 2 : 0;
    const auto left = static_cast<std::size_t>(end - p);
    bool formed = length > 0;
    for (std::size_t i = 1; formed && i < length && i < left; ++i) formed = IsEucByte(p[i]);
    if (!formed) {
      out = Invalid(out, b);
      ++p;
      continue;
    }
    if (left < length) return p;
    PackedChar c = 0;
    if (b == 0x8F)
      c = t.jis0212[p[1] - 0xA1][p[2] - 0xA1];
    else if (b == 0x8E)
      c = p[1] <= 0xDF ? t.cp932Single[p[1]] : 0;
    else
      c = t.eucJp0208[b - 0xA1][p[1] - 0xA1];
    out = CharOrInvalid(out, c, p, length);
    p += length;
  }
  return p;
}

const unsigned char* TextDecoder::StepIso2022Jp(const unsigned char* p, const unsigned char* end,
                                                char*& out) {
  const japanese::Tables& t = JapaneseTables();
  while (p < end) {
    const unsigned char b = *p;
    if (b >= 0x21 && b <= 0x7E) {
      if (shiftedOut_ || set_ == JisSet::Kana) {
        out = CharOrInvalid(out, b <= 0x5F ? t.cp932Single[b + 0x80] : 0, p, 1);
        ++p;
      } else if (set_ == JisSet::Ascii) {
        // Plain ASCII, eight bytes at a time while none can change the state,
        // then up to the next byte that can. A line break changes nothing
        // here, where the state is the one it resets to.
        while (end - p >= 8) {
          const std::uint64_t word = Word(p);
          if ((word & kHighBits) != 0 || MayHoldByte(word, 0x1B) || MayHoldByte(word, 0x0E) ||
              MayHoldByte(word, 0x0F))
            break;
          CopyEight(p, out);
        }
        while (p < end && *p < 0x80 && *p != 0x1B && *p != 0x0E && *p != 0x0F)
          *out++ = static_cast<char>(*p++);
      } else if (set_ == JisSet::Roman) {  // JIS X 0201: the yen sign and the overline
        out = WriteUtf8(out, b == 0x5C ? U'\u00A5' : b == 0x7E ? U'\u203E' : char32_t{b});
        ++p;
      } else {
        if (end - p < 2) return p;
        const unsigned char second = p[1];
        if (!IsJisByte(second)) {
          out = Invalid(out, b);
          ++p;
          continue;
        }
        const PackedChar c = set_ == JisSet::X0208   ? t.jis0208[b - 0x21][second - 0x21]
                             : set_ == JisSet::X0212 ? t.jis0212[b - 0x21][second - 0x21]
                                                     : 0;
        out = CharOrInvalid(out, c, p, 2);
        p += 2;
        // The rest of a run of JIS X 0208 characters.
        if (set_ == JisSet::X0208) {
          while (end - p >= 2 && IsJisByte(p[0]) && IsJisByte(p[1])) {
            const PackedChar next = t.jis0208[p[0] - 0x21][p[1] - 0x21];
            if (next == 0) break;
            out = WritePackedChar(out, next);
            p += 2;
          }
        }
      }
      continue;
    }
    if (b == 0x1B) {
      const int length = Designate(p, static_cast<std::size_t>(end - p));
      if (length < 0) return p;  // cut by the end
      if (length == 0) {
        out = Invalid(out, b);
        ++p;
      } else {
        p += length;
      }
    } else if (b == '\r' || b == '\n') {
      // A line break ends whatever set the line had switched to.
      set_ = JisSet::Ascii;
      shiftedOut_ = false;
      *out++ = static_cast<char>(b);
      ++p;
    } else if (b == 0x0E || b == 0x0F) {  // SO and SI: half-width katakana and back
      shiftedOut_ = b == 0x0E;
      ++p;
    } else if (b >= 0x80) {
      out = Invalid(out, b);
      ++p;
    } else {  // the other controls, the space and DEL stand for themselves in every set
      *out++ = static_cast<char>(b);
      ++p;
    }
  }
  return p;
}

int TextDecoder::Designate(const unsigned char* p, std::size_t left) {
  // The escape sequences of ISO-2022-JP and the sets they choose. JIS X 0213
  // plane 1 (ESC $ ( O and Q) is read as JIS X 0208, its superset; its own
  // characters, and those of plane 2, are kept as invalid bytes. ESC & @
  // only announces a revision of JIS X 0208.
  if (left < 3) return left == 1 || p[1] == '(' || p[1] == '$' || p[1] == '&' ? -1 : 0;
  const unsigned char first = p[1], second = p[2];
  if (first == '(') {
    if (second == 'B')
      set_ = JisSet::Ascii;
    else if (second == 'J')
      set_ = JisSet::Roman;
    else if (second == 'I')
      set_ = JisSet::Kana;
    else
      return 0;
    return 3;
  }
  if (first == '$' && (second == '@' || second == 'B')) {
    set_ = JisSet::X0208;
    return 3;
  }
  if (first == '$' && second == '(') {
    if (left < 4) return -1;
    switch (p[3]) {
      case 'B':
      case 'O':
      case 'Q':
        set_ = JisSet::X0208;
        return 4;
      case 'D':
        set_ = JisSet::X0212;
        return 4;
      case 'P':
        set_ = JisSet::Unmapped;
        return 4;
      default:
        return 0;
    }
  }
  return first == '&' && second == '@' ? 3 : 0;
}

const unsigned char* TextDecoder::StepUtf16(const unsigned char* p, const unsigned char* end,
                                            char*& out) {
  const bool bigEndian = encoding_ == TextEncoding::Utf16Be;
  const std::size_t low = bigEndian ? 1 : 0;  // where a unit's low byte stands
  // The bits that are zero in four code units below U+0080, as they lie in
  // memory.
  std::uint64_t notAscii;
  {
    unsigned char mask[8];
    for (std::size_t i = 0; i < 8; ++i) mask[i] = i % 2 == low ? 0x80 : 0xFF;
    std::memcpy(&notAscii, mask, sizeof notAscii);
  }
  while (end - p >= 2) {
    if (end - p >= 8 && (Word(p) & notAscii) == 0) {
      out[0] = static_cast<char>(p[low]);
      out[1] = static_cast<char>(p[2 + low]);
      out[2] = static_cast<char>(p[4 + low]);
      out[3] = static_cast<char>(p[6 + low]);
      out += 4;
      p += 8;
      continue;
    }
    const char32_t unit = static_cast<char32_t>(p[1 - low] << 8 | p[low]);
    if ((unit & 0xF800) != 0xD800) {
      // One, two or three bytes, written without a branch on which.
      const bool one = unit < 0x80, two = unit < 0x800;
      out[0] = static_cast<char>(one ? unit : two ? 0xC0 | (unit >> 6) : 0xE0 | (unit >> 12));
      out[1] = static_cast<char>(0x80 | ((two ? unit : unit >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (unit & 0x3F));
      out += one ? 1 : two ? 2 : 3;
      p += 2;
    } else {
      // A high surrogate with a low one after it is one character; any other
      // surrogate is two invalid bytes.
      if (unit <= 0xDBFF) {
        if (end - p < 4) return p;
        const char32_t next = static_cast<char32_t>(p[3 - low] << 8 | p[2 + low]);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          out = WriteUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
          p += 4;
          continue;
        }
      }
      out = Invalid(out, p[0]);
      out = Invalid(out, p[1]);
      p += 2;
    }
  }
  return p;
}

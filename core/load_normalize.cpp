#include "core/load_normalize.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/text_encoding.h"

namespace {

// Length of the blank that starts at p (before end), or 0 when none does.
std::size_t BlankLength(const char* p, const char* end) {
  if (*p == ' ') return 1;
  if (static_cast<unsigned char>(*p) == 0x81 && p + 1 < end &&
      static_cast<unsigned char>(p[1]) == 0x40)
    return 2;
  return 0;
}

// The same in the UTF-8 working form, where the full-width blank is U+3000
// (E3 80 80). E3 never continues another character, so any position will do.
std::size_t Utf8BlankLength(const char* p, const char* end) {
  if (*p == ' ') return 1;
  if (end - p >= 3 && static_cast<unsigned char>(p[0]) == 0xE3 &&
      static_cast<unsigned char>(p[1]) == 0x80 && static_cast<unsigned char>(p[2]) == 0x80)
    return 3;
  return 0;
}

// WriteNormalizedBlanks for the working form: every byte that is not part of
// a blank is copied as it is. The working form holds only whole characters
// and the escapes of invalid bytes, so dropping blanks never joins bytes into
// a character the file did not hold.
char* WriteNormalizedUtf8Blanks(const char* in, std::size_t n, char* out, bool collapse) {
  const char* const end = in + n;
  bool inRun = false;
  for (const char* p = in; p < end;) {
    const std::size_t len = Utf8BlankLength(p, end);
    if (len == 0) {
      *out++ = *p++;
      inRun = false;
      continue;
    }
    if (collapse && !inRun) {
      std::memmove(out, p, len);  // the run keeps its first character
      out += len;
      inRun = true;
    }
    p += len;
  }
  return out;
}

// True when the blanks that start at p are followed, before end, by a byte
// that can be the second byte of a double-byte character.
bool TrailByteFollowsBlanks(const char* p, const char* end) {
  while (p < end) {
    const std::size_t len = BlankLength(p, end);
    if (len == 0) return cp932::IsTrailByte(static_cast<unsigned char>(*p));
    p += len;
  }
  return false;
}

// Copies a character of one or two bytes; both are read before either is
// written, so out may lie one byte behind p.
char* CopyChar(const char* p, std::size_t len, char* out) {
  const char first = p[0];
  if (len == 2) {
    const char second = p[1];
    *out++ = first;
    *out++ = second;
  } else {
    *out++ = first;
  }
  return out;
}

}  // namespace

char* WriteNormalizedBlanks(const char* in, std::size_t n, char* out, BlankHandling blanks,
                            bool utf8) {
  if (blanks == BlankHandling::Keep) {
    if (out != in) std::memmove(out, in, n);
    return out + n;
  }
  const char* const end = in + n;
  const bool collapse = blanks == BlankHandling::Collapse;
  if (utf8) return WriteNormalizedUtf8Blanks(in, n, out, collapse);
  bool inRun = false;
  // The last character written is a lead byte without its trail byte.
  bool orphanLead = false;
  // Whether the blanks being read are followed by a possible trail byte;
  // looked up once, at the first blank of each run.
  bool runStarted = false;
  bool trailFollows = false;
  for (const char* p = in; p < end;) {
    const std::size_t len =
        cp932::CharLength(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
    // A 0x81 0x40 pair is a blank only when 0x81 begins a character, which
    // CharLength has just decided.
    const bool blank = BlankLength(p, end) == len;
    if (blank && !runStarted) {
      trailFollows = !collapse && orphanLead && TrailByteFollowsBlanks(p, end);
      runStarted = true;
    }
    if (!blank) {
      out = CopyChar(p, len, out);
      inRun = runStarted = false;
      orphanLead = len == 1 && cp932::IsLeadByte(static_cast<unsigned char>(*p));
    } else if (collapse && !inRun) {
      out = CopyChar(p, len, out);  // the run keeps its first character
      inRun = true;
      orphanLead = false;
    } else if (!collapse && orphanLead && trailFollows) {
      // Removing every blank here would join an orphan lead byte to the byte
      // after the blanks and make a character that neither file holds; one
      // blank stays between them.
      out = CopyChar(p, len, out);
      orphanLead = false;
    }
    p += len;
  }
  return out;
}

std::string TabTextOf(const Settings& settings, bool utf8Lines) {
  if (TabHandlingOf(settings) != TabHandling::Text) return {};
  if (utf8Lines) return DecodeToWorkingForm(settings.TAB_CHAR, TextEncoding::Utf8);
  std::string text = cp932::FromUtf8(settings.TAB_CHAR);
  cp932::Canonicalize(text);
  return text;
}

std::size_t TabReplacementLength(TabHandling tabs, std::int16_t tabNum, std::string_view tabChar) {
  switch (tabs) {
    case TabHandling::Keep:
      return 1;
    case TabHandling::Blanks:
      return tabNum > 0 ? static_cast<std::size_t>(tabNum) : 0;
    case TabHandling::Text:
      break;
  }
  return tabChar.size();
}

char* WriteConvertedTabs(const char* in, std::size_t n, char* out, TabHandling tabs,
                         std::int16_t tabNum, std::string_view tabChar) {
  if (tabs == TabHandling::Keep) {
    if (out != in) std::memmove(out, in, n);
    return out + n;
  }
  // A tab (0x09) is never the second byte of a double-byte character, so the
  // bytes can be scanned one by one.
  const std::size_t repLen = TabReplacementLength(tabs, tabNum, tabChar);
  const char* const end = in + n;
  for (const char* p = in; p < end;) {
    const char* tab =
        static_cast<const char*>(std::memchr(p, '\t', static_cast<std::size_t>(end - p)));
    const char* stop = tab ? tab : end;
    if (out != p) std::memmove(out, p, static_cast<std::size_t>(stop - p));
    out += stop - p;
    if (!tab) break;
    if (tabs == TabHandling::Blanks) {
      std::memset(out, ' ', repLen);
    } else if (repLen > 0) {
      std::memcpy(out, tabChar.data(), repLen);
    }
    out += repLen;
    p = tab + 1;
  }
  return out;
}

namespace {

// Bytes that can begin a code with a duplicate elsewhere (NEC row 13, the
// NEC-selected IBM extensions and the IBM extensions).
struct DuplicateLeads {
  bool has[256] = {};
  constexpr DuplicateLeads() {
    for (unsigned b : {0x87u, 0xEDu, 0xEEu, 0xFAu}) has[b] = true;
  }
};
constexpr DuplicateLeads kDuplicateLeads;

// False when none of the eight bytes at p is one of the four lead bytes, so
// that they can be passed over at once (a true answer may be wrong; the bytes
// are then looked at one by one).
bool MayHoldDuplicateLead(const unsigned char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  // A byte of v is zero where the byte of word equals b; (v - 1) & ~v sets
  // the top bit of such a byte (and perhaps of bytes above it).
  const auto equalTo = [word](unsigned b) {
    const std::uint64_t v = word ^ (kOnes * b);
    return (v - kOnes) & ~v & kHigh;
  };
  return (equalTo(0x87) | equalTo(0xED) | equalTo(0xEE) | equalTo(0xFA)) != 0;
}

}  // namespace

void CanonicalizeDuplicates(char* begin, char* end) {
  // Most text holds none of the four lead bytes; where one stands (perhaps as
  // a trail byte), the stretch around it is handed to the code page layer.
  // A byte below 0x40 is never part of a double-byte character, so a stretch
  // that runs from just after one such byte to the next begins and ends at a
  // character boundary.
  auto* p = reinterpret_cast<unsigned char*>(begin);
  auto* const stop = reinterpret_cast<unsigned char*>(end);
  auto* done = p;  // everything before it has been handled
  while (p < stop) {
    if (stop - p >= 8 && !MayHoldDuplicateLead(p)) {
      p += 8;
      continue;
    }
    if (!kDuplicateLeads.has[*p]) {
      ++p;
      continue;
    }
    unsigned char* from = p;
    while (from > done && from[-1] >= 0x40) --from;
    unsigned char* to = p;
    while (to < stop && *to >= 0x40) ++to;
    cp932::Canonicalize(reinterpret_cast<char*>(from), reinterpret_cast<char*>(to));
    done = p = to;
  }
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;

// 1 in each byte of word that equals the byte pattern repeats, 0 in the
// others.
std::uint64_t BytesEqual(std::uint64_t word, std::uint64_t pattern) {
  const std::uint64_t x = word ^ pattern;                   // 0 where the byte stands
  const std::uint64_t nonZero = ((x & kLow7) + kLow7) | x;  // top bit set where it does not
  return (~nonZero & ~kLow7) >> 7;
}

// The sum of the bytes of flags, each 0 or 1.
std::size_t SumOfBytes(std::uint64_t flags) {
  return static_cast<std::size_t>((flags * kOnes) >> 56);
}

}  // namespace

std::size_t CountByte(const char* begin, const char* end, char c) {
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  std::size_t count = 0;
  const char* p = begin;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    count += SumOfBytes(BytesEqual(word, pattern));
  }
  for (; p < end; ++p) count += *p == c;
  return count;
}

LineEndBytes CountLineEndBytes(const char* begin, const char* end) {
  // The byte that follows another in memory is the next higher one of a word
  // read from there.
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kCr = kOnes * '\r';
  constexpr std::uint64_t kLf = kOnes * '\n';
  LineEndBytes count;
  std::uint64_t crBefore = 0;  // 1 when the byte before the word is a CR
  const char* p = begin;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t cr = BytesEqual(word, kCr);
    const std::uint64_t lf = BytesEqual(word, kLf);
    count.cr += SumOfBytes(cr);
    count.lf += SumOfBytes(lf);
    count.crLf += SumOfBytes(cr & (lf >> 8)) + (crBefore & lf);
    crBefore = cr >> 56;
  }
  for (; p < end; ++p) {
    const bool cr = *p == '\r', lf = *p == '\n';
    count.cr += cr;
    count.lf += lf;
    count.crLf += lf && crBefore;
    crBefore = cr;
  }
  return count;
}

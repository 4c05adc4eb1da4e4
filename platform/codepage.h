// CP932 (Windows Shift_JIS) at the edges of the program: files are read and
// written in it, while texts that people see are held as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// True for a byte that begins a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True for a byte that may follow a lead byte (0x40-0x7E, 0x80-0xFC).
constexpr bool IsTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Length of the character that starts at bytes[pos]: 2 for a lead byte that
// has a trail byte after it, otherwise 1 (an ASCII byte, a half-width katakana,
// or a stray byte that stays as it is).
inline std::size_t CharLength(std::string_view bytes, std::size_t pos) {
  if (pos + 1 < bytes.size() && IsLeadByte(static_cast<unsigned char>(bytes[pos])) &&
      IsTrailByte(static_cast<unsigned char>(bytes[pos + 1])))
    return 2;
  return 1;
}

// UTF-8 to CP932. A character that CP932 cannot hold becomes "?"; malformed
// UTF-8 bytes become "?" as well.
std::string FromUtf8(std::string_view utf8);

// CP932 to UTF-8. A byte sequence that is not valid CP932 becomes U+FFFD; use
// it only for texts meant to be shown, never for line texts.
std::string ToUtf8(std::string_view bytes);

// Number of characters of a CP932 text (a double-byte character counts one).
std::size_t CountChars(std::string_view bytes);

// CP932 codes some characters twice (NEC row 13 and the NEC-selected IBM
// extensions beside the IBM extensions). Brings every such code, in place, to
// the one code that converting to Unicode and back gives, so that equal
// characters compare equal. Bytes that are not valid CP932 are left alone.
void Canonicalize(std::string& bytes);

// Canonicalizes bytes[begin, end) in place; returns whether anything changed.
bool Canonicalize(char* begin, char* end);

}  // namespace cp932

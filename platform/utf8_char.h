// One UTF-8 character: the one decoding step every walk over UTF-8 takes (the
// decoder, the validators, the display widths, the conversions), and writing
// one code point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What a byte tells as the first of a character: the character's length
// (0: no character begins with it), and the range the byte after it must lie
// in, which rules out overlong forms, surrogates and code points past
// U+10FFFF; every later byte lies in 0x80..0xBF.
struct Utf8Lead {
  std::uint8_t length;
  std::uint8_t low;
  std::uint8_t high;
};

constexpr Utf8Lead Utf8LeadOf(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b >= 0xE0 && b <= 0xEF)
    return {3, static_cast<std::uint8_t>(b == 0xE0 ? 0xA0 : 0x80),
            static_cast<std::uint8_t>(b == 0xED ? 0x9F : 0xBF)};
  if (b >= 0xF0 && b <= 0xF4)
    return {4, static_cast<std::uint8_t>(b == 0xF0 ? 0x90 : 0x80),
            static_cast<std::uint8_t>(b == 0xF4 ? 0x8F : 0xBF)};
  return {0, 0, 0};
}

inline constexpr std::array<Utf8Lead, 256> kUtf8Leads = [] {
  std::array<Utf8Lead, 256> leads{};
  for (int b = 0; b < 256; ++b) leads[static_cast<std::size_t>(b)] = Utf8LeadOf(static_cast<unsigned char>(b));
  return leads;
}();

constexpr bool IsUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// How the bytes at a place read as UTF-8.
enum class Utf8Read : std::uint8_t {
  Char,     // a whole character
  Invalid,  // the byte there begins no character (length 1)
  Cut,      // the bytes up to the end begin a character the end cuts off
};

struct Utf8Step {
  Utf8Read read;
  std::uint8_t length;  // the character's, 1 for an invalid byte, the bytes left when cut
  char32_t code;        // the character's code point; 0 unless read is Char
};

// Reads the character that begins at p (p < end).
inline Utf8Step DecodeUtf8(const unsigned char* p, const unsigned char* end) {
  const unsigned char b = *p;
  if (b < 0x80) return {Utf8Read::Char, 1, b};
  const Utf8Lead lead = kUtf8Leads[b];
  if (lead.length == 0) return {Utf8Read::Invalid, 1, 0};
  const auto left = static_cast<std::size_t>(end - p);
  char32_t code = b & (0x7Fu >> lead.length);
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (i == left) return {Utf8Read::Cut, static_cast<std::uint8_t>(left), 0};
    const unsigned char next = p[i];
    if (i == 1 ? next < lead.low || next > lead.high : !IsUtf8Continuation(next))
      return {Utf8Read::Invalid, 1, 0};
    code = (code << 6) | (next & 0x3Fu);
  }
  return {Utf8Read::Char, lead.length, code};
}

// Writes c (at most U+10FFFF) at out, which has room for four bytes; returns
// the end of what it wrote.
inline char* WriteUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

inline void AppendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(WriteUtf8(bytes, c) - bytes));
}

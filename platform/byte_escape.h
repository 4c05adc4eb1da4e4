// How the UTF-8 working form carries a byte that is not valid in its file's
// encoding: as the code point U+DC00 + the byte, a lone low surrogate that no
// valid text holds, written as the three bytes ED B0..B3 80..BF. Such an
// escape can never be read as a line end, a blank, a tab or a character of
// its own, compares equal only to the escape of the same byte, takes one
// display column, and goes back into every result file as the byte itself.
// Lines that stay CP932 bytes carry their invalid bytes as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kByteEscapeLength = 3;

// Writes the escape of byte at out; returns the end of it.
inline char* WriteByteEscape(char* out, unsigned char byte) {
  out[0] = static_cast<char>(0xED);
  out[1] = static_cast<char>(0xB0 | (byte >> 6));
  out[2] = static_cast<char>(0x80 | (byte & 0x3F));
  return out + kByteEscapeLength;
}

inline void AppendByteEscape(std::string& out, unsigned char byte) {
  char escape[kByteEscapeLength];
  out.append(escape, static_cast<std::size_t>(WriteByteEscape(escape, byte) - escape));
}

// True when an escape starts at p (before end).
inline bool IsByteEscape(const char* p, const char* end) {
  return end - p >= static_cast<std::ptrdiff_t>(kByteEscapeLength) &&
         static_cast<unsigned char>(p[0]) == 0xED &&
         (static_cast<unsigned char>(p[1]) & 0xFC) == 0xB0 &&
         (static_cast<unsigned char>(p[2]) & 0xC0) == 0x80;
}

// The byte an escape at text[pos] stands for, or nothing when none starts there.
inline std::optional<unsigned char> EscapedByteAt(std::string_view text, std::size_t pos) {
  if (pos > text.size() || !IsByteEscape(text.data() + pos, text.data() + text.size()))
    return std::nullopt;
  return static_cast<unsigned char>(((static_cast<unsigned char>(text[pos + 1]) & 0x03) << 6) |
                                    (static_cast<unsigned char>(text[pos + 2]) & 0x3F));
}

// True when text may hold an escape (every escape begins with 0xED, as do
// some valid characters): the quick test before looking closer.
inline bool MayHoldByteEscape(std::string_view text) {
  return text.find('\xED') != std::string_view::npos;
}

// Appends text with every escape in it written as the byte it stands for:
// the working form as it goes into a file.
inline void AppendUnescaped(std::string& out, std::string_view text) {
  std::size_t done = 0;
  for (std::size_t pos = text.find('\xED'); pos != std::string_view::npos;
       pos = text.find('\xED', pos)) {
    if (const auto byte = EscapedByteAt(text, pos)) {
      out.append(text.substr(done, pos - done));
      out.push_back(static_cast<char>(*byte));
      pos += kByteEscapeLength;
      done = pos;
    } else {
      ++pos;
    }
  }
  out.append(text.substr(done));
}

inline std::string Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUnescaped(out, text);
  return out;
}

// The characters of a line's text as the in-line differences and the viewer
// see them: the units of platform/text_units.h, which the reports read as
// well, so that every display of a line shows the same characters and the
// same invalid bytes; and characters made of a letter and the marks that
// combine with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One code point of a line, or bytes that are not valid in the line's
// encoding (TextUnit), with where it stands.
struct LineUnit {
  std::size_t begin = 0;   // where its bytes start in the line
  std::size_t length = 0;  // how many bytes of the line it takes
  char32_t code = 0;       // the code point of a character
  // For bytes that are not valid: how many (1, or 2 for a CP932 code that no
  // character has) and which; 0 for a character.
  std::uint8_t invalidCount = 0;
  std::array<unsigned char, 2> invalidBytes{};

  bool invalid() const { return invalidCount != 0; }
};

// The unit at text[pos], pos < text.size(). utf8: the text is the working
// form; else CP932 bytes.
LineUnit LineUnitAt(std::string_view text, std::size_t pos, bool utf8);

// Where the character that starts at text[pos] ends: its first unit and the
// units after it that take no column of their own (combining marks, joiners,
// variation selectors). A byte that is not valid stands alone.
std::size_t CharEnd(std::string_view text, std::size_t pos, bool utf8);

// The characters of a text one at a time, as every display of a line and
// every comparison of its characters read them. A byte that is not valid in
// the text's encoding is never dropped and never read as a character: it
// makes a unit of its own, by the rule the decoders follow (japanese_tables.h,
// ReadCp932), so that a CP932 line shows the same characters and the same
// invalid bytes as the working form decoded from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class TextForm : std::uint8_t {
  Cp932,    // CP932 bytes
  Working,  // the UTF-8 working form, with its escapes (byte_escape.h)
  Utf8,     // any other UTF-8 text (a path, a name), where no escape is meant
};

// One character, or bytes that are not valid: in CP932 a lone lead byte, a
// byte that begins no character, or the two bytes of a code no character has
// (kept together, so that its trail byte is not read as a character); in the
// working form an escape; in either UTF-8 form a byte that begins no valid
// sequence.
struct TextUnit {
  std::uint8_t length = 0;  // the bytes of the text it takes
  // For bytes that are not valid: how many (1, or 2 for a CP932 code no
  // character has) and which; 0 for a character.
  std::uint8_t invalidCount = 0;
  std::array<unsigned char, 2> invalidBytes{};
  char32_t code = 0;  // the character's code point
  // A CP932 code whose character another code has as well (the NEC and IBM
  // duplicates): converters differ on which code the character goes back to.
  bool twin = false;

  bool invalid() const { return invalidCount != 0; }
};

// The unit at text[pos] of CP932 bytes; of UTF-8, with escapes read as the
// bytes they carry when `escapes` (the working form).
TextUnit Cp932UnitAt(std::string_view text, std::size_t pos);
TextUnit Utf8UnitAt(std::string_view text, std::size_t pos, bool escapes);

// The unit at text[pos], pos < text.size().
inline TextUnit TextUnitAt(std::string_view text, std::size_t pos, TextForm form) {
  const auto b = static_cast<unsigned char>(text[pos]);
  if (b < 0x80) return TextUnit{1, 0, {}, b, false};
  return form == TextForm::Cp932 ? Cp932UnitAt(text, pos)
                                 : Utf8UnitAt(text, pos, form == TextForm::Working);
}

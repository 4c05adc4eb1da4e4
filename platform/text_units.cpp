/*
 * Reads one unit at a position in CP932 bytes or UTF-8 text, either a character with its code
 * point or the bytes that are not valid. Cp932UnitAt keeps to what ReadCp932 reads, so its units
 * match the working form decoded from the same bytes.
 */
#include "platform/text_units.h"

#include <optional>

#include "platform/byte_escape.h"
#include "platform/japanese_tables.h"
#include "platform/text_encoding.h"

namespace {

TextUnit InvalidUnit(std::size_t length, unsigned char first, std::uint8_t count = 1,
                     unsigned char second = 0) {
  return TextUnit{static_cast<std::uint8_t>(length), count, {first, second}, 0, false};
}

}  // namespace

TextUnit Cp932UnitAt(std::string_view text, std::size_t pos) {
  const japanese::Tables& t = japanese::JapaneseTables();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const japanese::Cp932Read read = japanese::ReadCp932(t, p, p + (text.size() - pos));
  if (read.c != 0)
    return TextUnit{
        read.length, 0, {}, japanese::UnpackChar(read.c), japanese::IsCp932Twin(t, p, read.length)};
  if (read.length == 2) return InvalidUnit(2, p[0], 2, p[1]);
  // One invalid byte; so is a lead byte that ends the text (length 0).
  return InvalidUnit(1, p[0]);
}

TextUnit Utf8UnitAt(std::string_view text, std::size_t pos, bool escapes) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  // In the working form an escape is taken whole, kByteEscapeLength bytes long, as the one invalid
  // byte it carries; plain UTF-8 decodes those bytes as they stand.
  if (escapes)
    if (const std::optional<unsigned char> escaped = EscapedByteAt(text, pos))
      return InvalidUnit(kByteEscapeLength, *escaped);
  char32_t code = 0;
  const std::size_t length = Utf8SequenceAt(text, pos, code);
  // A stray, overlong, surrogate or cut sequence takes only its first byte, so the next unit
  // starts right after it.
  if (length == 0) return InvalidUnit(1, byte);
  return TextUnit{static_cast<std::uint8_t>(length), 0, {}, code, false};
}

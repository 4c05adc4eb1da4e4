#include "core/inline_diff_chars.h"

#include <memory>
#include <string>

#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/codepage_chars.h"
#include "platform/display_width.h"
#include "platform/text_encoding.h"

namespace {

// The code point of every CP932 code of one or two bytes, 0 for the codes no
// character has: asked of the system's converter once, so that decoding a
// line costs a table read a character.
class Cp932Table {
 public:
  Cp932Table() : codes_(std::make_unique<std::array<char16_t, 0x10000>>()) {
    codes_->fill(0);
    for (unsigned byte = 0; byte <= 0xFF; ++byte)
      if (!cp932::IsLeadByte(static_cast<unsigned char>(byte))) Learn({static_cast<char>(byte)});
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
        if (cp932::IsTrailByte(static_cast<unsigned char>(trail)))
          Learn({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  // The code point of a one-byte code (the byte) or a two-byte one (lead <<
  // 8 | trail); 0 when no character has it (and for the byte 0, which the
  // caller never asks for).
  char32_t operator[](unsigned code) const { return (*codes_)[code]; }

 private:
  void Learn(const std::string& bytes) {
    std::string utf8;
    char32_t code = 0;
    if (!cp932::AppendCharAsUtf8(bytes, utf8) || utf8.empty() ||
        Utf8SequenceAt(utf8, 0, code) != utf8.size() || code > 0xFFFF)
      return;
    unsigned index = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 2) index = index << 8 | static_cast<unsigned char>(bytes[1]);
    (*codes_)[index] = static_cast<char16_t>(code);
  }

  std::unique_ptr<std::array<char16_t, 0x10000>> codes_;
};

const Cp932Table& Cp932Codes() {
  static const Cp932Table table;
  return table;
}

LineUnit Character(std::size_t pos, std::size_t length, char32_t code) {
  return LineUnit{pos, length, code, 0, {}};
}

LineUnit InvalidBytes(std::size_t pos, std::size_t length, unsigned char first,
                      std::uint8_t count = 1, unsigned char second = 0) {
  return LineUnit{pos, length, 0, count, {first, second}};
}

LineUnit Cp932UnitAt(std::string_view text, std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) return Character(pos, 1, byte);
  const Cp932Table& codes = Cp932Codes();
  if (cp932::CharLength(text, pos) == 2) {
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    const char32_t code = codes[static_cast<unsigned>(byte << 8 | trail)];
    // A code no character has keeps both bytes together, so that its trail
    // byte is not read as a character of its own.
    return code != 0 ? Character(pos, 2, code) : InvalidBytes(pos, 2, byte, 2, trail);
  }
  const char32_t code = cp932::IsLeadByte(byte) ? 0 : codes[byte];
  return code != 0 ? Character(pos, 1, code) : InvalidBytes(pos, 1, byte);
}

LineUnit Utf8UnitAt(std::string_view text, std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) return Character(pos, 1, byte);
  if (const std::optional<unsigned char> escaped = EscapedByteAt(text, pos))
    return InvalidBytes(pos, kByteEscapeLength, *escaped);
  char32_t code = 0;
  const std::size_t length = Utf8SequenceAt(text, pos, code);
  return length != 0 ? Character(pos, length, code) : InvalidBytes(pos, 1, byte);
}

}  // namespace

LineUnit LineUnitAt(std::string_view text, std::size_t pos, bool utf8) {
  return utf8 ? Utf8UnitAt(text, pos) : Cp932UnitAt(text, pos);
}

std::size_t CharEnd(std::string_view text, std::size_t pos, bool utf8) {
  const LineUnit first = LineUnitAt(text, pos, utf8);
  std::size_t end = pos + first.length;
  if (first.invalid()) return end;
  while (end < text.size()) {
    const LineUnit next = LineUnitAt(text, end, utf8);
    if (next.invalid() || CharColumns(next.code) != 0) break;
    end += next.length;
  }
  return end;
}

#include "platform/display_width.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/byte_escape.h"
#include "platform/char_columns.h"
#include "platform/text_encoding.h"

namespace {

// The columns of every character of the Basic Multilingual Plane, looked up
// once, so that laying out a large result costs one array read a character.
class BmpColumns {
 public:
  BmpColumns() {
    for (char32_t c = 0; c < table_.size(); ++c)
      table_[c] = static_cast<std::uint8_t>(ColumnsFromTables(c));
  }
  int operator[](char32_t c) const { return table_[c]; }

 private:
  std::array<std::uint8_t, 0x10000> table_;
};

const BmpColumns& Bmp() {
  static const BmpColumns bmp;
  return bmp;
}

// CharAt with the characters of the Basic Multilingual Plane written in three
// bytes (kana, kanji, full-width forms) decoded on the spot: the common case
// of Japanese text, where a call per character would cost more than the
// lookup.
inline std::size_t NextChar(const BmpColumns& bmp, std::string_view utf8, std::size_t pos,
                            int& columns) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data()) + pos;
  if (s[0] < 0x80) {
    columns = 1;
    return 1;
  }
  if ((s[0] & 0xF0) == 0xE0 && utf8.size() - pos >= 3 && (s[1] & 0xC0) == 0x80 &&
      (s[2] & 0xC0) == 0x80) {
    const char32_t c =
        static_cast<char32_t>(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
    if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
      columns = bmp[c];
      return 3;
    }
  }
  return CharAt(utf8, pos, columns);
}

}  // namespace

int CharColumns(char32_t c) { return c < 0x10000 ? Bmp()[c] : ColumnsFromTables(c); }

std::size_t CharAt(std::string_view utf8, std::size_t pos, int& columns) {
  const unsigned char b = static_cast<unsigned char>(utf8[pos]);
  if (b < 0x80) {
    columns = 1;
    return 1;
  }
  // The escape of an invalid byte is one column, as the byte is on its own.
  if (IsByteEscape(utf8.data() + pos, utf8.data() + utf8.size())) {
    columns = 1;
    return kByteEscapeLength;
  }
  char32_t c = 0;
  const std::size_t len = Utf8SequenceAt(utf8, pos, c);
  if (len == 0) {
    columns = 1;
    return 1;
  }
  columns = CharColumns(c);
  return len;
}

std::size_t FitColumns(std::string_view utf8, std::size_t width, std::size_t& used) {
  const BmpColumns& bmp = Bmp();
  // ASCII at the start is one column a byte: as much of it as fits is passed
  // over eight bytes at a time.
  std::size_t pos = 0;
  const std::size_t asciiLimit = std::min(utf8.size(), width);
  for (std::uint64_t word; pos + 8 <= asciiLimit; pos += 8) {
    std::memcpy(&word, utf8.data() + pos, sizeof word);
    if ((word & 0x8080808080808080) != 0) break;
  }
  used = pos;
  while (pos < utf8.size()) {
    int columns = 0;
    const std::size_t len = NextChar(bmp, utf8, pos, columns);
    if (used + static_cast<std::size_t>(columns) > width) break;
    used += static_cast<std::size_t>(columns);
    pos += len;
  }
  return pos;
}

std::size_t TextColumns(std::string_view utf8) {
  std::size_t used = 0;
  FitColumns(utf8, static_cast<std::size_t>(-1), used);
  return used;
}

#include "platform/display_width.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/byte_escape.h"
#include "platform/char_columns.h"
#include "platform/text_encoding.h"
#include "platform/utf8_char.h"

namespace {

// The columns of every character of the Basic Multilingual Plane, looked up
// once, so that laying out a large result costs one array read a character.
class BmpColumns {
 public:
  BmpColumns() {
    for (char32_t c = 0; c < table_.size(); ++c)
      table_[c] = static_cast<std::uint8_t>(ColumnsFromTables(c));
    // The escapes of invalid bytes are surrogates: one column each.
    for (char32_t c = 0xDC00; c <= 0xDCFF; ++c) table_[c] = 1;
  }
  int operator[](char32_t c) const { return table_[c]; }

 private:
  std::array<std::uint8_t, 0x10000> table_;
};

const BmpColumns& Bmp() {
  static const BmpColumns bmp;
  return bmp;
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
  const auto* const s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  while (pos < size) {
    if (pos + 8 <= size) {
      // The ASCII bytes before the next character that is not, at once.
      std::uint64_t word;
      std::memcpy(&word, s + pos, sizeof word);
      const std::uint64_t high = word & 0x8080808080808080;
      const auto ascii = static_cast<std::size_t>(std::endian::native == std::endian::little
                                                      ? std::countr_zero(high)
                                                      : std::countl_zero(high)) /
                         8;
      if (ascii > 0) {
        const std::size_t taken = std::min(ascii, width - used);
        used += taken;
        pos += taken;
        if (taken < ascii) break;
        continue;
      }
    }
    std::size_t length = 0;
    int columns = 0;
    const Utf8Step step = DecodeUtf8(s + pos, s + size);
    if (step.read == Utf8Read::Char) {
      length = step.length;
      columns = step.code < 0x10000 ? bmp[step.code] : CharColumns(step.code);
    }
    // The escape of an invalid byte, and a byte that begins no character.
    if (length == 0) length = CharAt(utf8, pos, columns);
    if (used + static_cast<std::size_t>(columns) > width) break;
    used += static_cast<std::size_t>(columns);
    pos += length;
  }
  return pos;
}

std::size_t TextColumns(std::string_view utf8) {
  std::size_t used = 0;
  FitColumns(utf8, static_cast<std::size_t>(-1), used);
  return used;
}

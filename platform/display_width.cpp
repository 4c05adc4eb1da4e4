#include "platform/display_width.h"

#include <array>
#include <cstdint>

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

}  // namespace

int CharColumns(char32_t c) {
  static const BmpColumns bmp;
  return c < 0x10000 ? bmp[c] : ColumnsFromTables(c);
}

std::size_t CharAt(std::string_view utf8, std::size_t pos, int& columns) {
  const unsigned char b = static_cast<unsigned char>(utf8[pos]);
  if (b < 0x80) {
    columns = 1;
    return 1;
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

std::size_t TextColumns(std::string_view utf8) {
  std::size_t total = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    int columns = 0;
    pos += CharAt(utf8, pos, columns);
    total += static_cast<std::size_t>(columns);
  }
  return total;
}

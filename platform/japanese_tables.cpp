#include "platform/japanese_tables.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage_chars.h"
#include "platform/jis_x0212_table.h"
#include "platform/text_encoding.h"

namespace japanese {
namespace {

// The packed form of one character given as UTF-8 (as the converter gives
// it); 0 when it is not one character of the Basic Multilingual Plane.
PackedChar PackUtf8(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > 3) return 0;
  PackedChar c = static_cast<PackedChar>(utf8.size()) << 24;
  for (std::size_t i = 0; i < utf8.size(); ++i)
    c |= static_cast<PackedChar>(static_cast<unsigned char>(utf8[i])) << (8 * i);
  return c;
}

// The character of the CP932 code `bytes`, from the system's converter.
PackedChar Cp932Char(std::string_view bytes, bool& foldable) {
  std::string utf8;
  if (!cp932::AppendCharAsUtf8(bytes, utf8)) return 0;
  foldable = foldable || HasFoldable(utf8);
  return PackUtf8(utf8);
}

// The private use character that user-defined cell `index` (counted from 0,
// rows 85-94 of JIS X 0208 first, then those of JIS X 0212) stands for, as
// CP932 gives its user-defined codes.
PackedChar UserDefinedChar(unsigned index) { return PackChar(0xE000 + index); }

void BuildCp932(Tables& t) {
  for (unsigned b = 0; b < 256; ++b) t.cp932Single[b] = 0;
  for (unsigned b = 0xA1; b <= 0xDF; ++b) {
    const char byte = static_cast<char>(b);
    t.cp932Single[b] = Cp932Char(std::string_view(&byte, 1), t.cp932Foldable);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    PackedChar* const row = t.cp932Pairs[Cp932LeadIndex(static_cast<unsigned char>(lead))];
    for (unsigned trail = 0; trail < 256; ++trail) {
      row[trail] = 0;
      if (trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
      const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      row[trail] = Cp932Char(std::string_view(code, 2), t.cp932Foldable);
    }
  }
}

// Marks the codes whose character has more than one code (ASCII counts as
// the code of its own character).
void FindCp932Twins(Tables& t) {
  std::vector<std::uint8_t> codes(0x10000, 0);
  for (unsigned c = 0; c < 0x80; ++c) codes[c] = 1;
  const auto each = [&t](auto&& visit) {
    for (unsigned b = 0x80; b < 256; ++b) visit(b, t.cp932Single[b]);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0; trail < 256; ++trail)
        visit(lead << 8 | trail,
              t.cp932Pairs[Cp932LeadIndex(static_cast<unsigned char>(lead))][trail]);
    }
  };
  each([&codes](unsigned, PackedChar c) {
    if (c != 0 && codes[UnpackChar(c)] < 2) ++codes[UnpackChar(c)];
  });
  each([&codes, &t](unsigned code, PackedChar c) {
    if (c != 0 && codes[UnpackChar(c)] > 1) t.cp932Twins.set(code);
  });
}

void BuildJis(Tables& t) {
  for (unsigned row = 1; row <= 94; ++row) {
    for (unsigned column = 1; column <= 94; ++column) {
      unsigned char lead = 0, trail = 0;
      JisCellToCp932(row, column, lead, trail);
      // Rows 85-88 and 93-94 fall on CP932's unused leads 0xEB, 0xEC, 0xEF.
      const PackedChar cp932 = t.cp932Pairs[Cp932LeadIndex(lead)][trail];
      t.jis0208[row - 1][column - 1] = cp932;
      t.eucJp0208[row - 1][column - 1] =
          row <= 84 ? cp932 : UserDefinedChar((row - 85) * 94 + column - 1);
      t.jis0212[row - 1][column - 1] =
          row <= static_cast<unsigned>(kJisX0212TableRows)
              ? (kJisX0212Cells[row - 1][column - 1] != 0
                     ? PackChar(kJisX0212Cells[row - 1][column - 1])
                     : 0)
              : UserDefinedChar(10 * 94 + (row - 85) * 94 + column - 1);
    }
  }
}

}  // namespace

const Tables& JapaneseTables() {
  static const std::unique_ptr<const Tables> tables = [] {
    auto t = std::make_unique<Tables>();
    BuildCp932(*t);
    FindCp932Twins(*t);
    BuildJis(*t);
    return t;
  }();
  return *tables;
}

}  // namespace japanese

// The character tables of the Japanese encodings, as the decoders and every
// reader of a CP932 line's characters (text_units.h) use them: every code of
// CP932, and every cell of JIS X 0208 and JIS X 0212 as EUC-JP and
// ISO-2022-JP read them, each held as its UTF-8 bytes ready to be written.
// Built once, on first use, from the system's CP932 converter
// (codepage_chars.h) and our JIS X 0212 table, so that every encoding reads
// the same on every system.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "platform/codepage.h"

namespace japanese {

// One character as UTF-8, packed: its bytes in the low three bytes (the first
// byte lowest), its length in the top byte; 0 for a code that holds none.
// Every character of these tables lies in the Basic Multilingual Plane, so
// three bytes always suffice.
using PackedChar = std::uint32_t;

// The packed UTF-8 of a code point below U+10000.
constexpr PackedChar PackChar(char32_t c) {
  if (c < 0x80) return (1u << 24) | c;
  if (c < 0x800) return (2u << 24) | (0xC0 | (c >> 6)) | ((0x80 | (c & 0x3F)) << 8);
  return (3u << 24) | (0xE0 | (c >> 12)) | ((0x80 | ((c >> 6) & 0x3F)) << 8) |
         ((0x80 | (c & 0x3F)) << 16);
}

// The code point of a packed character.
constexpr char32_t UnpackChar(PackedChar c) {
  const unsigned length = c >> 24;
  const char32_t b0 = c & 0xFF, b1 = (c >> 8) & 0x3F, b2 = (c >> 16) & 0x3F;
  if (length == 1) return b0;
  if (length == 2) return (b0 & 0x1F) << 6 | b1;
  return (b0 & 0x0F) << 12 | b1 << 6 | b2;
}

// Writes c, a character of a table (never 0), at out; returns its end. Three
// bytes are always written, so out needs room for three.
inline char* WritePackedChar(char* out, PackedChar c) {
  out[0] = static_cast<char>(c & 0xFF);
  out[1] = static_cast<char>((c >> 8) & 0xFF);
  out[2] = static_cast<char>((c >> 16) & 0xFF);
  return out + (c >> 24);
}

// The index of a CP932 lead byte (0x81-0x9F, 0xE0-0xFC) in Tables::cp932Pairs.
constexpr std::size_t Cp932LeadIndex(unsigned char lead) {
  return lead <= 0x9F ? lead - 0x81u : lead - 0xC1u;
}

// The CP932 bytes of a JIS X 0208 cell (row and column 1 to 94), rows 1 to 94.
constexpr void JisCellToCp932(unsigned row, unsigned column, unsigned char& lead,
                              unsigned char& trail) {
  lead = static_cast<unsigned char>((row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0));
  trail = static_cast<unsigned char>(row % 2 == 1 ? column + (column <= 63 ? 0x3F : 0x40)
                                                  : column + 0x9E);
}

// The JIS X 0208 cell (row and column 1 to 94) of a CP932 lead and trail
// byte; rows past 94 for the user-defined leads 0xF0-0xFC.
constexpr void Cp932ToJisCell(unsigned char lead, unsigned char trail, unsigned& row,
                              unsigned& column) {
  const unsigned pairRow = lead <= 0x9F ? lead - 0x81u : lead - 0xC1u;  // two rows each
  if (trail >= 0x9F) {
    row = pairRow * 2 + 2;
    column = trail - 0x9Eu;
  } else {
    row = pairRow * 2 + 1;
    column = trail - (trail >= 0x80 ? 0x40u : 0x3Fu);
  }
}

struct Tables {
  // CP932: the single bytes (the half-width katakana 0xA1-0xDF; 0 for every
  // other byte, ASCII included, which the decoders copy themselves), and the
  // pairs of a lead byte (by Cp932LeadIndex) and a trail byte.
  PackedChar cp932Single[256];
  PackedChar cp932Pairs[60][256];
  // The CP932 codes (a byte, or lead << 8 | trail) whose character another
  // code has as well: NEC row 13 and the NEC-selected IBM extensions beside
  // the IBM extensions. Converters differ on which of the codes such a
  // character goes back to.
  std::bitset<0x10000> cp932Twins;
  // Some CP932 code gives a character that FoldEquivalents changes.
  bool cp932Foldable = false;
  // JIS X 0208 cells [row - 1][column - 1] as ISO-2022-JP reads them: the
  // cells of CP932 (NEC row 13 and, in rows 89-92, the NEC-selected IBM
  // extensions included).
  PackedChar jis0208[94][94];
  // The same as EUC-JP reads them: rows 1-84 as above, the user-defined rows
  // 85-94 as the private use characters U+E000-U+E3AB.
  PackedChar eucJp0208[94][94];
  // JIS X 0212 cells after 0x8F in EUC-JP (and in ISO-2022-JP after ESC $ ( D):
  // rows 1-84 from our table, the user-defined rows 85-94 as U+E3AC-U+E757.
  PackedChar jis0212[94][94];
};

// The tables, built by the first caller (thread-safe).
const Tables& JapaneseTables();

// What CP932 reads at p (before end): a character of one or two bytes, or
// bytes that are not valid. A lead byte with a trail byte after it is one
// code of two bytes; when no character has that code, both bytes are invalid
// and the trail byte is not read again as a character of its own, so that
// the text never gets out of step. A lead byte before a byte that cannot
// follow it, or a byte that begins no character, is one invalid byte.
struct Cp932Read {
  PackedChar c = 0;         // the character; 0 when the bytes are not valid
  std::uint8_t length = 0;  // bytes read; 0 when a lead byte is the last byte before end
};

inline Cp932Read ReadCp932(const Tables& t, const unsigned char* p, const unsigned char* end) {
  const unsigned char b = *p;
  if (b < 0x80) return {PackChar(b), 1};
  if (!cp932::IsLeadByte(b)) return {t.cp932Single[b], 1};
  if (end - p < 2) return {0, 0};
  if (!cp932::IsTrailByte(p[1])) return {0, 1};
  return {t.cp932Pairs[Cp932LeadIndex(b)][p[1]], 2};
}

// Whether the code of length bytes at p, which ReadCp932 read as a
// character, shares that character with another code.
inline bool IsCp932Twin(const Tables& t, const unsigned char* p, std::size_t length) {
  return t.cp932Twins[length == 2 ? static_cast<std::size_t>(p[0] << 8 | p[1]) : p[0]];
}

}  // namespace japanese

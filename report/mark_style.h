// How every display that colours rows shows the four marks (the viewer, the
// HTML report): one symbol each, so that no mark depends on colour alone, a
// row's background and a stronger colour for the mark itself, for light and
// for dark surroundings, and the colour of the characters that differ on a
// changed row. Colours are 0xRRGGBB. Only A: warm; only B: blue; changed:
// yellow; told apart by hue and by lightness, so that they differ in grey
// too, and light (light set) or dark (dark set) enough behind ordinary text
// to keep it readable.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/records.h"

struct MarkStyle {
  std::string_view symbol;
  std::uint32_t rowLight;
  std::uint32_t markLight;
  std::uint32_t rowDark;
  std::uint32_t markDark;
};

// Indexed by RowMark. Rows of the same lines take the surroundings' own
// background: their row colours stand for none.
inline constexpr std::array<MarkStyle, kRowMarkCount> kMarkStyles = {{
    {"<", 0xFFD9CC, 0xE06C4A, 0x5E2E24, 0xF08666},  // OnlyA
    {">", 0xD3E4FF, 0x3D7FE0, 0x1F3B63, 0x6FA8FF},  // OnlyB
    {"≠", 0xFFF1B0, 0xD9A400, 0x4E451C, 0xF0C83C},  // Modified
    {"", 0, 0xC8C8C8, 0, 0x555555},                 // Unused
    {"=", 0, 0xC8C8C8, 0, 0x555555},                // Same
}};

inline constexpr const MarkStyle& StyleOf(RowMark mark) {
  return kMarkStyles[static_cast<std::size_t>(mark)];
}

// The characters that differ on a changed row.
inline constexpr std::uint32_t kChangedCharsLight = 0xFFC24D;
inline constexpr std::uint32_t kChangedCharsDark = 0x8C6A10;

// The characters of JIS X 0212 as EUC-JP reads them after the byte 0x8F,
// a table of our own so that both systems read them alike.
#pragma once

#include <cstdint>

inline constexpr int kJisX0212TableRows = 84;

// kJisX0212Cells[row - 1][column - 1]: the code point of a cell of rows 1 to
// 84, 0 where the cell holds no character.
extern const std::uint16_t kJisX0212Cells[kJisX0212TableRows][94];

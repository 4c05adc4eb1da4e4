// Display columns of UTF-8 text as a monospaced editor shows it, from the
// Unicode character data.
#pragma once

#include <cstddef>
#include <string_view>

// Columns of one character: 2 for East Asian Wide and Fullwidth characters,
// 0 for combining marks and format characters, 1 for every other one.
int CharColumns(char32_t c);

// Length of the character at utf8[pos] and its columns. The escape of an
// invalid byte (byte_escape.h) is one column wide, and so is a byte that
// begins neither valid UTF-8 nor an escape, a character of its own.
std::size_t CharAt(std::string_view utf8, std::size_t pos, int& columns);

// Length in bytes of the longest start of a UTF-8 text that fits in width
// columns; used gets the columns it takes.
std::size_t FitColumns(std::string_view utf8, std::size_t width, std::size_t& used);

// Columns of a whole UTF-8 text.
std::size_t TextColumns(std::string_view utf8);

// The columns of one character from the system's Unicode character data:
// ICU's properties where ICU is present, a table of our own on Windows.
// display_width looks each answer up once and keeps it.
#pragma once

// 2 for East Asian Wide and Fullwidth characters, 0 for combining marks and
// format characters, 1 for every other one.
int ColumnsFromTables(char32_t c);

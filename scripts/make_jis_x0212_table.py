#!/usr/bin/env python3
"""Writes platform/jis_x0212_table.cpp: the characters of the JIS X 0212
cells that EUC-JP reads after the byte 0x8F, rows 1 to 84, as the
Microsoft-compatible EUC-JP table of glibc's iconv (EUC-JP-MS) gives them:
JIS X 0212 itself, its tilde and broken bar as the full-width forms, and the
IBM extensions CP932 has beyond JIS X 0212 in rows 83 and 84. Rows 85 to 94
(user-defined characters) are computed where the table is used.

Both builds read the table, so that EUC-JP decodes the same on Linux and on
Windows, whose converters have no such table. Run it by hand on Linux:

  scripts/make_jis_x0212_table.py > platform/jis_x0212_table.cpp
"""
import subprocess

ROWS = 84


def decode(cell):
    run = subprocess.run(["iconv", "-f", "EUC-JP-MS", "-t", "UTF-16BE"], input=cell,
                         capture_output=True, check=False)
    if run.returncode != 0 or len(run.stdout) != 2:
        return 0
    return int.from_bytes(run.stdout, "big")


def main():
    print("// The characters of the JIS X 0212 cells, rows 1 to 84 (0 where a cell")
    print("// holds none). Made by scripts/make_jis_x0212_table.py; do not edit.")
    print('#include "platform/jis_x0212_table.h"')
    print()
    print("// clang-format off")
    print("const std::uint16_t kJisX0212Cells[kJisX0212TableRows][94] = {")
    for row in range(1, ROWS + 1):
        cells = [decode(bytes([0x8F, row + 0xA0, col + 0xA0])) for col in range(1, 95)]
        if not any(cells):
            print(f"    {{}},  // row {row}")
            continue
        print(f"    {{  // row {row}")
        for i in range(0, 94, 10):
            print("        " + " ".join(f"0x{c:04X}," for c in cells[i:i + 10]))
        print("    },")
    print("};")
    print("// clang-format on")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints kOtherEverydayKanji for platform/text_encoding_kanji.cpp: the kanji
of the general-use (joyo) and personal-name (jinmeiyo) lists, from the Unicode
Han database of Debian's unicode-data package, that JIS X 0208 holds and that
the two school-grade lists of that file do not already name. Run it by hand:

  scripts/make_everyday_kanji.py
"""
import bz2
import os
import re

UNIHAN = "/usr/share/unicode/Unihan_OtherMappings.txt.bz2"
SOURCE = os.path.join(os.path.dirname(__file__), "..", "platform", "text_encoding_kanji.cpp")


def main():
    listed = set()
    with bz2.open(UNIHAN, "rt", encoding="utf-8") as f:
        for line in f:
            m = re.match(r"U\+([0-9A-F]+)\tk(Joyo|Jinmeiyo)Kanji\t", line)
            if m:
                listed.add(chr(int(m.group(1), 16)))
    source = open(SOURCE, encoding="utf-8").read()
    grades = source.split("kOtherEverydayKanji")[0]
    taught = set("".join(re.findall(r'"([^"]*)"', grades)))

    def in_jis_x0208(c):
        try:
            return len(c.encode("euc_jp")) == 2
        except UnicodeEncodeError:
            return False

    other = "".join(sorted(c for c in listed - taught if in_jis_x0208(c)))
    print("const char* const kOtherEverydayKanji =")
    lines = [f'    "{other[i:i + 20]}"' for i in range(0, len(other), 20)]
    print("\n".join(lines) + ";")


if __name__ == "__main__":
    main()

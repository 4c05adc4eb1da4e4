#!/usr/bin/env python3
"""Makes the benchmark's pair (old.txt, new.txt, from make_bench_files.py) in
every input encoding, beside them in the data folder:

  {old,new}-utf8.txt        UTF-8
  {old,new}-eucjp.txt       EUC-JP
  {old,new}-jis.txt         ISO-2022-JP (half-width katakana by ESC ( I)
  {old,new}-utf16le.txt     UTF-16LE with a byte-order mark
  {old,new}-utf16be.txt     UTF-16BE without one

Files already newer than their source are left as they are.
"""
import os
import sys

ENCODINGS = {
    "utf8": ("utf-8", b""),
    "eucjp": ("euc_jp", b""),
    "jis": ("iso2022_jp_ext", b""),
    "utf16le": ("utf-16-le", b"\xff\xfe"),
    "utf16be": ("utf-16-be", b""),
}


def main(data):
    for name in ("old", "new"):
        source = os.path.join(data, name + ".txt")
        text = None
        for suffix, (codec, mark) in ENCODINGS.items():
            target = os.path.join(data, f"{name}-{suffix}.txt")
            if os.path.exists(target) and os.path.getmtime(target) > os.path.getmtime(source):
                continue
            if text is None:
                with open(source, "rb") as f:
                    text = f.read().decode("cp932")
            with open(target, "wb") as f:
                f.write(mark + text.encode(codec))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "data"))

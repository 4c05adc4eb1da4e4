#!/usr/bin/env python3
"""Makes a pair of large files from the benchmark's 1,000,000-line pair.

  big-old.txt, big-new.txt  old.txt and new.txt repeated until each holds at
                            least SIZE bytes (default 2 GiB); each copy's
                            lines carry the copy's number, so that no line
                            of one copy equals a line of another

Usage: make_big_pair.py DATA_DIR [SIZE_BYTES]
"""
import os
import sys


def write_copies(source, target, size):
    with open(source, "rb") as f:
        lines = f.read().split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    written = 0
    copy = 0
    with open(target + ".part", "wb") as out:
        while written < size:
            prefix = b"%d " % copy
            chunk = b"".join(prefix + line + b"\r\n" for line in lines)
            out.write(chunk)
            written += len(chunk)
            copy += 1
    os.replace(target + ".part", target)


def main():
    data = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 2 << 30
    for name in ("old", "new"):
        write_copies(os.path.join(data, name + ".txt"), os.path.join(data, "big-" + name + ".txt"),
                     size)


if __name__ == "__main__":
    main()

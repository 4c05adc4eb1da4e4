#!/usr/bin/env python3
"""Makes the benchmark's input files in CP932, always the same bytes.

  old.txt   1,000,000 lines of Japanese and ASCII words, tabs and blank lines
  new.txt   old.txt with about 0.4% of its lines deleted, 0.4% changed and
            0.4% new lines inserted
  other.txt 1,000,000 lines that share no line with old.txt
  short-old.txt, short-new.txt
            5,000,000 short lines each (numbers of up to 7 digits); every
            997th line of short-new.txt differs from short-old.txt
"""
import os
import random
import sys

LINES = 1_000_000
SHORT_LINES = 5_000_000
JAPANESE = ("比較 結果 行 文字 設定 出力 入力 変更 追加 削除 東京 大阪 会議 資料 "
            "確認 報告 予定 完了 開始 終了 注意 表示 保存 検索 顧客 請求 納品 ｶﾀｶﾅ ﾃｽﾄ "
            "データ ファイル システム プログラム テキスト エディタ").split()
ASCII = ("int return value count index buffer line file open close read write "
         "if else for while struct static const void char size_t begin end "
         "= == += ; { } ( ) 0 1 42 0x7f").split()


def make_line(rng):
    """One line: mostly words joined by blanks, some tabs, some blank lines."""
    roll = rng.random()
    if roll < 0.05:
        return ""
    words = []
    for _ in range(rng.randint(1, 9)):
        words.append(rng.choice(JAPANESE if rng.random() < 0.4 else ASCII))
    indent = "\t" * rng.randint(0, 3) if roll < 0.5 else ""
    sep = "\t" if rng.random() < 0.1 else " "
    return indent + sep.join(words) + " " + str(rng.randint(0, 99999))


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20261212)
    old = [make_line(rng) for _ in range(LINES)]

    new = []
    for line in old:
        roll = rng.random()
        if roll < 0.004:           # deleted
            continue
        if roll < 0.008:           # changed
            new.append(line + " 修正" + str(rng.randint(0, 9)))
            continue
        new.append(line)
        if roll < 0.012:           # a new line after this one
            new.append(make_line(rng) + " 挿入")

    # Every line carries a mark that no line of old.txt has.
    other = ["〒" + make_line(rng) for _ in range(LINES)]

    write_lines(os.path.join(out_dir, "old.txt"), old)
    write_lines(os.path.join(out_dir, "new.txt"), new)
    write_lines(os.path.join(out_dir, "other.txt"), other)

    # Short lines: the per-line records, not the text, dominate the memory.
    short_old = [str(rng.randrange(10_000_000)) for _ in range(SHORT_LINES)]
    short_new = [str((int(n) + 1) % 10_000_000) if i % 997 == 996 else n
                 for i, n in enumerate(short_old)]
    write_lines(os.path.join(out_dir, "short-old.txt"), short_old)
    write_lines(os.path.join(out_dir, "short-new.txt"), short_new)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "data"))

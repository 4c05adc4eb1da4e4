#!/usr/bin/env python3
"""Makes a pair of trees for the folder comparison benchmark.

    make_folder_trees.py DIR FILES FOLDERS MEAN_BYTES

DIR/a gets FILES files spread over FOLDERS folders (three levels, some with
Japanese names): Japanese and ASCII text in CP932, UTF-8 and EUC-JP with CR LF
or LF line ends, and one file in 50 binary. DIR/b is a copy of it with 1% of
the files edited (a line changed in the middle), 0.5% removed and 0.5% added.
The same arguments always make the same trees.
"""
import os
import random
import shutil
import sys

JAPANESE = [
    "会議室の予約は前日までに総務部へ連絡してください。",
    "請求書の控えを保管し、月末に経理へ提出すること。",
    "システムの更新作業は土曜日の夜に行います。",
    "新しい規程は来月一日から適用されます。",
    "ｶﾀｶﾅの半角文字も含めておきます。①②③ ㈱ 髙橋",
]
ASCII = [
    "The quick brown fox jumps over the lazy dog.",
    "for (int i = 0; i < n; ++i) total += values[i];",
    "ERROR 2026-12-14 10:05:03 connection reset by peer",
    "    return std::nullopt;  // nothing to do here",
]
FOLDER_NAMES = ["資料", "src", "報告書", "data", "設計", "test", "議事録", "lib", "共有", "tmp"]


def text_pool(rng, encoding, eol, size):
    """About size bytes of mixed lines in encoding, cut at line ends later."""
    lines = []
    total = 0
    while total < size:
        line = rng.choice(JAPANESE if rng.random() < 0.6 else ASCII)
        line = f"{rng.randrange(100000):05d} {line}"
        raw = line.encode(encoding, errors="replace") + eol
        lines.append(raw)
        total += len(raw)
    return lines


def make_folders(folders):
    """folders relative paths, three levels deep."""
    paths = []
    per_level = max(2, round(folders ** (1 / 3)))
    for i in range(per_level):
        for j in range(per_level):
            for k in range(per_level):
                if len(paths) >= folders:
                    return paths
                top = FOLDER_NAMES[i % len(FOLDER_NAMES)] + f"{i:02d}"
                paths.append(os.path.join(top, f"part{j:02d}", f"{FOLDER_NAMES[k % 10]}{k:02d}"))
    return paths


def main():
    out, files, folders, mean = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(20261214)
    pools = []
    for encoding in ("cp932", "utf-8", "euc_jp"):
        for eol in (b"\r\n", b"\n"):
            pools.append(text_pool(rng, encoding, eol, 1 << 20))
    a = os.path.join(out, "a")
    b = os.path.join(out, "b")
    shutil.rmtree(out, ignore_errors=True)
    folder_paths = make_folders(folders)
    for folder in folder_paths:
        os.makedirs(os.path.join(a, folder), exist_ok=True)
    names = []
    for n in range(files):
        folder = folder_paths[n % len(folder_paths)]
        binary = n % 50 == 7
        name = f"file{n:06d}" + (".bin" if binary else rng.choice([".txt", ".csv", "_メモ.txt"]))
        path = os.path.join(a, folder, name)
        size = max(64, int(rng.expovariate(1 / mean)))
        if binary:
            data = rng.randbytes(size)
        else:
            pool = pools[n % len(pools)]
            start = rng.randrange(len(pool))
            chunk = []
            total = 0
            i = start
            while total < size:
                chunk.append(pool[i % len(pool)])
                total += len(chunk[-1])
                i += 1
            data = b"".join(chunk)
        with open(path, "wb") as f:
            f.write(data)
        names.append((folder, name))
    shutil.copytree(a, b)
    picks = rng.sample(range(files), files // 100 + files // 100)
    edited, removed = picks[: files // 100], picks[files // 100 :]
    for n in edited:
        path = os.path.join(b, *names[n])
        with open(path, "rb") as f:
            data = f.read()
        middle = data.find(b"\n", len(data) // 2) + 1
        data = data[:middle] + b"an edited line\r\n" + data[middle:]
        with open(path, "wb") as f:
            f.write(data)
    for n in removed[: len(removed) // 2]:
        os.remove(os.path.join(b, *names[n]))
    for n in range(files // 200):
        folder = folder_paths[rng.randrange(len(folder_paths))]
        with open(os.path.join(b, folder, f"added{n:05d}.txt"), "wb") as f:
            f.write(b"".join(pools[0][:50]))


if __name__ == "__main__":
    main()

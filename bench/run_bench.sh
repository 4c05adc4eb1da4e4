#!/usr/bin/env bash
# Times pairlet-batch against `diff -y -W 110` on a pair of 1,000,000-line
# CP932 files, and against the I/O floor (reading both inputs and writing a
# file of the result's size, measured in the same run). Also times the
# matcher's worst case (two entirely different files, CHK_BUF 99) against the
# pair at the default CHK_BUF 15, the same pair converted to UTF-8 against
# the CP932 pair, and a pair of 5,000,000 short lines whose memory is mostly
# per-line records. Run by hand:
#
#   bench/run_bench.sh [BUILD_DIR]      (default: build; RUNS=5 by default)
#
# BATCH=/path/to/pairlet-batch times that program instead of the build's, to
# set an older build beside a newer one.
#
# Each case runs RUNS times, the cases taking turns (pairlet, diff, floor,
# pairlet, diff, floor, ...), so that a change in the machine's load falls on
# all of them alike; the report gives the median and the range. Wall times on
# a machine shared with other work are noisy: compare medians, and user and
# system time, which load disturbs less.
#
# The input files are made once in bench/data/ (git-ignored).
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-5}"
make_work_folder

need_time

if [[ -n "${BATCH:-}" ]]; then
  batch="$BATCH"
else
  cmake --build "$build" --target pairlet-batch >/dev/null
  batch="$build/bin/pairlet-batch"
fi

need_bench_files short-new.txt
old="$data/old.txt" new="$data/new.txt" other="$data/other.txt"
old8="$data/old-utf8.txt" new8="$data/new-utf8.txt"
short_old="$data/short-old.txt" short_new="$data/short-new.txt"
for f in old new; do
  src="$data/$f.txt" dst="$data/$f-utf8.txt"
  [[ -f "$dst" && "$dst" -nt "$src" ]] || iconv -f CP932 -t UTF-8 "$src" >"$dst"
done

# The settings: the defaults, with only CHK_BUF spelt out.
printf '[CONFIG]\r\nCHK_BUF=15\r\n' >"$work/default.ini"
printf '[CONFIG]\r\nCHK_BUF=99\r\n' >"$work/wide.ini"

cat "$old" "$new" "$other" "$old8" "$new8" "$short_old" "$short_new" >/dev/null  # warm the page cache

for ((run = 1; run <= runs; run++)); do
  measure pair "$batch" --settings "$work/default.ini" --output "$work/pair.txt" "$old" "$new"
  measure diff sh -c 'exec diff -y -W 110 "$1" "$2" >"$3"' diff "$old" "$new" "$work/diff.txt"
  # The floor: read both inputs, write as many bytes as the result holds.
  measure floor sh -c 'cat "$1" "$2" >/dev/null && head -c "$3" /dev/zero >"$4"' floor \
    "$old" "$new" "$(stat -c %s "$work/pair.txt")" "$work/floor.txt"
  measure wide "$batch" --settings "$work/wide.ini" --output "$work/other.txt" "$old" "$other"
  measure utf8 "$batch" --settings "$work/default.ini" --output "$work/pair8.txt" "$old8" "$new8"
  measure short "$batch" --settings "$work/default.ini" --output "$work/short.txt" \
    "$short_old" "$short_new"
done

input_bytes=$(( $(stat -c %s "$old") + $(stat -c %s "$new") ))
short_bytes=$(( $(stat -c %s "$short_old") + $(stat -c %s "$short_new") ))
short_lines=$(cat "$short_old" "$short_new" | tr -cd '\r' | wc -c)

python3 - "$work" "$runs" "$input_bytes" "$short_bytes" "$short_lines" <<'PY'
import os
import statistics
import sys

work, runs = sys.argv[1], int(sys.argv[2])
input_bytes, short_bytes, short_lines = (int(x) for x in sys.argv[3:6])
MiB = 1024 * 1024


def load(name):
    rows = [[float(x) for x in line.split()] for line in open(os.path.join(work, name))]
    return {key: [r[i] for r in rows] for i, key in enumerate(("wall", "user", "sys", "kib"))}


cases = {
    "pair": "pairlet-batch, pair, CHK_BUF 15",
    "diff": "diff -y -W 110, pair",
    "floor": "I/O floor (cat inputs, write result size)",
    "wide": "pairlet-batch, different, CHK_BUF 99",
    "utf8": "pairlet-batch, pair as UTF-8",
    "short": "pairlet-batch, 2 x 5,000,000 short lines",
}
t = {name: load(name) for name in cases}
med = {name: {k: statistics.median(v) for k, v in t[name].items()} for name in cases}

print(f"{runs} runs each, medians (wall range in brackets)")
print(f"{'':44}{'wall s':>8}{'(min-max)':>14}{'user s':>8}{'sys s':>7}{'peak MiB':>10}")
for name, label in cases.items():
    w = t[name]["wall"]
    m = med[name]
    rng = f"({min(w):.2f}-{max(w):.2f})"
    print(f"{label:44}{m['wall']:8.2f}{rng:>14}{m['user']:8.2f}{m['sys']:7.2f}"
          f"{m['kib'] / 1024:10.1f}")
print()


def verdict(ok):
    return "meets the target" if ok else "MISSES the target"


def ratio(a, b):
    return a / b if b else float("inf")


pair, diff, floor = med["pair"], med["diff"], med["floor"]
r = ratio(pair["wall"], diff["wall"])
print(f"time vs diff:            {r:.2f}x (target <= 0.2x): {verdict(r <= 0.2)}")
print(f"time vs I/O floor:       {ratio(pair['wall'], floor['wall']):.1f}x wall, "
      f"{ratio(pair['user'] + pair['sys'], floor['user'] + floor['sys']):.1f}x user+system")
mem = pair["kib"] * 1024 / input_bytes
print(f"memory vs input size:    {mem:.2f}x of {input_bytes / MiB:.1f} MiB "
      f"(target <= 1.6x): {verdict(mem <= 1.6)}")
w = ratio(med["wide"]["wall"], pair["wall"])
print(f"CHK_BUF 99 different vs pair: {w:.2f}x (target <= 2x): {verdict(w <= 2)}")
u = ratio(med["utf8"]["wall"], pair["wall"])
print(f"UTF-8 pair vs CP932 pair:     {u:.2f}x (target <= 1.3x): {verdict(u <= 1.3)}")
per_line = (med["short"]["kib"] * 1024 - short_bytes) / short_lines
print(f"short lines: {per_line:.1f} bytes per input line beyond the inputs' "
      f"{short_bytes / MiB:.1f} MiB (target <= 24): {verdict(per_line <= 24)}")
PY

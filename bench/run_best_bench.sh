#!/usr/bin/env bash
# Times the best alignment (CHK_ALG=1) of pairlet-batch against GNU diff's
# plain output on the 1,000,000-line pair: wall time, user+system time and
# peak memory, beside the look-ahead on the same pair. Then the cost bound:
# two 1,000,000-line files that share no line, and the pair's first file
# against the same lines shuffled (every line has its counterpart, in
# another order: the search runs into its bound at once). Last, the same
# rows of the pair (its lines as diff reads them: RET_CODE 0, TAB_CODE 0) and
# of real texts (GPL-2 against GPL-3 from /usr/share/common-licenses,
# IN_EOL 1, with RET_CODE 1 and 0): look-ahead, best, and the common lines
# of `diff` and `diff --minimal` on the same lines. Run by hand:
#
#   bench/run_best_bench.sh [BUILD_DIR]      (RUNS=3 by default)
#
# The cases take turns in each run; the table gives medians.
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-3}"
make_work_folder
need_time
cmake --build "$build" --target pairlet-batch >/dev/null
batch="$build/bin/pairlet-batch"
export LANG=C LC_ALL=C

need_bench_files short-new.txt
old="$data/old.txt" new="$data/new.txt" other="$data/other.txt"
shuffled="$data/old-shuffled.txt"
if [[ ! -f "$shuffled" || "$old" -nt "$shuffled" ]]; then
  python3 - "$old" "$shuffled" <<'PY'
import random
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")[:-1]
random.Random(20261214).shuffle(lines)
open(sys.argv[2], "wb").write(b"\r\n".join(lines) + b"\r\n")
PY
fi

printf '[OPTION]\r\nCHK_ALG=0\r\n' >"$work/lookahead.ini"
printf '[OPTION]\r\nCHK_ALG=1\r\n' >"$work/best.ini"

cat "$old" "$new" "$other" "$shuffled" >/dev/null  # warm the page cache

for ((run = 1; run <= runs; run++)); do
  measure best "$batch" --settings "$work/best.ini" --output "$work/best.txt" "$old" "$new"
  measure diff sh -c 'exec diff "$1" "$2" >"$3"' diff "$old" "$new" "$work/diff.txt"
  measure lookahead "$batch" --settings "$work/lookahead.ini" --output "$work/la.txt" "$old" "$new"
  measure other "$batch" --settings "$work/best.ini" --output "$work/other.txt" "$old" "$other"
  measure diff_other sh -c 'exec diff "$1" "$2" >"$3"' diff "$old" "$other" "$work/diff-other.txt"
  measure shuffled "$batch" --settings "$work/best.ini" --output "$work/shuffled.txt" \
    "$old" "$shuffled"
  measure diff_shuffled sh -c 'exec diff "$1" "$2" >"$3"' diff "$old" "$shuffled" \
    "$work/diff-shuffled.txt"
done

# Same rows of the best alignment against the lines diff leaves unchanged.
# (Both programs end with status 1 when the files differ.)
same_rows() {
  { "$batch" --summary --settings "$1" --output "$work/summary.txt" "$2" "$3" || true; } |
    sed -n 's/^same \([0-9]*\),.*/\1/p'
}
# The lines diff leaves unchanged; options before the two files.
diff_common() {
  { diff --unchanged-line-format='=' --old-line-format='' --new-line-format='' "$@" ||
    true; } | wc -c
}
# On the pair, lines as diff reads them: empty lines kept, tabs kept.
printf '[OPTION]\r\nCHK_ALG=0\r\n[OUTPUT]\r\nRET_CODE=0\r\nTAB_CODE=0\r\n' >"$work/raw-la.ini"
printf '[OPTION]\r\nCHK_ALG=1\r\n[OUTPUT]\r\nRET_CODE=0\r\nTAB_CODE=0\r\n' >"$work/raw-best.ini"
best_same=$(same_rows "$work/raw-best.ini" "$old" "$new")
diff_same=$(diff_common "$old" "$new")
la_same=$(same_rows "$work/raw-la.ini" "$old" "$new")

input_bytes=$(( $(stat -c %s "$old") + $(stat -c %s "$new") ))
python3 - "$work" "$runs" "$input_bytes" "$best_same" "$diff_same" "$la_same" <<'PY'
import os
import statistics
import sys

work, runs, input_bytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
best_same, diff_same, la_same = (int(x) for x in sys.argv[4:7])
MiB = 1024 * 1024


def load(name):
    rows = [[float(x) for x in line.split()] for line in open(os.path.join(work, name))]
    return {key: statistics.median(r[i] for r in rows)
            for i, key in enumerate(("wall", "user", "sys", "kib"))}


cases = {
    "best": "pairlet-batch best, pair",
    "diff": "diff (plain), pair",
    "lookahead": "pairlet-batch look-ahead, pair",
    "other": "pairlet-batch best, no line shared",
    "diff_other": "diff (plain), no line shared",
    "shuffled": "pairlet-batch best, shuffled lines",
    "diff_shuffled": "diff (plain), shuffled lines",
}
m = {name: load(name) for name in cases}
print(f"{runs} runs each, medians; inputs of the pair {input_bytes / MiB:.1f} MiB")
print(f"{'':38}{'wall s':>8}{'user s':>8}{'sys s':>7}{'peak MiB':>10}{'x inputs':>10}")
for name, label in cases.items():
    r = m[name]
    print(f"{label:38}{r['wall']:8.2f}{r['user']:8.2f}{r['sys']:7.2f}{r['kib'] / 1024:10.1f}"
          f"{r['kib'] * 1024 / input_bytes:10.2f}")
print()
t = m["best"]["wall"] / m["diff"]["wall"]
mem = m["best"]["kib"] * 1024 / input_bytes
print(f"best vs diff, time: {t:.2f}x (target <= 1x); memory {mem:.2f}x the inputs (target <= 3x)")
print(f"same rows on the pair (RET_CODE 0, TAB_CODE 0): look-ahead {la_same}, best {best_same}, "
      f"diff's common lines {diff_same}")
PY

# The real pair, as the issue tried it.
gpl2=/usr/share/common-licenses/GPL-2 gpl3=/usr/share/common-licenses/GPL-3
if [[ -f "$gpl2" && -f "$gpl3" ]]; then
  echo
  echo "GPL-2 against GPL-3, IN_EOL 1: same rows (look-ahead / best / common lines of diff,"
  echo "of diff --minimal; with RET_CODE 1 over the files without their empty lines)"
  grep -v '^$' "$gpl2" >"$work/gpl2-lines" || true
  grep -v '^$' "$gpl3" >"$work/gpl3-lines" || true
  for ret in 1 0; do
    for alg in 0 1; do
      printf '[OPTION]\r\nIN_EOL=1\r\nCHK_ALG=%s\r\n[OUTPUT]\r\nRET_CODE=%s\r\n' "$alg" "$ret" \
        >"$work/gpl-$alg.ini"
    done
    la=$(same_rows "$work/gpl-0.ini" "$gpl2" "$gpl3")
    best=$(same_rows "$work/gpl-1.ini" "$gpl2" "$gpl3")
    if ((ret == 1)); then
      files=("$work/gpl2-lines" "$work/gpl3-lines")
    else
      files=("$gpl2" "$gpl3")
    fi
    common=$(diff_common "${files[@]}")
    minimal=$(diff_common --minimal "${files[@]}")
    echo "  RET_CODE $ret: $la / $best / $common / $minimal"
  done
fi

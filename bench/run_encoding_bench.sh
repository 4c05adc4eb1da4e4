#!/usr/bin/env bash
# Times pairlet-batch on the 1,000,000-line pair (bench/make_bench_files.py)
# in every input encoding and in mixes of two, against the CP932 pair: wall
# time, user + system time and peak memory, each case's median of RUNS runs
# (3 by default), the cases taking turns. Run by hand:
#
#   bench/run_encoding_bench.sh [BUILD_DIR]      (default: build)
#
# BEFORE=/path/to/pairlet-batch runs an older build beside this one: the
# table then shows both, and the CP932 pair's result files of the two are
# compared byte for byte.
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-3}"
make_work_folder

need_time
cmake --build "$build" --target pairlet-batch >/dev/null
declare -A batch=([after]="$build/bin/pairlet-batch")
builds=(after)
if [[ -n "${BEFORE:-}" ]]; then
  batch[before]="$BEFORE"
  builds=(before after)
fi

need_bench_files new.txt
python3 "$here/make_encoding_files.py" "$data"

# name: file A, file B
cases=(
  "cp932:old.txt:new.txt"
  "utf8:old-utf8.txt:new-utf8.txt"
  "eucjp:old-eucjp.txt:new-eucjp.txt"
  "jis:old-jis.txt:new-jis.txt"
  "utf16le:old-utf16le.txt:new-utf16le.txt"
  "utf16be:old-utf16be.txt:new-utf16be.txt"
  "cp932-utf8:old.txt:new-utf8.txt"
  "cp932-eucjp:old.txt:new-eucjp.txt"
  "eucjp-utf16le:old-eucjp.txt:new-utf16le.txt"
)
printf '[CONFIG]\r\nCHK_BUF=15\r\n' >"$work/settings.ini"
for f in "$data"/old*.txt "$data"/new*.txt; do cat "$f" >/dev/null; done  # warm the page cache

for ((run = 1; run <= runs; run++)); do
  for c in "${cases[@]}"; do
    IFS=: read -r name a b <<<"$c"
    for which in "${builds[@]}"; do
      measure "$which-$name" "${batch[$which]}" --settings "$work/settings.ini" \
        --output "$work/$which-$name.out" "$data/$a" "$data/$b"
    done
  done
done

if [[ -n "${BEFORE:-}" ]]; then
  if cmp -s "$work/before-cp932.out" "$work/after-cp932.out"; then
    echo "CP932 pair: the result files of both builds are identical"
  else
    echo "CP932 pair: the result files DIFFER"
  fi
fi

python3 - "$work" "$runs" "${builds[@]}" -- "${cases[@]}" <<'PY'
import os
import statistics
import sys

work, runs = sys.argv[1], int(sys.argv[2])
split = sys.argv.index("--")
builds = sys.argv[3:split]
names = [c.split(":")[0] for c in sys.argv[split + 1:]]


def median(which, name):
    rows = [[float(x) for x in line.split()] for line in open(os.path.join(work, f"{which}-{name}"))]
    wall = statistics.median(r[0] for r in rows)
    cpu = statistics.median(r[1] + r[2] for r in rows)
    peak = statistics.median(r[3] for r in rows) / 1024
    return wall, cpu, peak


print(f"{runs} runs each, medians; ratios against the same build's CP932 pair")
header = f"{'':16}"
for which in builds:
    header += f"{which + ' wall s':>14}{'user+sys s':>12}{'peak MiB':>10}{'x time':>8}{'x peak':>8}"
print(header)
base = {which: median(which, "cp932") for which in builds}
for name in names:
    line = f"{name:16}"
    for which in builds:
        wall, cpu, peak = median(which, name)
        line += (f"{wall:14.2f}{cpu:12.2f}{peak:10.1f}{wall / base[which][0]:8.2f}"
                 f"{peak / base[which][2]:8.2f}")
    print(line)
PY

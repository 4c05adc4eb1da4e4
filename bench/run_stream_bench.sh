#!/usr/bin/env bash
# Sets the batch command that reads both files whole before it compares them
# (an older build, BASE=) against this build's, which compares them as it
# reads them: wall time, user+system time and peak memory on the
# 1,000,000-line pair at CHK_BUF 15 and 99, the same pair as UTF-8, the pair
# of 5,000,000 short lines, and a pair of files of at least 2 GiB each (made
# for the run, and removed afterwards unless KEEP_BIG=1). Run by hand:
#
#   BASE=/path/to/older/pairlet-batch bench/run_stream_bench.sh [BUILD_DIR]
#
# RUNS (default 3) runs of each case, the two programs taking turns; the
# table gives medians. BIG_SIZE sets the size of the large files in bytes.
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-3}"
big_size="${BIG_SIZE:-$((2 << 30))}"

if [[ -z "${BASE:-}" || ! -x "${BASE:-}" ]]; then
  echo "run_stream_bench.sh: BASE must name an older pairlet-batch to compare with" >&2
  exit 2
fi
need_time
cmake --build "$build" --target pairlet-batch >/dev/null
stream="$build/bin/pairlet-batch"

need_bench_files short-new.txt
for f in old new; do
  src="$data/$f.txt" dst="$data/$f-utf8.txt"
  [[ -f "$dst" && "$dst" -nt "$src" ]] || iconv -f CP932 -t UTF-8 "$src" >"$dst"
done

# The large pair, its results and the older program's whole-file copies of
# it need about eight times its size on disk.
need_kib=$((big_size * 8 / 1024))
free_kib=$(df --output=avail -k "$data" | tail -n 1)
if ((free_kib < need_kib)); then
  echo "run_stream_bench.sh: $((need_kib / 1048576)) GiB free needed in $data, $((free_kib / 1048576)) GiB there" >&2
  exit 2
fi
work="$(mktemp -d -p "$data")"
cleanup() {
  rm -rf "$work"
  [[ -n "${KEEP_BIG:-}" ]] || rm -f "$data/big-old.txt" "$data/big-new.txt"
}
trap cleanup EXIT
if [[ ! -f "$data/big-new.txt" ]]; then
  echo "making the large pair in $data ..."
  python3 "$here/make_big_pair.py" "$data" "$big_size"
fi

printf '[CONFIG]\r\nCHK_BUF=15\r\n' >"$work/default.ini"
printf '[CONFIG]\r\nCHK_BUF=99\r\n' >"$work/wide.ini"

# Runs one case with one program; its times go to $work/<case>-<program>, and
# the two results of a case must be the same bytes.
measure_case() {
  local case="$1" who="$2" program="$3" settings="$4" a="$5" b="$6"
  measure "$case-$who" "$program" --settings "$work/$settings" --output "$work/$who.txt" "$a" "$b"
}

cases=(
  "pair15|default.ini|$data/old.txt|$data/new.txt|1M-line pair, CHK_BUF 15"
  "pair99|wide.ini|$data/old.txt|$data/new.txt|1M-line pair, CHK_BUF 99"
  "utf8|default.ini|$data/old-utf8.txt|$data/new-utf8.txt|1M-line pair as UTF-8"
  "short|default.ini|$data/short-old.txt|$data/short-new.txt|2 x 5M short lines"
  "big|default.ini|$data/big-old.txt|$data/big-new.txt|2 x $((big_size >> 20)) MiB pair"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r case settings a b label <<<"$entry"
  cat "$a" "$b" >/dev/null  # warm the page cache, as far as it holds them
  for ((run = 1; run <= runs; run++)); do
    measure_case "$case" base "$BASE" "$settings" "$a" "$b"
    measure_case "$case" stream "$stream" "$settings" "$a" "$b"
  done
  if ! cmp -s "$work/base.txt" "$work/stream.txt"; then
    echo "run_stream_bench.sh: the results of $case differ" >&2
    exit 2
  fi
  rm -f "$work/base.txt" "$work/stream.txt"
  echo "$label" >"$work/$case-label"
done

python3 - "$work" "${cases[@]}" <<'PY'
import os
import statistics
import sys

work = sys.argv[1]
print("| case | program | wall s | user+sys s | peak MiB |")
print("|---|---|---:|---:|---:|")
for entry in sys.argv[2:]:
    case = entry.split("|")[0]
    label = open(os.path.join(work, case + "-label")).read().strip()
    for who, name in (("base", "whole files"), ("stream", "streaming")):
        rows = [[float(x) for x in line.split()] for line in open(os.path.join(work, f"{case}-{who}"))]
        wall = statistics.median(r[0] for r in rows)
        cpu = statistics.median(r[1] + r[2] for r in rows)
        peak = statistics.median(r[3] for r in rows) / 1024
        print(f"| {label} | {name} | {wall:.2f} | {cpu:.2f} | {peak:.1f} |")
PY

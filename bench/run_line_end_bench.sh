#!/usr/bin/env bash
# Times pairlet-batch on the 1,000,000-line CP932 pair (bench/make_bench_files.py)
# under each line-end rule: the pair as made (CR LF) read with only CR and
# CR LF ending a line (IN_EOL 0) and with a lone LF ending one too (IN_EOL 1),
# the pair with LF line ends read with IN_EOL 1, and the CR LF pair written as
# a result of LF lines (OUT_EOL 1). Wall time, user + system time and peak
# memory, each the median of RUNS runs (5 by default), the cases taking turns.
# Run by hand:
#
#   bench/run_line_end_bench.sh [BUILD_DIR]      (default: build)
#
# BEFORE=/path/to/pairlet-batch runs an older build beside this one on the
# cases it knows (IN_EOL 0), and compares its result files with this build's
# byte for byte.
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-5}"
make_work_folder

need_time
cmake --build "$build" --target pairlet-batch >/dev/null
after="$build/bin/pairlet-batch"

need_bench_files new.txt
for f in old new; do
  src="$data/$f.txt" dst="$data/$f-lf.txt"
  [[ -f "$dst" && "$dst" -nt "$src" ]] || sed 's/\r$//' "$src" >"$dst"
done

printf '[CONFIG]\r\nCHK_BUF=15\r\n' >"$work/cr.ini"
printf '[CONFIG]\r\nCHK_BUF=15\r\n[OPTION]\r\nIN_EOL=1\r\n' >"$work/any.ini"
printf '[CONFIG]\r\nCHK_BUF=15\r\n[OUTPUT]\r\nOUT_EOL=1\r\n' >"$work/lf-result.ini"

# name: settings: file A: file B: whether an older build can run it
cases=(
  "crlf-pair-rule0:cr:old.txt:new.txt:yes"
  "crlf-pair-rule1:any:old.txt:new.txt:no"
  "lf-pair-rule1:any:old-lf.txt:new-lf.txt:no"
  "crlf-pair-lf-result:lf-result:old.txt:new.txt:no"
)
cat "$data/old.txt" "$data/new.txt" "$data/old-lf.txt" "$data/new-lf.txt" >/dev/null

for ((run = 1; run <= runs; run++)); do
  for c in "${cases[@]}"; do
    IFS=: read -r name ini a b older <<<"$c"
    builds=(after)
    [[ -n "${BEFORE:-}" && "$older" == yes ]] && builds=(before after)
    for which in "${builds[@]}"; do
      program="$after"
      [[ "$which" == before ]] && program="$BEFORE"
      measure "$which-$name" "$program" --settings "$work/$ini.ini" \
        --output "$work/$which-$name.out" "$data/$a" "$data/$b" 2>/dev/null
    done
  done
done

if [[ -n "${BEFORE:-}" ]]; then
  if cmp -s "$work/before-crlf-pair-rule0.out" "$work/after-crlf-pair-rule0.out"; then
    echo "IN_EOL 0: the result files of both builds are identical"
  else
    echo "IN_EOL 0: the result files DIFFER"
  fi
fi
if cmp -s "$work/after-crlf-pair-rule0.out" "$work/after-crlf-pair-rule1.out"; then
  echo "CR LF pair: IN_EOL 1 gives the result of IN_EOL 0"
else
  echo "CR LF pair: IN_EOL 1 gives another result than IN_EOL 0"
fi

python3 - "$work" "$runs" -- "${cases[@]}" <<'PY'
import os
import statistics
import sys

work, runs = sys.argv[1], int(sys.argv[2])
names = [c.split(":")[0] for c in sys.argv[4:]]

print(f"{runs} runs each, medians")
print(f"{'':28}{'build':>8}{'wall s':>9}{'user+sys s':>12}{'peak MiB':>10}")
for name in names:
    for which in ("before", "after"):
        path = os.path.join(work, f"{which}-{name}")
        if not os.path.exists(path):
            continue
        rows = [[float(x) for x in line.split()] for line in open(path)]
        wall = statistics.median(r[0] for r in rows)
        cpu = statistics.median(r[1] + r[2] for r in rows)
        peak = statistics.median(r[3] for r in rows) / 1024
        print(f"{name:28}{which:>8}{wall:9.2f}{cpu:12.2f}{peak:10.1f}")
PY

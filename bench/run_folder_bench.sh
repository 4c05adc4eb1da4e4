#!/usr/bin/env bash
# Times pairlet-batch --format json against diff -rq on two pairs of trees
# (bench/make_folder_trees.py): about 20,000 files in 1,000 folders, 1 GB in
# all, and 100,000 small files; each tree's copy has 1% of its files edited,
# 0.5% removed and 0.5% added. Wall time, user+system time and peak memory
# (time -v's maximum resident set size), with the page cache warm. Run by hand:
#
#   bench/run_folder_bench.sh [BUILD_DIR]
#
# RUNS (default 3) runs of each, the two programs taking turns; the table
# gives medians. The trees stay in bench/data/ (git-ignored) for the next run.
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-3}"
need_time
cmake --build "$build" --target pairlet-batch >/dev/null
batch="$build/bin/pairlet-batch"
make_work_folder

# name|files|folders|mean bytes|label
trees=(
  "large|20000|1000|50000|20,000 files in 1,000 folders (about 1 GB)"
  "small|100000|1000|1000|100,000 small files"
)
for entry in "${trees[@]}"; do
  IFS='|' read -r name files folders mean label <<<"$entry"
  tree="$data/folders-$name"
  if [[ ! -d "$tree/b" || "$here/make_folder_trees.py" -nt "$tree/b" ]]; then
    echo "making the $label in $tree ..."
    python3 "$here/make_folder_trees.py" "$tree" "$files" "$folders" "$mean"
  fi
  printf '' >"$work/defaults.ini"
  # Warm the page cache: both programs then read what is in memory.
  diff -rq "$tree/a" "$tree/b" >/dev/null || true
  "$batch" --settings "$work/defaults.ini" --format json --output /dev/null "$tree/a" "$tree/b" || true
  for ((run = 1; run <= runs; run++)); do
    measure "$name-pairlet" "$batch" --settings "$work/defaults.ini" --format json \
      --output "$work/report.json" "$tree/a" "$tree/b"
    measure "$name-diff" sh -c 'diff -rq "$1" "$2" >/dev/null' diff "$tree/a" "$tree/b"
  done
  echo "$label" >"$work/$name-label"
done

python3 - "$work" "${trees[@]}" <<'PY'
import os
import statistics
import sys

work = sys.argv[1]
print("| trees | program | wall s | user+sys s | peak MiB | wall / diff's |")
print("|---|---|---:|---:|---:|---:|")
for entry in sys.argv[2:]:
    name = entry.split("|")[0]
    label = open(os.path.join(work, name + "-label")).read().strip()
    medians = {}
    for who in ("pairlet", "diff"):
        rows = [[float(x) for x in line.split()] for line in open(os.path.join(work, f"{name}-{who}"))]
        medians[who] = (statistics.median(r[0] for r in rows),
                        statistics.median(r[1] + r[2] for r in rows),
                        statistics.median(r[3] for r in rows) / 1024)
    for who, shown in (("pairlet", "pairlet-batch --format json"), ("diff", "diff -rq")):
        wall, cpu, peak = medians[who]
        ratio = wall / medians["diff"][0] if medians["diff"][0] > 0 else float("nan")
        print(f"| {label} | {shown} | {wall:.2f} | {cpu:.2f} | {peak:.1f} | {ratio:.2f} |")
PY

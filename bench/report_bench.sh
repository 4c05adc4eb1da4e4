#!/usr/bin/env bash
# Times the HTML and JSON reports against the text report on the pair of
# 1,000,000-line CP932 files (make_bench_files.py), each written by one run
# that loads, compares and writes (tests/report/report_writer, the writers'
# own driver), and the changes-only form of each with 3 rows of context. The
# target: HTML and JSON each take at most 2 times the text report's time and
# memory. Then the three reports of a line full of characters that each
# report escapes: a file of 800,000 LFs and nothing else, which under the
# default line ends (IN_EOL=0) is one line, compared with itself and with a
# copy that has an "x" in its middle; each report must take time linear in
# the line (about a second at most). Run by hand:
#
#   bench/report_bench.sh [BUILD_DIR]      (default: build; RUNS=5 by default)
#
# Each case runs RUNS times, the cases taking turns, and the report gives the
# medians: the whole run's wall time, processor time (user + system) and peak
# memory, the writing alone (wall and processor time, as the driver measures
# it) and the size of the report. On a machine shared with other work compare
# processor times, which load disturbs less than wall times.
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-5}"
make_work_folder

need_time
cmake --build "$build" --target report_writer >/dev/null
tool="$build/bin/report_writer"

need_bench_files new.txt
old="$data/old.txt" new="$data/new.txt"
printf '[CONFIG]\r\nCHK_BUF=15\r\n' >"$work/default.ini"
cat "$old" "$new" >/dev/null  # warm the page cache

# One line of 800,000 LFs, and the same with an "x" in its middle.
python3 - "$work" <<'PY'
import os
import sys

lfs = b"\n" * 400_000
with open(os.path.join(sys.argv[1], "lfs.txt"), "wb") as f:
    f.write(lfs + lfs)
with open(os.path.join(sys.argv[1], "lfs-x.txt"), "wb") as f:
    f.write(lfs + b"x" + lfs)
PY

# Runs one case under time(1) on the files $a and $b; appends "wall user
# system peak-KiB write-wall write-cpu bytes" to $work/<case>.
measure() {
  local name="$1" status=0
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
    "$tool" --settings "$work/default.ini" --times --output "$work/out" "$@" "$a" "$b" \
    2>"$work/phases" || status=$?
  if ((status > 1)); then
    echo "report_bench.sh: report_writer $* failed with status $status" >&2
    cat "$work/phases" >&2
    exit 2
  fi
  # "load and compare A s (cpu B s), write C s (cpu D s)"
  local phases
  phases="$(sed -n 's/.*write \([0-9.]*\) s (cpu \([0-9.]*\) s).*/\1 \2/p' "$work/phases")"
  echo "$(tail -n 1 "$work/time") $phases $(stat -c %s "$work/out")" >>"$work/$name"
  rm -f "$work/out"
}

for ((run = 1; run <= runs; run++)); do
  a="$old" b="$new"
  measure text --format text
  measure html --format html
  measure json --format json
  measure html3 --format html --context 3
  measure json3 --format json --context 3
  a="$work/lfs.txt" b="$work/lfs.txt"
  measure lfs_text --format text
  measure lfs_html --format html
  measure lfs_json --format json
  b="$work/lfs-x.txt"
  measure lfsx_text --format text
  measure lfsx_html --format html
  measure lfsx_json --format json
done

python3 - "$work" "$runs" <<'PY'
import os
import statistics
import sys

work, runs = sys.argv[1], int(sys.argv[2])
MiB = 1024 * 1024
KEYS = ("wall", "user", "sys", "kib", "wwall", "wcpu", "bytes")
cases = {
    "text": "text report",
    "html": "HTML report",
    "json": "JSON report",
    "html3": "HTML, changes only (3 rows of context)",
    "json3": "JSON, changes only (3 rows of context)",
}


def load(name):
    rows = [[float(x) for x in line.split()] for line in open(os.path.join(work, name))]
    return {key: statistics.median(r[i] for r in rows) for i, key in enumerate(KEYS)}


long_line_cases = {
    "lfs_text": "text report, the line with itself",
    "lfs_html": "HTML report, the line with itself",
    "lfs_json": "JSON report, the line with itself",
    "lfsx_text": "text report, the line changed",
    "lfsx_html": "HTML report, the line changed",
    "lfsx_json": "JSON report, the line changed",
}


def table(title, cases):
    print(title)
    print(f"{'':40}{'wall s':>8}{'cpu s':>8}{'peak MiB':>10}{'write s':>9}{'write cpu':>11}"
          f"{'size MiB':>10}")
    for name, label in cases.items():
        m = med[name]
        print(f"{label:40}{m['wall']:8.2f}{m['user'] + m['sys']:8.2f}{m['kib'] / 1024:10.1f}"
              f"{m['wwall']:9.2f}{m['wcpu']:11.2f}{m['bytes'] / MiB:10.1f}")
    print()


med = {name: load(name) for name in {**cases, **long_line_cases}}
print(f"{runs} runs each, medians")
table("1,000,000-line CP932 pair", cases)
table("one line of 800,000 LFs (IN_EOL=0)", long_line_cases)
text = med["text"]
for name in ("html", "json"):
    m = med[name]
    wall = m["wall"] / text["wall"]
    cpu = (m["user"] + m["sys"]) / (text["user"] + text["sys"])
    mem = m["kib"] / text["kib"]
    ok = cpu <= 2 and mem <= 2
    print(f"{name.upper()} vs text: {wall:.2f}x wall, {cpu:.2f}x processor time, {mem:.2f}x peak "
          f"memory (target <= 2x): {'meets the target' if ok else 'MISSES the target'}")
PY

#!/usr/bin/env bash
# Times the viewer window on the benchmark pair (old.txt and new.txt, 1,000,000
# lines each, made by make_bench_files.py), offscreen at 1200 x 800: the time
# from the end of the run until the first rows are painted, paging, next
# difference, random jumps, the overview strip, the context switch and a
# search through every row; and the peak memory of the run with and without
# the viewer. The viewer's memory for the rows is told apart from what any Qt
# window costs by opening it on a pair of three lines as well: the bytes per
# row are the difference of the two, divided by the rows. The same pair run
# through the main window (files in its boxes, 開始 clicked) gives the time
# from the run's end to the viewer's first rows as a user meets it, and the
# peak memory of that run with the viewer on and off. Run by hand:
#
#   bench/viewer_bench.sh [BUILD_DIR]      (default: build; RUNS=3 by default)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-3}"
make_work_folder

cmake --build "$build" --target pairlet_viewer_bench >/dev/null
bench="$build/bin/pairlet_viewer_bench"

need_bench_files new.txt
old="$data/old.txt" new="$data/new.txt"
printf 'a\r\nb\r\nc\r\n' >"$work/small-a.txt"
printf 'a\r\nB\r\nc\r\n' >"$work/small-b.txt"
cat "$old" "$new" >/dev/null  # warm the page cache

export QT_QPA_PLATFORM=offscreen
for ((run = 1; run <= runs; run++)); do
  "$bench" --no-viewer "$old" "$new" 2>/dev/null >>"$work/run"
  "$bench" "$old" "$new" 2>/dev/null >>"$work/viewer"
  "$bench" --context "$old" "$new" 2>/dev/null >>"$work/context"
  "$bench" "$work/small-a.txt" "$work/small-b.txt" 2>/dev/null >>"$work/small"
  "$bench" --main-window "$old" "$new" 2>/dev/null >>"$work/window"
  "$bench" --main-window --no-viewer "$old" "$new" 2>/dev/null >>"$work/window-alone"
done

python3 - "$work" "$runs" <<'PY'
import collections
import os
import statistics
import sys

work, runs = sys.argv[1], int(sys.argv[2])


def load(name):
    values = collections.defaultdict(list)
    for line in open(os.path.join(work, name)):
        key, value, _unit = line.split()
        values[key].append(float(value))
    return {key: statistics.median(v) for key, v in values.items()}


run, viewer, context, small, window, alone = (
    load(n) for n in ("run", "viewer", "context", "small", "window", "window-alone"))
rows = int(viewer["rows"])
MiB = 1024


def verdict(ok):
    return "meets the target" if ok else "MISSES the target"


print(f"{runs} runs each, medians; {rows:,} rows, offscreen at 1200 x 800")
print()
print(f"{'':46}{'all rows':>12}{'context on':>12}")
for key, label in (
        ("open_ms", "open: run's end to first rows painted, ms"),
        ("page_down_ms", "Page Down and paint, ms"),
        ("next_difference_ms", "next difference and paint, ms"),
        ("random_jump_ms", "jump to a random row and paint, ms"),
        ("scroll_step_ms", "scroll 3 rows and paint, ms"),
        ("overview_ms", "overview strip worked out and painted, ms"),
        ("context_switch_ms", "context switch toggled and painted, ms"),
        ("find_all_rows_ms", "search through every row, ms"),
):
    print(f"{label:46}{viewer[key]:12.1f}{context[key]:12.1f}")
print(f"{'items shown':46}{viewer['items']:12,.0f}{context['items']:12,.0f}")
print()
print(f"{'peak memory, run alone, MiB':46}{run['peak_kib'] / MiB:12.1f}")
print(f"{'peak memory, run and viewer, MiB':46}{viewer['peak_kib'] / MiB:12.1f}")
added = viewer["rss_end_kib"] - viewer["rss_before_kib"]
fixed = small["rss_end_kib"] - small["rss_before_kib"]
print(f"{'viewer on the pair, resident after use, MiB':46}{added / MiB:12.1f}")
print(f"{'viewer on 3 lines, resident after use, MiB':46}{fixed / MiB:12.1f}")
per_row = (added - fixed) * 1024 / rows
print()
print("through the main window (開始, result written, nothing opened)")
for label, value in (
        ("run, ms", window["run_ms"]),
        ("open: run's end to first rows painted, ms", window["open_ms"]),
        ("peak memory, viewer off, MiB", alone["peak_kib"] / MiB),
        ("peak memory, viewer on, MiB", window["peak_kib"] / MiB),
):
    print(f"{label:46}{value:12.1f}")
print()
print(f"open within 0.5 s:   {viewer['open_ms']:.0f} ms, through the main window "
      f"{window['open_ms']:.0f} ms: {verdict(max(viewer['open_ms'], window['open_ms']) <= 500)}")
print(f"bytes per row added: {per_row:.1f} (target <= 16): {verdict(per_row <= 16)}")
PY

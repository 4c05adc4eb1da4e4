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
# peak memory of that run with the viewer on and off.
#
# Then two pairs of long lines: files of 5,000,000 LF-ended lines (64 MB),
# which the default line ends read as one line each, and a pair of one 5 MB
# line each: the time from the run's end to the first paint, alone and
# through the main window, each key a user presses there (the rows, sideways,
# the detail pane) with the paint after it, and how long the window works on
# between events until the changed characters show and the lines' widths are
# known. Run by hand:
#
#   bench/viewer_bench.sh [BUILD_DIR]      (default: build; RUNS=3 by default;
#                                          LONG_ONLY=1 for the long lines alone)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs="${RUNS:-3}"
make_work_folder

cmake --build "$build" --target pairlet_viewer_bench >/dev/null
bench="$build/bin/pairlet_viewer_bench"

# The long lines: pairs made here, in the work folder.
python3 - "$work" <<'PY'
import os
import sys

work = sys.argv[1]
lines = 5_000_000
for side, changed in (("a", "line %d" % (lines // 2)), ("b", "changed line")):
    with open(os.path.join(work, "lf-%s.txt" % side), "w") as out:
        for start in range(1, lines + 1, 100_000):
            out.write("".join(
                (changed if n == lines // 2 else "line %d" % n) + "\n"
                for n in range(start, min(start + 100_000, lines + 1))))
items = 5_000_000 // 34
for side, name in (("a", "item"), ("b", "thing")):
    with open(os.path.join(work, "json-%s.txt" % side), "w") as out:
        out.write("[" + ",".join(
            '{"id":%d,"name":"%s %d"}' % (n, name if n == items // 2 else "item", n)
            for n in range(items)) + "]")
PY
export QT_QPA_PLATFORM=offscreen
for ((run = 1; run <= runs; run++)); do
  for pair in lf json; do
    "$bench" --keys "$work/$pair-a.txt" "$work/$pair-b.txt" 2>/dev/null >>"$work/keys-$pair"
    "$bench" --main-window "$work/$pair-a.txt" "$work/$pair-b.txt" 2>/dev/null \
      >>"$work/window-$pair"
  done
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


pairs = (("lf", "5,000,000 LFs"), ("json", "one 5 MB line"))
keys = {pair: load("keys-" + pair) for pair, _ in pairs}
window = {pair: load("window-" + pair) for pair, _ in pairs}
print(f"long lines: {runs} runs each, medians, offscreen at 1200 x 800")
print()
print(f"{'':46}" + "".join(f"{label:>16}" for _, label in pairs))
rows = (
    ("the run, through the main window, ms", window, "run_ms"),
    ("open: run's end to first rows painted, ms", keys, "open_ms"),
    ("the same through the main window, ms", window, "open_ms"),
    ("Down, with both paints, ms (the slowest)", keys, "key_down_ms"),
    ("End", keys, "key_end_ms"),
    ("Right (4 columns)", keys, "key_right_ms"),
    ("a jump sideways", keys, "sideways_jump_ms"),
    ("to the line's end sideways", keys, "sideways_to_end_ms"),
    ("next difference", keys, "next_difference_ms"),
    ("detail pane: Page Down", keys, "detail_page_down_ms"),
    ("detail pane: to the end", keys, "detail_to_end_ms"),
    ("font size", keys, "zoom_ms"),
    ("every key: median, ms", keys, "key_median_ms"),
    ("every key: the slowest, ms", keys, "key_max_ms"),
    ("changed characters shown after, ms", keys, "highlights_ms"),
    ("widths known after, ms", keys, "measured_ms"),
    ("peak memory, MiB", keys, "peak_kib"),
)
for label, table, key in rows:
    scale = 1 / 1024 if key == "peak_kib" else 1
    print(f"{label:46}" + "".join(f"{table[p][key] * scale:16.1f}" for p, _ in pairs))
print()
opened = max(max(keys[p]["open_ms"], window[p]["open_ms"]) for p, _ in pairs)
slowest = max(keys[p]["key_max_ms"] for p, _ in pairs)
verdict = lambda ok: "meets the target" if ok else "MISSES the target"
print(f"open within 1 s of the run's end: {opened:.0f} ms: {verdict(opened <= 1000)}")
print(f"each key within 0.1 s:            {slowest:.0f} ms: {verdict(slowest <= 100)}")
PY
[[ "${LONG_ONLY:-0}" == 1 ]] && exit 0
echo

need_bench_files new.txt
old="$data/old.txt" new="$data/new.txt"
printf 'a\r\nb\r\nc\r\n' >"$work/small-a.txt"
printf 'a\r\nB\r\nc\r\n' >"$work/small-b.txt"
cat "$old" "$new" >/dev/null  # warm the page cache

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

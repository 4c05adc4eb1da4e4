#!/usr/bin/env bash
# Times pairlet-batch against `diff -y -W 110` on a pair of 1,000,000-line
# CP932 files, the matcher's worst case (two entirely different files,
# CHK_BUF 99) against the pair at the default CHK_BUF 15, and the same pair
# converted to UTF-8 against the CP932 pair. Run by hand:
#
#   bench/run_bench.sh [BUILD_DIR]      (default: build)
#
# The input files are made once in bench/data/ (git-ignored).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build}"
data="$here/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ ! -x /usr/bin/time ]]; then
  echo "run_bench.sh: /usr/bin/time is needed (Debian package 'time')" >&2
  exit 2
fi

cmake --build "$build" --target pairlet-batch >/dev/null
batch="$build/bin/pairlet-batch"

if [[ ! -f "$data/other.txt" || "$here/make_bench_files.py" -nt "$data/other.txt" ]]; then
  echo "making the input files in $data ..."
  python3 "$here/make_bench_files.py" "$data"
fi
old="$data/old.txt" new="$data/new.txt" other="$data/other.txt"
old8="$data/old-utf8.txt" new8="$data/new-utf8.txt"
for f in old new; do
  src="$data/$f.txt" dst="$data/$f-utf8.txt"
  [[ -f "$dst" && "$dst" -nt "$src" ]] || iconv -f CP932 -t UTF-8 "$src" >"$dst"
done

# The settings: the defaults, with only CHK_BUF spelt out.
printf '[CONFIG]\r\nCHK_BUF=15\r\n' >"$work/default.ini"
printf '[CONFIG]\r\nCHK_BUF=99\r\n' >"$work/wide.ini"

# Runs a command under time(1); sets $secs and $kib (peak resident memory).
measure() {
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" || status=$?
  if ((status > 1)); then
    echo "run_bench.sh: '$*' failed with status $status" >&2
    exit 2
  fi
  read -r secs kib < <(tail -n 1 "$work/time")
}

cat "$old" "$new" "$other" "$old8" "$new8" >/dev/null  # warm the page cache for everyone

measure "$batch" --settings "$work/default.ini" --output "$work/pair.txt" "$old" "$new"
batch_secs=$secs batch_kib=$kib
measure sh -c 'exec diff -y -W 110 "$1" "$2" >"$3"' diff "$old" "$new" "$work/diff.txt"
diff_secs=$secs diff_kib=$kib
measure "$batch" --settings "$work/wide.ini" --output "$work/other.txt" "$old" "$other"
wide_secs=$secs wide_kib=$kib
measure "$batch" --settings "$work/default.ini" --output "$work/pair8.txt" "$old8" "$new8"
utf8_secs=$secs utf8_kib=$kib

input_kib=$(( ($(stat -c %s "$old") + $(stat -c %s "$new")) / 1024 ))

python3 - "$batch_secs" "$batch_kib" "$diff_secs" "$diff_kib" "$wide_secs" "$wide_kib" \
  "$input_kib" "$utf8_secs" "$utf8_kib" <<'PY'
import sys
bs, bk, ds, dk, ws, wk, ik, us, uk = (float(x) for x in sys.argv[1:])
def verdict(ok): return "meets the target" if ok else "MISSES the target"
print(f"{'':38}{'wall s':>8}{'peak MiB':>10}")
print(f"{'pairlet-batch, pair, CHK_BUF 15':38}{bs:8.2f}{bk/1024:10.1f}")
print(f"{'diff -y -W 110, pair':38}{ds:8.2f}{dk/1024:10.1f}")
print(f"{'pairlet-batch, different, CHK_BUF 99':38}{ws:8.2f}{wk/1024:10.1f}")
print(f"{'pairlet-batch, pair as UTF-8':38}{us:8.2f}{uk/1024:10.1f}")
print()
ratio = bs / ds if ds else float("inf")
print(f"time vs diff:         {ratio:.2f}x (target <= 0.5x): {verdict(ratio <= 0.5)}")
mem = bk / ik
print(f"memory vs input size: {mem:.2f}x of {ik/1024:.1f} MiB (target < 3x): {verdict(mem < 3)}")
wide = ws / bs if bs else float("inf")
print(f"CHK_BUF 99 different vs pair: {wide:.2f}x (target <= 2x): {verdict(wide <= 2)}")
utf8 = us / bs if bs else float("inf")
print(f"UTF-8 pair vs CP932 pair: {utf8:.2f}x (target <= 1.3x): {verdict(utf8 <= 1.3)}")
umem = uk / ik
print(f"UTF-8 memory vs CP932 input size: {umem:.2f}x (target < 3x): {verdict(umem < 3)}")
PY

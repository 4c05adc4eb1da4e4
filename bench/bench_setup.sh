# What the benchmark scripts share, sourced at their start: where things are,
# the build to time (the script's first argument, build/ by default), the
# tools they need and the input files make_bench_files.py makes once in
# bench/data/ (git-ignored).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build}"
data="$here/data"

# A work folder of the script's own, removed when it ends; any arguments go
# to mktemp.
make_work_folder() {
  work="$(mktemp -d "$@")"
  trap 'rm -rf "$work"' EXIT
}

need_time() {
  if [[ ! -x /usr/bin/time ]]; then
    echo "$(basename "$0"): /usr/bin/time is needed (Debian package 'time')" >&2
    exit 2
  fi
}

# Makes the input files unless $1, one of them, is there and newer than the
# script that makes them.
need_bench_files() {
  if [[ ! -f "$data/$1" || "$here/make_bench_files.py" -nt "$data/$1" ]]; then
    echo "making the input files in $data ..."
    python3 "$here/make_bench_files.py" "$data"
  fi
}

# Runs a command under time(1) and appends "wall user system peak-KiB" to
# $work/<name>; a status above 1 (trouble, not "the files differ") ends the
# script.
measure() {
  local name="$1" status=0
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" || status=$?
  if ((status > 1)); then
    echo "$(basename "$0"): '$*' failed with status $status" >&2
    exit 2
  fi
  tail -n 1 "$work/time" >>"$work/$name"
}

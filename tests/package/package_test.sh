#!/usr/bin/env bash
# The Debian package as a user gets it: builds it with CPack, checks it with
# lintian, desktop-file-validate and appstreamcli, unpacks it with dpkg-deb
# and, as an ordinary user with a fresh home folder, runs the programs from
# the unpacked tree (a folder that user cannot write, like /usr/bin):
# pairlet-batch compares two files onto standard output; pairlet starts on a
# virtual X display through xcb, writes its settings file at its first start,
# and a run with the default settings writes the result into the per-user
# data folder.
#
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
step() { echo "== $*"; }

step "cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$work/pkg/pairlet_${version}_amd64.deb
[ -f "$deb" ] || { echo "no $deb"; ls "$work/pkg"; exit 1; }
dpkg-deb -f "$deb" Depends

root=$work/root
dpkg-deb -x "$deb" "$root"

step "validators"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Lintian would rather not run as root; it reads the package the same way.
lintian_user=()
[ "$(id -u)" -ne 0 ] || { chmod 644 "$deb"; chmod 755 "$work/pkg"; lintian_user=(runuser -u nobody --); }
"${lintian_user[@]}" env HOME="$work" lintian --fail-on error,warning "$deb"

# The user: nobody when we are root (root writes anywhere), else ourselves.
home=$work/home
files=$work/files
mkdir -p "$home" "$files"
printf 'one\r\ntwo\r\nthree\r\n' >"$files/a.txt"
printf 'one\r\n2\r\nthree\r\n' >"$files/b.txt"
as_user=(env -i)
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home"
  as_user=(runuser -u nobody -- env -i)
fi
as_user+=(HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8)

step "pairlet-batch from the package"
batch_result=$work/batch-result.txt
set +e
"${as_user[@]}" "$root/usr/bin/pairlet-batch" --output - "$files/a.txt" "$files/b.txt" >"$batch_result"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "pairlet-batch: exit $rc, expected 1 (the files differ)"; exit 1; }
grep -a '^two .*|-- Modify --|2' "$batch_result" || { echo "the changed row is missing"; exit 1; }

step "pairlet from the package under Xvfb"
# A window manager gives the windows the keyboard focus; the program's first
# start shows the settings message, answered with Enter, and the run is
# started from the File menu (Alt+F, E). The window manager starts beside the
# program and may come up after its first window, so activating a window is
# tried until it takes.
driver='
  set -u
  openbox >/dev/null 2>&1 &
  QT_QPA_PLATFORM=xcb "$1" "$2" "$3" >"$HOME/pairlet.log" 2>&1 &
  app=$!
  window() {  # the id of the first window whose title matches $1
    for _ in $(seq 150); do
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.2
    done
    echo "no window \"$1\"" >&2; return 1
  }
  activate() {  # gives window $1 the focus, once the window manager runs
    for _ in $(seq 100); do
      xdotool windowactivate --sync "$1" 2>/dev/null && return 0
      sleep 0.2
    done
    echo "window $1 could not be activated" >&2; return 1
  }
  result=$HOME/.local/share/pairlet/Result.txt
  ok=1
  if box=$(window "設定初期化") && activate "$box"; then
    xdotool key Return
    if main=$(window "^Pairlet") && activate "$main"; then
      sleep 0.5
      xdotool key alt+f sleep 0.3 key e
      for _ in $(seq 100); do [ -s "$result" ] && { ok=0; break; }; sleep 0.2; done
    fi
  fi
  kill "$app" 2>/dev/null
  cat "$HOME/pairlet.log"
  exit $ok
'
"${as_user[@]}" timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c "$driver" driver "$root/usr/bin/pairlet" "$files/a.txt" "$files/b.txt" ||
  { echo "pairlet did not write its result"; exit 1; }

settings=$home/.config/pairlet/PAIRCFG.INI
result=$home/.local/share/pairlet/Result.txt
[ -f "$settings" ] || { echo "no $settings"; exit 1; }
grep -q "^OUT_PATH=$result" "$settings" || { echo "OUT_PATH is not $result:"; cat "$settings"; exit 1; }
# Same files, same default settings: the window's result is the batch's.
cmp "$batch_result" "$result" || { echo "the window's result differs from the batch's"; exit 1; }
echo "settings: $settings"
echo "result: $result"

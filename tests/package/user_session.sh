#!/usr/bin/env bash
# What a new user does in the first minutes, run as that user with a fresh
# home folder: pairlet-batch compares two files onto standard output, then
# pairlet starts on a virtual X display through xcb, writes its settings file
# at its first start, and a run with the default settings writes the result
# into the per-user data folder, the same bytes as the batch command's.
#
# Usage: user_session.sh BIN_DIR FILES_DIR [EDITOR]
#   BIN_DIR    the folder of the installed programs (bin/ beside share/pairlet/)
#   FILES_DIR  a.txt and b.txt to compare; the batch result lands here too
#   EDITOR     when given, the editor the first start must store as SHOW_PATH
set -euo pipefail
bin=$1
files=$2
editor=${3:-}
step() { echo "== $*"; }

step "pairlet-batch as $(id -un)"
batch_result=$files/batch-result.txt
set +e
"$bin/pairlet-batch" --output - "$files/a.txt" "$files/b.txt" >"$batch_result"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "pairlet-batch: exit $rc, expected 1 (the files differ)"; exit 1; }
grep -a '^two .*|-- Modify --|2' "$batch_result" || { echo "the changed row is missing"; exit 1; }

step "pairlet under Xvfb as $(id -un)"
# A window manager gives the windows the keyboard focus; the program's first
# start shows the settings message, answered with Enter, and the run is
# started from the File menu (Alt+F, E). The program starts once the window
# manager runs, as on a desktop: a window mapped while the window manager is
# still taking over the display can stay unmapped. Activating a window is
# still tried until it takes.
driver='
  set -u
  openbox >/dev/null 2>&1 &
  for _ in $(seq 300); do  # up to 60 s: the window manager names its desktops once it runs
    xdotool get_num_desktops >/dev/null 2>&1 && break
    sleep 0.2
  done
  QT_QPA_PLATFORM=xcb "$1" "$2" "$3" >"$HOME/pairlet.log" 2>&1 &
  app=$!
  window() {  # the id of the first window whose title matches $1
    for _ in $(seq 450); do  # up to 90 s: a busy machine starts it slowly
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
  gone() {  # true once no visible window is titled $1, within 5 s
    for _ in $(seq 25); do
      xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
      sleep 0.2
    done
    return 1
  }
  result=$HOME/.local/share/pairlet/Result.txt
  ok=1
  # Enter typed while a busy machine is still mapping the message can be
  # lost: it is typed again until the message has gone.
  answered=1
  if box=$(window "設定初期化"); then
    for _ in 1 2 3; do
      activate "$box" && xdotool key Return
      gone "設定初期化" && { answered=0; break; }
    done
  fi
  if [ "$answered" -eq 0 ] && main=$(window "^Pairlet") && activate "$main"; then
    sleep 0.5
    xdotool key alt+f sleep 0.3 key e
    for _ in $(seq 100); do [ -s "$result" ] && { ok=0; break; }; sleep 0.2; done
  fi
  kill "$app" 2>/dev/null
  cat "$HOME/pairlet.log"
  exit $ok
'
timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c "$driver" driver "$bin/pairlet" "$files/a.txt" "$files/b.txt" ||
  { echo "pairlet did not write its result"; exit 1; }

settings=$HOME/.config/pairlet/PAIRCFG.INI
result=$HOME/.local/share/pairlet/Result.txt
[ -f "$settings" ] || { echo "no $settings"; exit 1; }
expect_key() {  # the settings file holds KEY=VALUE
  grep -qx "$1=$2"$'\r' "$settings" || { echo "$1 is not $2:"; cat "$settings"; exit 1; }
}
expect_key OUT_PATH "$result"
# The open-file dialog starts in the home folder, not in a hidden one.
expect_key DEF_PATH "$HOME"
[ -z "$editor" ] || expect_key SHOW_PATH "$editor"
# Same files, same default settings: the window's result is the batch's.
cmp "$batch_result" "$result" || { echo "the window's result differs from the batch's"; exit 1; }
for beside in "$bin/PAIRCFG.INI" "$bin/Result.txt"; do
  [ ! -e "$beside" ] || { echo "written beside the program: $beside"; exit 1; }
done
echo "settings: $settings"
echo "result: $result"

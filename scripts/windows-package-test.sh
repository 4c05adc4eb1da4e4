#!/usr/bin/env bash
# Smoke test of the Windows packages under Wine, driven through the windows as
# a user would (xdotool on an X display with a window manager):
#   - the installer, run with /S: the files, the marker, the Start menu entry
#     and the uninstall key; the installed pairlet.exe started with two files,
#     run from its menu, writes %LOCALAPPDATA%\Pairlet\Result.txt with the
#     same body as the Linux batch command's result, and its settings dialog
#     saves %APPDATA%\Pairlet\PAIRCFG.INI; the uninstaller, run with /S,
#     removes what was installed and leaves the user's settings, results and
#     own files;
#   - the zip: the unpacked pairlet.exe writes Result.txt and PAIRCFG.INI
#     beside itself and nothing in the user's folders.
# Makes the two packages in BUILD_DIR (a cross build with the windows) first.
# One line per check, PASS or FAIL; the exit status is 0 only when all pass.
# Leaves a screenshot of the installed program's main window in
# BUILD_DIR/windows-installed.png.
#
#   scripts/windows-package-test.sh BUILD_DIR
#
# scripts/test-windows.sh calls it with its Wine (WINEPREFIX and the rest
# exported, a wineserver running) and its X display (DISPLAY). Without them
# it starts its own (scripts/wine-session.sh): a Wine in BUILD_DIR/wine and
# Xvfb with openbox on the first free display, and stops them at the end.
# The reference result comes from the Linux pairlet-batch in BUILD_LINUX/bin,
# or, without BUILD_LINUX, from one built in BUILD_DIR/linux-batch.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(realpath -m "${1:?usage: scripts/windows-package-test.sh BUILD_DIR}")"
started_at=$SECONDS

packages=(
  cmake
  nsis                   # makensis, for the installer
  icoutils               # icotool, for the programs' icon
  wine wine64
  xvfb openbox xdotool   # an X display, a window manager and a user's keys
  imagemagick            # import, for the screenshot
  python3                # cuts the header off the result files
)
scripts/install-packages.sh "${packages[@]}"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
zip="$build/pairlet-$version-windows.zip"
setup="$build/pairlet-$version-windows-setup.exe"
stage="$build/windows-package/Pairlet"
work="$build/package-test"

failures=0
# check NAME COMMAND...: one line for the check, and the count of failures.
check() {
  local name="$1"
  shift
  if "$@"; then
    echo "PASS  $name"
  else
    echo "FAIL  $name"
    failures=$((failures + 1))
  fi
}

# wait_for SECONDS COMMAND...: true as soon as the command is, false when the
# time is up, so that no step waits for ever.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.5
  done
}

# --- What this script starts, and stops again at the end -------------------

. scripts/wine-session.sh
program_pid=""
cleanup() {
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  remove_user_traces
  stop_wine_session
  rm -rf "$work"
}
# Set once the Wine paths are known; until then there is nothing to remove.
# shellcheck disable=SC2317  # called from cleanup
remove_user_traces() { :; }
trap cleanup EXIT

[ -n "${WINEPREFIX:-}" ] || start_wine "$build/wine"
[ -n "${DISPLAY:-}" ] || start_x_display

# --- The packages and the reference result ---------------------------------

echo "Making the packages in $build"
cmake --build "$build" --target pairlet-windows-zip >/dev/null
nsis_start=$SECONDS
cmake --build "$build" --target pairlet-windows-installer >/dev/null
echo "  makensis took $((SECONDS - nsis_start)) s (with the staging)"
echo "  $(basename "$zip"): $(stat -c %s "$zip") bytes"
echo "  $(basename "$setup"): $(stat -c %s "$setup") bytes"

if [ -n "${BUILD_LINUX:-}" ]; then
  linux_batch="$BUILD_LINUX/bin/pairlet-batch"
else
  echo "Building the Linux pairlet-batch in $build/linux-batch"
  cmake -S "$root" -B "$build/linux-batch" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPAIRLET_BUILD_UI=OFF >/dev/null
  cmake --build "$build/linux-batch" -j"$(nproc)" --target pairlet-batch >/dev/null
  linux_batch="$build/linux-batch/bin/pairlet-batch"
fi

rm -rf "$work"
mkdir -p "$work"
# Two small CP932 files with a changed, a removed and an added line.
printf '%s\r\n' '一行目は同じです。' '二行目：変更前の文です。' '三行目も同じ。' \
  '消える行' '最後の行。' | iconv -f UTF-8 -t CP932 >"$work/old.txt"
printf '%s\r\n' '一行目は同じです。' '二行目：変更後の文です。' '三行目も同じ。' \
  '最後の行。' '増えた行　全角空白入り' | iconv -f UTF-8 -t CP932 >"$work/new.txt"
file_a="$(winepath -w "$work/old.txt")"
file_b="$(winepath -w "$work/new.txt")"
# An empty settings file: every setting takes its default, as the window
# program's do on its first start.
: >"$work/defaults.ini"
"$linux_batch" --settings "$work/defaults.ini" --output "$work/linux-result.txt" \
  "$work/old.txt" "$work/new.txt" || [ $? -eq 1 ]  # 1: the files differ

# The body of a result file: what follows the file facts block, whose lines
# name the files by full path (and so differ between the two systems).
body() {
  python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
banner = data.index(" ファイル情報 ".encode("cp932"))
sys.stdout.buffer.write(data[data.index(b"\r\n", banner) + 2:])
EOF
}
body "$work/linux-result.txt" >"$work/linux-body.txt"

# --- Wine's folders ---------------------------------------------------------

win_var() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
appdata="$(winepath -u "$(win_var APPDATA)")"
localappdata="$(winepath -u "$(win_var LOCALAPPDATA)")"
appdata="${appdata%/}" localappdata="${localappdata%/}"
install_dir="$localappdata/Programs/Pairlet"
start_menu_link="$appdata/Microsoft/Windows/Start Menu/Programs/Pairlet.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pairlet'

# What a run of this test leaves in the Wine user's folders, removed before
# and after it so that every run starts as a new user would.
remove_user_traces() {
  rm -rf "$install_dir" "$appdata/Pairlet" "$localappdata/Pairlet" "$start_menu_link"
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
}
remove_user_traces

# --- Driving the window program ---------------------------------------------

# The id of the visible window whose title matches, or nothing.
window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
window_shown() { [ -n "$(window_id "$1")" ]; }
window_gone() { [ -z "$(window_id "$1")" ]; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }
same_body() { body "$1" | cmp -s - "$work/linux-body.txt"; }

# Brings the window up and types keys into it, as a user does.
type_keys() {
  local window
  window="$(window_id "$1")"
  [ -n "$window" ] || return 1
  shift
  xdotool windowactivate "$window" 2>/dev/null || true
  sleep 0.5
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.3
  done
}

# keys_until SECONDS TITLE KEY... -- COMMAND...: types the keys into the
# window until the command is true, three times at most: a window still
# busy, or another one that takes the focus as it opens, can lose keys.
keys_until() {
  local seconds="$1" title="$2" keys=()
  shift 2
  while [ "$1" != "--" ]; do
    keys+=("$1")
    shift
  done
  shift
  for _ in 1 2 3; do
    type_keys "$title" "${keys[@]}" || true
    wait_for "$seconds" "$@" && return 0
  done
  return 1
}

# A screenshot of the whole screen beside the build folder, to see what was
# on it when a step failed.
failure_screenshot() {
  import -window root "$build/windows-package-test-$1.png" 2>/dev/null &&
    echo "  (the screen then: $build/windows-package-test-$1.png)"
}

# run_program LABEL EXE SETTINGS_DIR SETTINGS_NAME RESULT_FILE [SCREENSHOT]:
# starts EXE with
# the two files, answers the first start's message, runs the comparison from
# the menu and presses OK in the settings dialog; then closes the program.
run_program() {
  local label="$1" exe="$2" settings_dir="$3" settings_name="$4" result="$5"
  local screenshot="${6:-}"
  wine "$exe" "$file_a" "$file_b" >"$work/$label.log" 2>&1 &
  program_pid=$!

  # No settings file yet: the program says it starts from the defaults.
  check "$label: the first start's message shows" wait_for 60 window_shown '^設定初期化$'
  type_keys '^設定初期化$' Return || true
  check "$label: the main window shows" wait_for 30 window_shown '^Pairlet$'
  sleep 2  # the two files are loaded into the boxes as the window opens
  if [ -n "$screenshot" ]; then
    # The main window alone, with both boxes filled.
    import -window "$(window_id '^Pairlet$')" "$screenshot" 2>/dev/null ||
      echo "  (no screenshot: import failed)"
  fi

  # ファイル(&F) → 実行(&E)
  if keys_until 20 '^Pairlet$' alt+f e -- test -f "$result"; then
    check "$label: the result file's body is the Linux build's" same_body "$result"
  else
    check "$label: the result file is written ($result)" false
    failure_screenshot "$label-run"
  fi
  # The viewer opens after the run and takes the focus: the keys below are
  # for the main window.
  wait_for 30 window_shown '^比較結果' || true

  # 設定(&D), then a click on OK (the dialog has no default button). The
  # settings file from the first start is removed first, so that it is there
  # afterwards only if OK wrote it.
  rm -f "$settings_dir/PAIRCFG.INI"
  if keys_until 10 '^Pairlet$' alt+d -- window_shown '^Pairlet-設定$'; then
    # OK is the third button along the bottom: its middle, in pixels from
    # the dialog's top left corner (ui/settings_dialog/config_window.cpp, in twips there).
    xdotool mousemove --window "$(window_id '^Pairlet-設定$')" 234 368 click 1
    check "$label: OK closes the settings dialog" wait_for 30 window_gone '^Pairlet-設定$'
  else
    check "$label: the settings dialog opens" false
    failure_screenshot "$label-settings"
  fi
  check "$label: OK writes $settings_name" wait_for 30 test -f "$settings_dir/PAIRCFG.INI"

  # Closed as a user closes it; killed only when it does not end.
  if ! keys_until 10 '^Pairlet$' alt+F4 -- process_gone "$program_pid"; then
    echo "  ($label: pairlet.exe did not end when its window was closed; killed)"
    kill "$program_pid" 2>/dev/null || true
  fi
  program_pid=""
}

# The files of a folder, one relative path a line.
file_list() { (cd "$1" && find . -type f | sort); }

# --- Installed --------------------------------------------------------------

echo "The installer"
check "installed: setup.exe /S succeeds" timeout 120 wine "$setup" /S
(
  file_list "$stage"
  echo ./Pairlet.installed
  echo ./uninstall.exe
) | sort >"$work/expected-install.txt"
check "installed: the install folder holds the staged files, the marker and the uninstaller" \
  cmp -s "$work/expected-install.txt" <(file_list "$install_dir")
check "installed: the marker Pairlet.installed is beside pairlet.exe" test -f "$install_dir/Pairlet.installed"
check "installed: the Start menu entry Pairlet.lnk names pairlet.exe" \
  grep -aq 'pairlet\.exe' "$start_menu_link"
wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' >"$work/uninstall-key.txt" || true
registered() {
  local value
  for value in "DisplayName REG_SZ Pairlet" "DisplayVersion REG_SZ $version" \
    "Publisher REG_SZ Pairlet Team" "UninstallString REG_SZ \"" \
    "QuietUninstallString REG_SZ \"" "InstallLocation REG_SZ" "EstimatedSize REG_DWORD" \
    "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1" "DisplayIcon REG_SZ"; do
    awk '{$1=$1; print}' "$work/uninstall-key.txt" | grep -qF "$value" || return 1
  done
}
check "installed: the uninstall key holds its values" registered

run_program installed "$install_dir/pairlet.exe" "$appdata/Pairlet" '%APPDATA%\Pairlet\PAIRCFG.INI' \
  "$localappdata/Pairlet/Result.txt" "$build/windows-installed.png"
check "installed: no settings file beside the program" test ! -e "$install_dir/PAIRCFG.INI"
check "installed: no result file beside the program" test ! -e "$install_dir/Result.txt"

echo "The uninstaller"
# A file of the user's in the install folder, which must stay.
echo "memo" >"$install_dir/memo.txt"
installer_gone() { [ ! -e "$install_dir/pairlet.exe" ] && [ ! -e "$install_dir/uninstall.exe" ]; }
# The uninstaller copies itself to the temporary folder, starts the copy and
# ends at once; the copy removes the files.
timeout 60 wine "$install_dir/uninstall.exe" /S || true
check "uninstalled: the installed files are removed" wait_for 60 installer_gone
check "uninstalled: only the user's own file is left in the install folder" \
  cmp -s <(echo ./memo.txt) <(file_list "$install_dir")
check "uninstalled: the Start menu entry is removed" test ! -e "$start_menu_link"
key_gone() { ! wine reg query "$uninstall_key" >/dev/null 2>&1; }
check "uninstalled: the uninstall key is removed" key_gone
check "uninstalled: the settings stay in %APPDATA%\\Pairlet" test -f "$appdata/Pairlet/PAIRCFG.INI"
check "uninstalled: the result stays in %LOCALAPPDATA%\\Pairlet" test -f "$localappdata/Pairlet/Result.txt"

# --- Portable ---------------------------------------------------------------

echo "The zip"
mkdir -p "$work/portable"
(cd "$work/portable" && cmake -E tar xf "$zip")
portable="$work/portable/Pairlet"
check "portable: the zip holds the staged files in a folder Pairlet" \
  cmp -s <(file_list "$stage") <(file_list "$portable")
check "portable: no marker in the zip" test ! -e "$portable/Pairlet.installed"
user_folders() { ls -lR --time-style=full-iso "$appdata/Pairlet" "$localappdata/Pairlet" 2>&1; }
user_folders >"$work/user-folders-before.txt"

run_program portable "$portable/pairlet.exe" "$portable" 'PAIRCFG.INI beside the program' \
  "$portable/Result.txt"
check "portable: nothing changed in %APPDATA%\\Pairlet or %LOCALAPPDATA%\\Pairlet" \
  cmp -s "$work/user-folders-before.txt" <(user_folders)

echo "Screenshot of the installed program: $build/windows-installed.png"
echo "The package test took $((SECONDS - started_at)) s; $failures check(s) failed"
((failures == 0))

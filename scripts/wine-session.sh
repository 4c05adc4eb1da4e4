# Wine and an X display for the scripts that run the Windows build, sourced
# by them (scripts/test-windows.sh, scripts/windows-package-test.sh):
#
#   start_wine PREFIX   a Wine of our own in PREFIX: 64-bit, without the Mono
#                       and Gecko installers or menu entries on the host, and a
#                       Japanese locale so that the ANSI and OEM code pages
#                       are 932 (the system's ja_JP.UTF-8, generated when it
#                       is missing); its wineserver started and the prefix made
#   start_x_display     a virtual X display with a window manager, so that
#                       windows take the focus as on a desktop; in DISPLAY
#   stop_wine_session   stops what those two started, and nothing else

wine_session_pids=()
wine_session_server=false

# The locale that start_wine sets must exist on the system: without it Wine
# gets Japanese file names wrong (the tests of such names fail).
make_japanese_locale() {
  locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' && return 0
  echo "Generating the locale ja_JP.UTF-8"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

start_wine() {
  make_japanese_locale
  export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  mkdir -p "$WINEPREFIX"
  wineserver -p >/dev/null 2>&1 || true  # one may be running already
  wine_session_server=true
  wineboot >/dev/null 2>&1
}

start_x_display() {
  # Xvfb takes the first display number nobody uses and writes it to the
  # file once it listens.
  local display_file
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  wine_session_pids+=("$!")
  for _ in $(seq 300); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$display_file")"
  unset WAYLAND_DISPLAY
  rm -f "$display_file"
  openbox >/dev/null 2>&1 &
  wine_session_pids+=("$!")
}

stop_wine_session() {
  if $wine_session_server; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ "${#wine_session_pids[@]}" -gt 0 ]; then kill "${wine_session_pids[@]}" 2>/dev/null || true; fi
}

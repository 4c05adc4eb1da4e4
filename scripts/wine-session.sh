# Wine and an X display for the scripts that run the Windows build, sourced
# by them (scripts/test-windows.sh, scripts/windows-package-test.sh):
#
#   start_wine PREFIX   a Wine of our own in PREFIX: 64-bit, without the Mono
#                       and Gecko installers or menu entries on the host, and a
#                       Japanese locale so that the ANSI and OEM code pages
#                       are 932; its wineserver started and the prefix made
#   start_x_display     a virtual X display with a window manager, so that
#                       windows take the focus as on a desktop; in DISPLAY
#   stop_wine_session   stops what those two started, and nothing else
#
# Wine needs the ja_JP.UTF-8 locale (scripts/test-windows.sh makes it).

wine_session_pids=()
wine_session_server=false

start_wine() {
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

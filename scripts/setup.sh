#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pairlet
# need, when any of them is missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglib2.0-dev                     # GIO: associations and the default application
  libicu-dev                         # character widths of UTF-8 text
  qt6-base-dev qt6-translations-l10n # Qt Widgets and its Japanese translations
  libgtest-dev libgmock-dev          # the tests
  clang-14 libclang-rt-14-dev        # the fuzzing harnesses and the sanitizers
  fonts-ipafont-gothic               # Japanese font for the windows
  fonts-dejavu-core                  # the viewer's Latin monospaced font (a backslash, not ¥)
  xvfb xauth                         # the window smoke test
  libxcb-cursor0                     # Qt's xcb platform
  time                               # peak memory in the benchmark
  help2man librsvg2-bin              # the man pages and the icons
  dpkg-dev file                      # the Debian package (dpkg-shlibdeps)
  lintian desktop-file-utils appstream # the package's checks
  openbox xdotool                    # the package test drives the window
  mmdebstrap                         # the package test's clean Debian system
  python3 chromium                   # the report tests: JSON read back, HTML in a browser
  locales libc-l10n                  # ja_JP.UTF-8 and the system's reasons in Japanese
  git                                # the tests of the git diff tool and external diff
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"

# The tests run the programs in a Japanese locale, whose messages take the
# system's reasons in Japanese: the locale must exist.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "Generating the locale ja_JP.UTF-8"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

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
  xvfb xauth                         # the window smoke test
  libxcb-cursor0                     # Qt's xcb platform
  time                               # peak memory in the benchmark
  help2man librsvg2-bin              # the man pages and the icons
  dpkg-dev file                      # the Debian package (dpkg-shlibdeps)
  lintian desktop-file-utils appstream # the package's checks
  openbox xdotool                    # the package test drives the window
  mmdebstrap                         # the package test's clean Debian system
  python3 chromium                   # the report tests: JSON read back, HTML in a browser
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"

#!/usr/bin/env bash
# Cross-builds the library, pairlet-batch.exe, the library tests and, with a
# Qt for Windows that scripts/build-qt-windows.sh builds or finds in its
# cache, pairlet.exe and the window tests for 64-bit Windows with MinGW-w64,
# runs the tests under Wine (the windows on a virtual X display), makes the
# window program's portable zip and installer and tests them under Wine
# (scripts/windows-package-test.sh), and leaves them in build-windows/ with
# pairlet-batch-windows.zip (the batch program and the runtime DLLs it needs).
# Installs the Debian packages it needs when any is missing.
#
#   scripts/test-windows.sh [BUILD_DIR]      (default: build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(realpath -m "${1:-build-windows}")"

packages=(
  cmake
  g++-mingw-w64-x86-64-posix  # the POSIX-threads compiler: std::thread
  googletest                  # GoogleTest's sources, cross-built with the tests
  wine wine64                 # runs the tests
  qt6-translations-l10n       # Qt's Japanese texts, beside pairlet.exe
  locales                     # ja_JP.UTF-8, which makes Wine's ANSI code page 932
  xvfb xauth openbox          # the X display that the window tests' windows go to
  xdotool imagemagick         # the package test types as a user and takes a screenshot
  nsis icoutils               # the installer, and the programs' icon
  build-essential pkg-config libglib2.0-dev libicu-dev help2man
                              # the Linux batch command that the package test compares with
)
scripts/install-packages.sh "${packages[@]}"
# A Wine of our own under the build folder, and a virtual X display for the
# window tests and the package test (scripts/wine-session.sh). One wineserver
# serves the whole script, and Wine's own services are started here with
# their output going nowhere: a service that a test started would keep
# ctest's pipe to that test open, and ctest would wait for it. RpcSs is
# started on demand, by the shell's COM objects when a test opens a file by
# association, so it is started here too.
. scripts/wine-session.sh
trap stop_wine_session EXIT
start_x_display
echo "Starting Wine in $build/wine"
start_wine "$build/wine"
wine net start RpcSs >/dev/null 2>&1 || true  # fails when it runs already

# Qt for Windows, for the window program: built once (about 50 minutes on two
# cores), then taken from its cache folder.
qt_prefix="$(scripts/build-qt-windows.sh)"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$qt_prefix" >/dev/null
cmake --build "$build" -j"$(nproc)"

ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# The packages, installed, run and uninstalled under Wine as a user would.
scripts/windows-package-test.sh "$build"

cmake --build "$build" --target pairlet-batch-zip >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
echo "Windows packages in $build:"
printf '  %-36s %s\n' "pairlet-$version-windows.zip" "the window program, portable" \
  "pairlet-$version-windows-setup.exe" "its installer" \
  "pairlet-batch-windows.zip" "the batch command alone"

#!/usr/bin/env bash
# Cross-builds the library, pairlet-batch.exe and the library tests (a program
# per floor, platform_tests to app_tests) for 64-bit Windows with MinGW-w64
# and runs them all under Wine through ctest. The windows are left
# out, so no Qt for Windows is needed and the whole takes minutes even on a
# fresh machine: scripts/test.sh, and so CI, runs it after the Linux tests.
# scripts/test-windows.sh is the full check by hand (the windows, their tests
# and the packages). Installs the Debian packages it needs when any is
# missing, and builds without any compiler cache.
#
#   scripts/test-windows-library.sh [BUILD_DIR]   (default: build-windows-library)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(realpath -m "${1:-build-windows-library}")"

packages=(
  cmake
  g++-mingw-w64-x86-64-posix  # the POSIX-threads compiler: std::thread
  googletest                  # GoogleTest's sources, cross-built with the tests
  wine wine64                 # runs the tests
  locales                     # ja_JP.UTF-8, which makes Wine's ANSI code page 932
)
scripts/install-packages.sh "${packages[@]}"

echo "Cross-building the library and its tests for Windows in $build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAIRLET_BUILD_UI=OFF \
  -DPAIRLET_WERROR="${PAIRLET_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"

# A Wine of our own under the build folder (scripts/wine-session.sh), one
# wineserver for all the tests. RpcSs is started here, with its output going
# nowhere: the shell's COM objects start it on demand when a test opens a
# file by association, and a service that a test started would keep ctest's
# pipe to that test open, so that ctest would wait for it.
. scripts/wine-session.sh
trap stop_wine_session EXIT
echo "Starting Wine in $build/wine"
start_wine "$build/wine"
wine net start RpcSs >/dev/null 2>&1 || true  # fails when it runs already

# Wine now and then fails to start a test's child process on a loaded
# machine (CreateProcessW gives up, and the test sees no exit status): a test
# that fails is run once more, and fails the run only when it fails again.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --repeat until-pass:2

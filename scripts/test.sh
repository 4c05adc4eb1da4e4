#!/usr/bin/env bash
# Builds Pairlet and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh

# Permissions do not stop root, so the cases about unreadable and read-only
# files skip themselves there; run the library's tests once more as an
# ordinary user so that those cases are exercised too.
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1; then
  if runuser -u nobody -- test -x build/bin/platform_tests; then
    echo "Library tests as user nobody:"
    for floor in platform settings core report shell run app; do
      runuser -u nobody -- env HOME=/tmp "build/bin/${floor}_tests" --gtest_brief=1
    done
  else
    echo "Skipping the run as user nobody: the build folder is not open to it."
  fi
fi

ctest --test-dir build --output-on-failure -j"$(nproc)"

# The fuzzing harnesses once over their seeds, and the library tests under
# AddressSanitizer and UndefinedBehaviorSanitizer (a second build with clang).
scripts/fuzz.sh

# The library, the batch command and the library tests cross-built for
# Windows and run under Wine (without the windows, which need a Qt for
# Windows: scripts/test-windows.sh checks those by hand).
scripts/test-windows-library.sh

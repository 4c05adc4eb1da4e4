#!/usr/bin/env bash
# Configures and builds Pairlet in build/ (after installing what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAIRLET_WERROR="${PAIRLET_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"

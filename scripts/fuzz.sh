#!/usr/bin/env bash
# Builds the fuzzing harnesses (tests/fuzz) and the library tests with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/.
#
#   scripts/fuzz.sh           runs each harness once over its seeds and then
#                             the library tests (scripts/test.sh does this)
#   scripts/fuzz.sh SECONDS   fuzzes each harness for SECONDS seconds; inputs
#                             that reach new code are kept in build-fuzz/corpus/
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-}"

clang="${CLANG:-clang++-14}"
if ! command -v "$clang" >/dev/null; then
  echo "Skipping the fuzzing harnesses and the sanitizers: $clang is not installed."
  exit 0
fi

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DPAIRLET_BUILD_UI=OFF -DPAIRLET_FUZZ=ON \
  -DPAIRLET_WERROR="${PAIRLET_WERROR:-OFF}" \
  -DCMAKE_C_COMPILER="${clang/clang++/clang}" -DCMAKE_CXX_COMPILER="$clang" \
  -DCMAKE_CXX_FLAGS="-O1 $sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target compare_fuzz settings_fuzz library_tests

# The harnesses write their files into a memory-backed folder when there is one.
if [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export UBSAN_OPTIONS=print_stacktrace=1

for harness in compare settings; do
  seeds="tests/fuzz/seeds/$harness"
  if [ -n "$seconds" ]; then
    corpus="build-fuzz/corpus/$harness"
    mkdir -p "$corpus"
    "build-fuzz/bin/${harness}_fuzz" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds"
  else
    if ! log=$("build-fuzz/bin/${harness}_fuzz" "$seeds"/* 2>&1); then
      echo "$log"
      exit 1
    fi
    echo "${harness}_fuzz: $(grep -c '^Executed' <<<"$log") seeds pass"
  fi
done

if [ -z "$seconds" ]; then
  echo "Library tests under the sanitizers:"
  for floor in platform settings core report shell run app; do
    "build-fuzz/bin/${floor}_tests" --gtest_brief=1
  done
fi

#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. the Linux build and its whole test suite (unit, end-to-end, reliability, dialog on
#      offscreen Qt and on a private Xvfb, host stand-in);
#   2. the Windows program under Wine in a Japanese locale, its answers compared byte for byte
#      with the Linux program's (scripts/test-windows.sh);
#   3. the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
#      (scripts/test-sanitizers.sh);
#   4. each fuzz target for QZ58_FUZZ_SECONDS (default 60) under both sanitizers
#      (scripts/fuzz.sh).
# QZ58_QUICK=1 stops after the first phase.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
start=$SECONDS
phase() { printf '\n==== %s (%ds)\n' "$*" $((SECONDS - start)); }

phase "Linux build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ58_WARNINGS_AS_ERRORS=ON \
  -DQZ58_BUILD_TESTS=ON -DQZ58_BUILD_BENCH=ON
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${QZ58_QUICK:-0}" = 1 ]; then exit 0; fi

phase "Windows program under Wine"
QZ58_JOBS="$jobs" QZ58_NATIVE_PROGRAM="$PWD/build/qz58" bash scripts/test-windows.sh

phase "Sanitizers"
bash scripts/test-sanitizers.sh

phase "Fuzzing"
bash scripts/fuzz.sh "${QZ58_FUZZ_SECONDS:-60}"

phase "All tests passed"

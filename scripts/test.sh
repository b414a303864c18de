#!/usr/bin/env bash
# Builds everything and runs every test: the Linux build and its whole test suite (unit,
# end-to-end, reliability, dialog on offscreen Qt and on a private Xvfb, host stand-in).
# QZ58_EXTENDED=1 adds the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test-sanitizers.sh) and each fuzz target for QZ58_FUZZ_SECONDS (default 60,
# scripts/fuzz.sh). The Windows program is tested under Wine by scripts/test-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
start=$SECONDS
phase() { printf '\n==== %s (%ds)\n' "$*" $((SECONDS - start)); }

phase "Linux build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${QZ58_EXTENDED:-0}" != 1 ]; then exit 0; fi

phase "Sanitizers"
bash scripts/test-sanitizers.sh

phase "Fuzzing"
bash scripts/fuzz.sh "${QZ58_FUZZ_SECONDS:-60}"

phase "All tests passed"

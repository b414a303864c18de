#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. the Linux build and its whole test suite (unit, end-to-end, dialog, host stand-in);
#   2. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. each fuzz target for a bounded time (QZ58_FUZZ_SECONDS, default 60).
# The Windows program is tested under Wine by scripts/test-windows.sh (not part of this run
# yet: one comparison still differs in the last digits, see README).
# QZ58_QUICK=1 runs step 1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
start=$SECONDS
phase() { printf '\n==== %s (%ds)\n' "$*" $((SECONDS - start)); }

phase "Linux build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${QZ58_QUICK:-0}" = 1 ]; then exit 0; fi

phase "Sanitizers"
bash scripts/test-sanitizers.sh

phase "Fuzzing"
bash scripts/fuzz.sh "${QZ58_FUZZ_SECONDS:-60}"

phase "All tests passed"

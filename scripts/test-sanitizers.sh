#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan) and
# runs every test under them. Any memory error, leak or undefined behaviour fails its test.
#
#   scripts/test-sanitizers.sh [extra ctest arguments, e.g. -R reliability]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-asan
jobs="${QZ58_SANITIZE_JOBS:-$(nproc)}"

# -O1 keeps the sanitized tests fast enough while leaving the stack traces readable.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DQZ58_SANITIZE=ON -DQZ58_BUILD_TESTS=ON -DQZ58_BUILD_BENCH=OFF -DQZ58_BUILD_FUZZ=OFF -DQZ58_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
# The leak suppressions for system libraries are built into the programs
# (cmake/SanitizerDefaults.cpp), so they hold also where a test clears the environment.
export LSAN_OPTIONS="print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Heavier inputs take longer and need more memory under the sanitizers (shadow memory, the
# quarantine of freed blocks); the reliability tests read this to widen their limits.
export QZ58_SANITIZED=1

ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 "$@"

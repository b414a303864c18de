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
  -DQZ58_SANITIZE=ON -DQZ58_BUILD_BENCH=OFF -DQZ58_BUILD_FUZZ=OFF >/dev/null
cmake --build "$build" -j"$jobs"

# Leaks inside the system libraries that Qt and fontconfig load are theirs, not ours: they keep
# caches for the life of the process and never free them.
suppressions="$PWD/$build/lsan-suppressions.txt"
cat >"$suppressions" <<'EOF'
leak:libfontconfig.so
leak:libQt6Core.so
leak:libQt6Gui.so
leak:libQt6Widgets.so
leak:libdbus-1.so
leak:libglib-2.0.so
leak:libX11.so
EOF

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Heavier inputs take longer under the sanitizers; the reliability tests read this to widen
# their time limits (memory limits stay as they are: the sanitizers' own overhead is
# measured separately by those tests).
export QZ58_SANITIZED=1

ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 "$@"

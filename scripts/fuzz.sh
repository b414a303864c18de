#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them for a bounded time.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# Targets: reader, mode1, mode2, settings, division, division_equivalence (all by default); 60 seconds each by default. The corpus of
# each target lives in build-fuzz/corpus/<target> and grows from run to run; it starts from
# fuzz/seeds/<target>, the saved fault inputs in fuzz/regressions/<target> and inputs made
# from examples/. A crash, a timeout (30 s per input) or running out of memory (2 GB) fails
# the script; the input that did it is left in build-fuzz/artifacts/<target>/.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(reader mode1 mode2 settings division division_equivalence); fi
build=build-fuzz
jobs="${QZ58_FUZZ_BUILD_JOBS:-2}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found (install clang and libclang-rt-dev)" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQZ58_BUILD_FUZZ=ON -DQZ58_WITH_QT=OFF -DQZ58_BUILD_TESTS=OFF -DQZ58_BUILD_BENCH=OFF -DQZ58_WARNINGS_AS_ERRORS=ON \
  >/dev/null || exit 2
for target in "${targets[@]}"; do
  cmake --build "$build" --target "fuzz_$target" -j"$jobs" >/dev/null || {
    echo "fuzz: building fuzz_$target failed" >&2
    cmake --build "$build" --target "fuzz_$target" -j1 2>&1 | grep -E "error|Error" | head -20 >&2
    exit 2
  }
done

# The examples as starting inputs: the drawings as they are for the reader, for the mode runs
# with every example settings file and without one; the settings files for the settings mode.
make_example_inputs() {
  local target="$1" corpus="$2"
  local exchange settings name
  # The division targets read outlines, not drawings; the equivalence target starts from the
  # division target's outlines.
  if [ "$target" = division_equivalence ]; then
    cp fuzz/seeds/division/* fuzz/regressions/division/* "$corpus"/ 2>/dev/null || true
  fi
  if [ "$target" = division ] || [ "$target" = division_equivalence ]; then return; fi
  if [ "$target" = settings ]; then
    for settings in examples/*.dat; do
      [ -f "$settings" ] || continue
      { cat "$settings"; printf '\n%%%%\n\n%%%%\n1'; } >"$corpus/example_$(basename "$settings" .dat).txt"
    done
    return
  fi
  for exchange in examples/*.txt tests/fixtures/*.txt; do
    [ -f "$exchange" ] || continue
    name="$(basename "$exchange" .txt)"
    if [ "$target" = reader ]; then
      cp "$exchange" "$corpus/example_$name.txt"
      continue
    fi
    cp "$exchange" "$corpus/example_${name}_no_settings.txt"
    for settings in examples/*.dat; do
      [ -f "$settings" ] || continue
      { cat "$settings"; printf '\n%%%%\n'; cat "$exchange"; } \
        >"$corpus/example_${name}_$(basename "$settings" .dat).txt"
    done
  done
}

failed=0
summary=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  cp fuzz/regressions/"$target"/* "$corpus"/ 2>/dev/null || true
  make_example_inputs "$target" "$corpus"
  log="$build/fuzz_$target.log"
  echo "fuzz: running fuzz_$target for ${seconds}s"
  # A small quarantine keeps use-after-free detection for recent frees while letting the
  # reader's large record blocks be reused; without it every input maps fresh pages.
  # An input may take a few seconds legitimately under the sanitizers: the finest division
  # (3600 chords) with the triangle table on two circles answers 3.4 MB, about 9 s of processor
  # time on a loaded machine. Thirty seconds still stops a run that does not end.
  ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1:abort_on_error=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/fuzz/fuzz_$target" "$corpus" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=8192 \
    -dict=fuzz/exchange.dict -print_final_stats=1 -artifact_prefix="$artifacts/" \
    >"$log" 2>&1
  status=$?
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | sed 's/cov: //')"
  features="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | sed 's/ft: //')"
  inputs="$(find "$corpus" -type f | wc -l)"
  line="fuzz_$target: executions ${executions:-?}, corpus ${inputs} inputs, coverage ${coverage:-?} edges (${features:-?} features)"
  if [ "$status" -ne 0 ]; then
    failed=1
    line="$line, FAILED (exit $status)"
    echo "fuzz: fuzz_$target failed; the end of its log:" >&2
    grep -v '^#' "$log" | tail -40 >&2
    echo "fuzz: inputs that failed: $(ls "$artifacts" | tr '\n' ' ')" >&2
  fi
  summary+=("$line")
done

printf '%s\n' "${summary[@]}"
exit "$failed"

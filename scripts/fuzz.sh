#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, ASan + UBSan) and runs each one for a
# fixed number of runs over its seed corpus (fuzz/corpus/<target>), bounded in time. New inputs
# go to build-fuzz/corpus/<target>, so the committed seeds stay as they are; a crashing input is
# kept in build-fuzz/artifacts/<target>/ with the fuzzer's report in build-fuzz/logs/<target>.log.
#
#   FUZZ_RUNS     runs per target (default 20000)
#   FUZZ_SECONDS  time bound per target (default 45)
#   FUZZ_TARGETS  names to run, without the fuzz_ prefix (default: all)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${FUZZ_RUNS:-20000}
seconds=${FUZZ_SECONDS:-45}
targets=${FUZZ_TARGETS:-"address_table settings_file chat_split template journal_reader message_interpreter protocol_parser"}
build=$root/build-fuzz
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset fuzz >/dev/null || exit 1

passed=0
failed=0
for t in $targets; do
  seeds=$root/fuzz/corpus/$t
  work=$build/corpus/$t
  artifacts=$build/artifacts/$t
  log=$build/logs/$t.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  # One target at a time, so that code that does not build yet stops only the targets using it.
  if ! cmake --build --preset fuzz -j "$jobs" --target "fuzz_$t" >"$log" 2>&1; then
    echo "fuzz_$t: FAILED to build, see $log"
    grep -E "error" "$log" | head -3 | sed 's/^/  /'
    failed=$((failed + 1))
    continue
  fi
  start=$(date +%s)
  # Leaks are findings too; UBSan must stop at the first report so that the run fails.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/bin/fuzz_$t" -runs="$runs" -max_total_time="$seconds" -timeout=10 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" "$seeds" >"$log" 2>&1; then
    echo "fuzz_$t: passed ($runs runs or ${seconds} s; $(( $(date +%s) - start )) s)"
    passed=$((passed + 1))
  else
    echo "fuzz_$t: FAILED, see $log"
    grep -E "invariant broken|ERROR:|SUMMARY:|runtime error" "$log" | head -5 | sed 's/^/  /'
    ls "$artifacts" | head -3 | sed "s|^|  input: $artifacts/|"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The week-long soak: the stand through the headless runner for seven virtual days of the
# built-in scenario's bettors and junk, first with the lag spikes its waits absorb (everything
# must hold: every coin, the books, no box, every round in the ledger file, bounded memory),
# then with long lag spikes as well (every coin must still be there; the books are reported);
# and the sweep of every shape of round with a kick or a lag spike at every 50 ms of its time
# line. Figures and findings: docs/reliability.md.
#
#   SOAK_DAYS  virtual days of each run (default 7)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
days=${SOAK_DAYS:-7}
build=$root/build-soak
# An optimised build; GCC 12 reports false overflows in libstdc++'s inlined code at -O2 and
# above (bugs 105329, 105651), which stay warnings here.
relaxed="-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=stringop-overread -Wno-error=array-bounds"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVIK_GUI=OFF \
  -DCMAKE_CXX_FLAGS="$relaxed" >/dev/null || exit 1
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$build" -j "$jobs" --target zarvik-soak fault_tests || exit 1

passed=0
failed=0
for run in short long; do
  args=(--days "$days" --dir "$build/soak-$run")
  [ "$run" = long ] && args+=(--long-spikes)
  echo "== $days virtual days, $run lag spikes"
  if "$build/bin/zarvik-soak" "${args[@]}"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "== the sweep: every shape of round, a kick or a lag spike at every 50 ms"
if ZARVIK_SWEEP_STEP_MS=50 ctest --test-dir "$build" -R 'Rounds/Sweep' -j "$jobs" --output-on-failure; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# `make test-windows`: cross-builds the Windows programs with MinGW-w64 (i686) into build-win/
# and runs their end-to-end tests under Wine, inside one Xvfb display: the Win32 platform
# services, our safe2.dll, the simulated client Tibia.exe and the stand's client layer attached
# to it, the headless stand on the wall clock, and the desktop program zarvik.exe worked through
# its windows beside Tibia.exe, photographed into build-win/screenshots. One PASS or FAIL line
# per check, then the
# closing line "N passed, N failed"; the exit code is 0 only when nothing failed.
#
# Wine that cannot start is a failure, never a skip: the closing line then says so.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win

# --- inside the X server: everything that runs under Wine ------------------------------------
if [ "${1:-}" = "--under-x" ]; then
  bin=$build/bin
  work=$(mktemp -d /tmp/zarvik-wine-run.XXXXXX)
  export WINEPREFIX
  WINEPREFIX=$(mktemp -d /tmp/zarvik-wine-prefix.XXXXXX)
  export WINEDEBUG=-all
  # No Mono or Gecko installers: nothing here needs them, and their prompts would hang.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  pids=()
  finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wineserver -k 2>/dev/null
    # What the programs wrote, for a look after a failure.
    rm -rf "$build/wine-logs" && mkdir -p "$build/wine-logs"
    cp "$work"/*.log "$work"/*.out "$work"/*.txt "$work"/*.json "$build/wine-logs"/ 2>/dev/null
    rm -rf "$WINEPREFIX" "$work"
  }
  trap finish EXIT
  pass() { echo "PASS $1"; }
  fail() { echo "FAIL $1"; }
  elapsed() { echo $(( $(date +%s) - $1 ))s; }

  t=$(date +%s)
  timeout 300 wineboot -i >"$work/wineboot.log" 2>&1
  rc=$?
  if [ $rc -ne 0 ]; then
    fail "wine: wineboot could not set up a prefix (exit $rc): $(tail -n 3 "$work/wineboot.log" | tr '\n' ' ')"
    exit 0
  fi
  echo "TIME wine prefix set up in $(elapsed "$t")"
  cp "$bin"/Tibia.exe "$bin"/safe2.dll "$bin"/zarvik-wine-checks.exe "$bin"/message-tally.dll "$work"/
  cp "$root/tests/windows/stand.json" "$root/tests/windows/desktop.json" \
    "$root/tests/windows/"*-addresses.txt "$root/addresses.txt" "$work"/
  [ -f "$bin/zarvik.exe" ] && cp "$bin/zarvik.exe" "$work"/
  [ -f "$bin/zarvik-headless.exe" ] && cp "$bin/zarvik-headless.exe" "$work"/
  cd "$work" || exit 0
  checks() { timeout "${CHECK_TIMEOUT:-300}" wine zarvik-wine-checks.exe "$@"; }

  checks >/dev/null 2>&1
  if [ $? -ne 101 ]; then
    fail "wine: cannot run a Windows program (zarvik-wine-checks.exe gave no usage answer)"
    exit 0
  fi
  pass "wine: runs Windows programs"

  t=$(date +%s)
  checks platform
  checks mirror
  echo "TIME platform and mirror checks in $(elapsed "$t")"

  start_client() {  # name, then extra options
    local name=$1
    shift
    wine Tibia.exe --no-players --name "$name" --log "tibia-${name// /_}.log" "$@" \
      >"tibia-${name// /_}.out" 2>&1 &
    pids+=($!)
  }
  stop_clients() {
    checks close-clients >/dev/null 2>&1 || fail "client: Tibia.exe did not close when asked"
    for pid in "${pids[@]}"; do
      timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill "$pid" 2>/dev/null
    done
    pids=()
  }
  client_up() {  # count
    if CHECK_TIMEOUT=60 checks wait-clients "$1" 30000; then
      pass "client: $1 Tibia.exe window(s) up"
      return 0
    fi
    fail "client: Tibia.exe did not show its window: $(cat tibia-*.out 2>/dev/null | tail -n 3 | tr '\n' ' ')"
    return 1
  }

  t=$(date +%s)
  start_client "Stand Keeper"
  client_up 1 && checks client "Stand Keeper"
  stop_clients
  echo "TIME one-client checks in $(elapsed "$t")"

  # The same, with both sides laid out by another table (and a file with CR LF line ends).
  t=$(date +%s)
  start_client "Moved Keeper" --addresses moved-addresses.txt
  client_up 1 && checks client "Moved Keeper" moved-addresses.txt
  stop_clients
  echo "TIME moved-layout checks in $(elapsed "$t")"

  # A table that puts the battle list where Tibia.exe cannot hold it must stop the client at once,
  # saying which key does not fit.
  timeout 60 wine Tibia.exe --no-players --addresses outside-addresses.txt >outside.out 2>&1
  rc=$?
  if [ $rc -eq 3 ] && grep -q 'BATTLELIST_START = \$7FF00000 does not fit' outside.out; then
    pass "client: Tibia.exe refuses an addresses file it cannot lay out, naming the key"
  else
    fail "client: Tibia.exe with an impossible addresses file: exit code $rc, $(tr '\n' ' ' <outside.out)"
  fi

  t=$(date +%s)
  start_client "Stand Keeper"
  start_client "Second Keeper"
  client_up 2 && checks two-clients "Stand Keeper" "Second Keeper"
  stop_clients
  echo "TIME two-client checks in $(elapsed "$t")"

  # The headless stand plays the same scenario in its own process, on the wall clock, while the
  # whole stand plays it against Tibia.exe: both take about two minutes.
  t=$(date +%s)
  headless_pid=
  if [ -f zarvik-headless.exe ]; then
    timeout 300 wine zarvik-headless.exe --realtime --minutes 2 --scenario stand.json \
      --report headless-report.json >headless.out 2>&1 &
    headless_pid=$!
  fi
  wine Tibia.exe --scenario stand.json --log tibia-stand.log >tibia-stand.out 2>&1 &
  pids+=($!)
  # The stand plays until the scenario's last player has had its round (at most 300 s).
  client_up 1 && CHECK_TIMEOUT=500 checks stand stand.json 300
  stop_clients
  echo "TIME stand against Tibia.exe in $(elapsed "$t")"
  if [ -n "$headless_pid" ]; then
    wait "$headless_pid"
    rc=$?
    report=$(tr -d ' \n' <headless-report.json 2>/dev/null)
    rounds_total='"rounds":\{[^}]*"total":([0-9]+)'
    if [ $rc -ne 0 ]; then
      fail "headless: zarvik-headless.exe --realtime ended with exit code $rc: $(tail -n 3 headless.out | tr '\n' ' ')"
    elif [[ $report != *'"coins_conserved":true'* || $report != *'"meters_reconciled":true'* ]]; then
      fail "headless: the report does not balance: ${report:0:300}"
    elif [[ $report =~ $rounds_total ]] && [ "${BASH_REMATCH[1]}" -ge 5 ]; then
      pass "headless: zarvik-headless.exe --realtime played ${BASH_REMATCH[1]} rounds, coins conserved"
    else
      fail "headless: too few rounds in the report: ${report:0:300}"
    fi
    echo "TIME headless stand in $(elapsed "$t")"
  fi

  # The desktop program as a user works it, beside a Tibia.exe whose bettors come every few
  # seconds. Last, inside Wine's own desktop (so that every window has its frame in the
  # screenshots), which the prefix then keeps.
  if [ -f zarvik.exe ]; then
    t=$(date +%s)
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
    wineserver -k 2>/dev/null
    mkdir -p shots
    wine Tibia.exe --scenario desktop.json --log tibia-desktop.log >tibia-desktop.out 2>&1 &
    pids+=($!)
    client_up 1 && CHECK_TIMEOUT=600 checks desktop zarvik.exe shots
    stop_clients
    # Practice mode needs no Tibia.exe: zarvik.exe --sim has its own simulated client.
    checks desktop-sim zarvik.exe
    CHECK_TIMEOUT=480 checks desktop-user zarvik.exe
    rm -rf "$build/screenshots" && mkdir -p "$build/screenshots" && cp shots/*.png "$build/screenshots"/ 2>/dev/null
    echo "TIME desktop program in $(elapsed "$t")"
  fi
  exit 0
fi

# --- outside: set-up, build, then the Wine part under Xvfb -------------------------------------
results=$(mktemp /tmp/zarvik-wine-results.XXXXXX)
trap 'rm -f "$results"' EXIT
say() { echo "$@" | tee -a "$results"; }
close() {
  local passed failed
  passed=$(grep -c '^PASS ' "$results")
  failed=$(grep -c '^FAIL ' "$results")
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
  exit $?
}

t=$(date +%s)
if ! bash scripts/setup-windows.sh; then
  say "FAIL setup: scripts/setup-windows.sh could not install the cross compiler, Wine or Xvfb"
  close
fi
for tool in i686-w64-mingw32-g++ wine wineboot wineserver xvfb-run; do
  command -v "$tool" >/dev/null || { say "FAIL setup: $tool is not installed"; close; }
done

t=$(date +%s)
mkdir -p "$build"
if ! cmake -S src/win -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
     -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1; then
  say "FAIL build: configuring build-win failed: $(tail -n 5 "$build/configure.log" | tr '\n' ' ')"
  close
fi
targets=(Tibia safe2 zarvik-wine-checks)
if ! cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  say "FAIL build: $(grep -m 3 -E 'error|FAILED' "$build/build.log" | tr '\n' ' ')"
  close
fi
say "PASS build: Tibia.exe, safe2.dll and the Wine checks cross-compiled"
rm -f "$build/bin/zarvik.exe"  # never test a stale one
if ! cmake --build "$build" -j "$(nproc)" --target zarvik >>"$build/build.log" 2>&1; then
  say "FAIL build: zarvik.exe: $(grep -m 2 -E 'undefined reference|error:' "$build/build.log" | cut -c1-300 | tr '\n' ' ')"
elif imports=$(bash scripts/check-windows-exe.sh "$build/bin/zarvik.exe"); then
  say "PASS build: zarvik.exe cross-compiled, 32-bit, no MinGW runtime DLL (${imports##*: })"
else
  say "FAIL build: $imports"
fi
rm -f "$build/bin/zarvik-headless.exe"  # never test a stale one
if cmake --build "$build" -j "$(nproc)" --target zarvik-headless >>"$build/build.log" 2>&1; then
  say "PASS build: zarvik-headless.exe cross-compiled"
else
  say "FAIL build: zarvik-headless.exe: $(grep -m 2 -E 'undefined reference|error:' "$build/build.log" | cut -c1-300 | tr '\n' ' ')"
fi
echo "TIME build in $(( $(date +%s) - t ))s"

t=$(date +%s)
timeout 1200 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --under-x 2>&1 |
  grep --line-buffered -v '^X connection to' | tee -a "$results"
if ! grep -q '^PASS wine: runs' "$results" && ! grep -q '^FAIL wine' "$results"; then
  say "FAIL wine: the Wine tests did not run (xvfb-run or Wine ended without a word)"
fi
echo "TIME wine tests in $(( $(date +%s) - t ))s"
close

#!/usr/bin/env bash
# `make measure-windows`: what the stand costs on the real Win32 layer under Wine, against
# Tibia.exe (docs/performance.md has the figures). Not a test: it prints figures.
#   1. an idle enabled second: Tibia.exe runs the Wine tests' scenario without its players and
#      its faults, the stand attaches, ticks "Enabled" and runs IDLE_SECONDS (default 120: the
#      CPU time comes in 10 ms steps) on the wall clock;
#   2. a round: the same scenario with its players for PLAY_SECONDS (default 130); what it costs
#      beyond the idle seconds, divided by the rounds played (the greetings, turns and the login
#      after the scenario's kick included);
#   3. what one call of each system service the stand uses costs in its CPU time.
# For each: the system services the stand called (the same on Windows), the CPU time of the
# stand's process (Wine's GetProcessTimes) and the wineserver's CPU time that the stand's
# requests cost (the server's time with the stand, less its time with Tibia.exe alone).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
idle_s=${IDLE_SECONDS:-120}
play_s=${PLAY_SECONDS:-130}

if [ "${1:-}" != "--under-x" ]; then
  bash scripts/setup-windows.sh >/dev/null
  cmake -S src/win -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target Tibia safe2 zarvik-wine-checks >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --under-x
fi

work=$(mktemp -d /tmp/zarvik-measure.XXXXXX)
export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/zarvik-measure-prefix.XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
server=
# What Wine started in our prefix (its services), by pid: they can outlive their server, and
# would hold the caller's output open.
end_prefix_processes() {
  local p
  for p in /proc/[0-9]*; do
    if tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      kill "${p#/proc/}" 2>/dev/null || true
    fi
  done
}
finish() {
  wineserver -k 2>/dev/null || true
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  end_prefix_processes
  # What the client and the stand logged, for a look at anything the figures do not explain.
  rm -rf "$build/measure-logs" && mkdir -p "$build/measure-logs"
  cp "$work"/*.log "$work"/*.out "$build/measure-logs"/ 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
trap finish EXIT
timeout 300 wineboot -i >/dev/null 2>&1
wineserver -k 2>/dev/null || true
end_prefix_processes
# Our own wineserver, started here so that its CPU time is ours to read (and nobody else's).
wineserver -f -p &
server=$!
cp "$build"/bin/Tibia.exe "$build"/bin/safe2.dll "$build"/bin/zarvik-wine-checks.exe "$work"/
cp tests/windows/stand.json addresses.txt "$work"/
cd "$work"
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime
now_ms() { date +%s%3N; }

run() {  # name, seconds, idle or "", then Tibia.exe's options; the stand's two lines, then the
         # server's ms
  local name=$1 seconds=$2 mode=$3
  shift 3
  wine Tibia.exe --scenario stand.json --log "$name-client.log" "$@" >"$name-tibia.out" 2>&1 &
  local tibia=$!
  timeout 60 wine zarvik-wine-checks.exe wait-clients 1 30000 >/dev/null
  # The server's time with Tibia.exe alone, as a rate.
  local a b t0 t1 alone
  a=$(ticks "$server") t0=$(now_ms)
  sleep 10
  b=$(ticks "$server") t1=$(now_ms)
  alone=$(awk -v d=$((b - a)) -v hz="$hz" -v ms=$((t1 - t0)) 'BEGIN { print d * 1000 / hz / ms }')
  a=$(ticks "$server") t0=$(now_ms)
  timeout $((seconds + 120)) wine zarvik-wine-checks.exe measure stand.json "$seconds" $mode \
    >"$name-measure.out" 2>"$name-stand.log"
  b=$(ticks "$server") t1=$(now_ms)
  timeout 30 wine zarvik-wine-checks.exe close-clients >/dev/null || true
  wait "$tibia" 2>/dev/null || true
  cat "$name-measure.out"
  # A box the stand showed means the run was not the quiet one it was meant to be.
  grep -A2 "^measure: a box " "$name-stand.log" | sed "s/^/$name: /" >&2 || true
  awk -v d=$((b - a)) -v hz="$hz" -v ms=$((t1 - t0)) -v rate="$alone" \
    'BEGIN { printf "%.1f\n", d * 1000 / hz - rate * ms }'
}

calls() {  # what one call of each service costs, against a quiet Tibia.exe
  wine Tibia.exe --scenario stand.json --no-players --no-faults >calls-tibia.out 2>&1 &
  local tibia=$!
  timeout 60 wine zarvik-wine-checks.exe wait-clients 1 30000 >/dev/null
  timeout 300 wine zarvik-wine-checks.exe calls
  timeout 30 wine zarvik-wine-checks.exe close-clients >/dev/null || true
  wait "$tibia" 2>/dev/null || true
}

field() { sed -E "s/.*\"$2\": ([0-9.]+).*/\1/" <<<"$1"; }

# Idle is quiet: no players, and none of the scenario's faults (its kick at 75 s would log the
# character out and in again, and the stand, finding no die while logged out, would untick
# "Enabled" and show its boxes).
idle=$(run idle "$idle_s" idle --no-players --no-faults)
play=$(run play "$play_s" "")
idle_rest=$(sed -n 1p <<<"$idle") idle_server=$(sed -n 3p <<<"$idle")
rounds=$(sed -n 2p <<<"$play")
echo "idle: $idle_rest wineserver_ms=$idle_server"
echo "play: $rounds"

per() {  # line, field, divisor
  awk -v v="$(field "$1" "$2")" -v d="$3" 'BEGIN { printf "%.2f", v / d }'
}
s=$(awk -v w="$(field "$idle_rest" wall_ms)" 'BEGIN { print w / 1000 }')
echo "an idle enabled second: $(per "$idle_rest" cpu_ms "$s") ms CPU in the stand, \
$(awk -v v="$idle_server" -v d="$s" 'BEGIN { printf "%.2f", v / d }') ms in the wineserver; \
$(per "$idle_rest" OpenProcess "$s") OpenProcess, $(per "$idle_rest" CloseHandle "$s") CloseHandle, \
$(per "$idle_rest" ReadProcessMemory "$s") ReadProcessMemory \
($(per "$idle_rest" reads_spanning_pages "$s") across pages), \
$(per "$idle_rest" window_owner "$s") window owner lookups, \
$(per "$idle_rest" window_title "$s") window titles, $(per "$idle_rest" reader_reads "$s") reads"
n=$(field "$rounds" rounds)
if [ "$n" -gt 0 ]; then
  echo "the tick that plays a round ($n played): $(per "$rounds" cpu_ms "$n") ms CPU in the stand; \
$(per "$rounds" OpenProcess "$n") OpenProcess, $(per "$rounds" ReadProcessMemory "$n") \
ReadProcessMemory, $(per "$rounds" reader_reads "$n") reads, $(per "$rounds" wall_ms "$n") ms wall"
fi
if [ "${MEASURE_CALLS:-1}" = 1 ]; then
  echo "one call of each service, in the stand's CPU time:"
  calls
fi

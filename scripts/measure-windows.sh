#!/usr/bin/env bash
# `make measure-windows`: what the stand costs on the real Win32 layer under Wine, against
# Tibia.exe (docs/performance.md has the figures). Not a test: it prints figures.
#   1. an idle enabled second, RUNS times (default 3; the median is printed): Tibia.exe runs the
#      Wine tests' scenario without its players and its faults, the stand attaches, ticks
#      "Enabled" and runs IDLE_SECONDS (default 60) on the wall clock, timer by timer;
#   2. the same for zarvik.exe itself, attached and enabled through its windows with its default
#      settings and then left alone, RUNS times;
#   3. a round: the same scenario with its players for PLAY_SECONDS (default 130); what it costs
#      beyond the idle seconds, divided by the rounds played (the greetings, turns and the login
#      after the scenario's kick included);
#   4. what one call of each system service the stand uses costs in its CPU time.
# For each: the system services the stand called (the same on Windows), the CPU time of the
# stand's process and the wineserver's CPU time that the stand's requests cost (the server's
# time with the stand, less its time with Tibia.exe alone). The idle CPU times are read from
# outside, as Linux counts each thread's time on a processor (in ns); GetProcessTimes under
# Wine counts in 10 ms steps. Other work on the machine moves the figures: the load average is
# printed with each run, and `taskset -c 12-14 make measure-windows` keeps the run (Wine's
# processes inherit it) to processors of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
idle_s=${IDLE_SECONDS:-60}
play_s=${PLAY_SECONDS:-130}

if [ "${1:-}" != "--under-x" ]; then
  bash scripts/setup-windows.sh >/dev/null
  cmake -S src/win -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target Tibia safe2 zarvik-wine-checks zarvik >/dev/null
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
    if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -x "WINEPREFIX=$WINEPREFIX" >/dev/null; then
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
cp "$build"/bin/Tibia.exe "$build"/bin/safe2.dll "$build"/bin/zarvik-wine-checks.exe \
  "$build"/bin/zarvik.exe "$work"/
cp tests/windows/stand.json addresses.txt "$work"/
cd "$work"
runs=${RUNS:-3}

# CPU time from outside, as the kernel counts it: each thread's time on a processor, in ns
# (GetProcessTimes under Wine, and /proc's utime and stime, count in 10 ms steps).
on_cpu_ns() {
  local sum=0 f on _
  for f in /proc/"$1"/task/*/schedstat; do
    read -r on _ 2>/dev/null <"$f" && sum=$((sum + on))
  done
  echo "$sum"
}
now_ns() { date +%s%N; }
# The Linux pid of the Wine process of our prefix whose program's name ends in the text.
unix_pid() {
  local p program
  for p in /proc/[0-9]*; do
    program=
    IFS= read -r -d '' program 2>/dev/null <"$p/cmdline" || true  # builtin: a thousand of them
    if [[ $program == *"$1" ]] &&
      tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -x "WINEPREFIX=$WINEPREFIX" >/dev/null; then
      echo "${p#/proc/}"
      return
    fi
  done
}
# Waits until the file holds the line (a Windows program's, ending in CR LF), while the job runs.
await_line() {  # file, line, job
  until grep -qE "^$2"$'\r?$' "$1" 2>/dev/null; do
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.02
  done
}
load() { cut -d' ' -f1-3 /proc/loadavg; }

# Tibia.exe started with its options, and the wineserver's rate with it alone (ns a second).
tibia=
start_tibia() {  # name, Tibia.exe's options
  local name=$1
  shift
  wine Tibia.exe --scenario stand.json --log "$name-client.log" "$@" >"$name-tibia.out" 2>&1 &
  tibia=$!
  timeout 60 wine zarvik-wine-checks.exe wait-clients 1 30000 >/dev/null
  local a b t0 t1
  a=$(on_cpu_ns "$server") t0=$(now_ns)
  sleep 10
  b=$(on_cpu_ns "$server") t1=$(now_ns)
  alone=$(awk -v d=$((b - a)) -v t=$((t1 - t0)) 'BEGIN { printf "%.0f", d * 1e9 / t }')
}
stop_tibia() {
  timeout 30 wine zarvik-wine-checks.exe close-clients >/dev/null || true
  wait "$tibia" 2>/dev/null || true
}
# The stand's and the wineserver's CPU between two readings: "stand_ms_s server_ms_s seconds".
readings() {  # stand's ns before, after, server's ns before, after, ns before, after
  awk -v c=$(($2 - $1)) -v s=$(($4 - $3)) -v t=$(($6 - $5)) -v rate="$alone" \
    'BEGIN { printf "%.3f %.3f %.1f\n", c / t * 1000, (s - rate * t / 1e9) / t * 1000, t / 1e9 }'
}

run() {  # name, seconds, idle or "", then Tibia.exe's options; the stand's two lines, then
         # its CPU and the server's for it, from outside
  local name=$1 seconds=$2 mode=$3
  shift 3
  start_tibia "$name" "$@"
  timeout $((seconds + 120)) wine zarvik-wine-checks.exe measure stand.json "$seconds" $mode \
    >"$name-measure.out" 2>"$name-stand.log" &
  local job=$! pid a b sa sb t0 t1
  await_line "$name-measure.out" measuring "$job"
  pid=$(unix_pid zarvik-wine-checks.exe)
  a=$(on_cpu_ns "$pid") sa=$(on_cpu_ns "$server") t0=$(now_ns)
  await_line "$name-measure.out" measured "$job"
  b=$(on_cpu_ns "$pid") sb=$(on_cpu_ns "$server") t1=$(now_ns)
  wait "$job" || true
  stop_tibia
  grep '^{' "$name-measure.out"
  # A box the stand showed means the run was not the quiet one it was meant to be.
  grep -A2 "^measure: a box " "$name-stand.log" | sed "s/^/$name: /" >&2 || true
  readings "$a" "$b" "$sa" "$sb" "$t0" "$t1"
}

# zarvik.exe itself, attached and enabled through its windows with its default settings,
# against an idle Tibia.exe: "stand_ms_s server_ms_s seconds".
desktop() {  # name, seconds
  local name=$1 seconds=$2
  start_tibia "$name" --no-players --no-faults
  timeout $((seconds + 200)) wine zarvik-wine-checks.exe measure-desktop zarvik.exe \
    $((seconds + 5)) >"$name-desktop.out" 2>"$name-desktop.log" &
  local job=$! pid a b sa sb t0 t1
  if ! await_line "$name-desktop.out" enabled "$job"; then
    sed "s/^/$name: /" "$name-desktop.log" >&2
    stop_tibia
    return 1
  fi
  pid=$(unix_pid zarvik.exe)
  a=$(on_cpu_ns "$pid") sa=$(on_cpu_ns "$server") t0=$(now_ns)
  sleep "$seconds"
  b=$(on_cpu_ns "$pid") sb=$(on_cpu_ns "$server") t1=$(now_ns)
  wait "$job" || sed "s/^/$name: /" "$name-desktop.log" >&2
  stop_tibia
  readings "$a" "$b" "$sa" "$sb" "$t0" "$t1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

calls() {  # what one call of each service costs, against a quiet Tibia.exe
  wine Tibia.exe --scenario stand.json --no-players --no-faults >calls-tibia.out 2>&1 &
  local tibia=$!
  timeout 60 wine zarvik-wine-checks.exe wait-clients 1 30000 >/dev/null
  timeout 300 wine zarvik-wine-checks.exe calls
  timeout 30 wine zarvik-wine-checks.exe close-clients >/dev/null || true
  wait "$tibia" 2>/dev/null || true
}

field() { sed -E "s/.*\"$2\": ([0-9.]+).*/\1/" <<<"$1"; }

per() {  # line, field, divisor
  awk -v v="$(field "$1" "$2")" -v d="$3" 'BEGIN { printf "%.2f", v / d }'
}
echo "processors: $(nproc) ($(taskset -pc $$ | sed 's/.*: //')); load average at the start: $(load)"

# Idle is quiet: no players, and none of the scenario's faults (its kick at 75 s would log the
# character out and in again, and the stand, finding no die while logged out, would untick
# "Enabled" and show its boxes).
stand_ms=() desk_ms=()
for i in $(seq "$runs"); do
  idle=$(run idle "$idle_s" idle --no-players --no-faults)
  rest=$(sed -n 1p <<<"$idle")
  read -r cpu server_ms secs <<<"$(sed -n 3p <<<"$idle")"
  stand_ms+=("$cpu")
  echo "idle $i (load $(load)): $cpu ms CPU a second in the stand, $server_ms ms in the wineserver \
for it, over $secs s; a second: $(per "$rest" ReadProcessMemory "$secs") ReadProcessMemory \
($(per "$rest" reads_spanning_pages "$secs") across pages), $(per "$rest" OpenProcess "$secs") \
OpenProcess, $(per "$rest" CloseHandle "$secs") CloseHandle, $(per "$rest" window_owner "$secs") \
window owner lookups, $(per "$rest" window_title "$secs") window titles, $(per "$rest" wakeups "$secs") \
wake-ups, $(per "$rest" reader_reads "$secs") reads of the reader"
done
for i in $(seq "$runs"); do
  if read -r cpu server_ms secs <<<"$(desktop desktop "$idle_s")"; then
    desk_ms+=("$cpu")
    echo "zarvik.exe idle $i (load $(load)): $cpu ms CPU a second, $server_ms ms in the wineserver \
for it, over $secs s"
  fi
done
echo "an idle enabled second, median of $runs: $(printf '%s\n' "${stand_ms[@]}" | median) ms CPU \
in the stand's process; zarvik.exe with its default settings: \
$(printf '%s\n' "${desk_ms[@]:-}" | median) ms"

play=$(run play "$play_s" "")
rounds=$(sed -n 2p <<<"$play")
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

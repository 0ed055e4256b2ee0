#!/usr/bin/env bash
# `make test-server`: the stand on the real server. Builds TFS 1.2 (cached), starts it with a
# MariaDB of its own and the characters of scenarios/real-server.json, plays the scenario on
# the wall clock through the simulated client with protocol-client players, and checks what
# the run must show, the books and the server's own database. Everything started is stopped,
# also on failure. One PASS or FAIL line per check, then "N passed, N failed"; the run's files
# stay in build/test-server/ for a look.
#
# Without the TFS tarball it prints one line saying it was skipped, and why, and succeeds.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tarball=$(bash tfs/tarball.sh)
if [ ! -f "$tarball" ]; then
  echo "SKIP test-server: no TFS 1.2 tarball at $tarball (set TFS_TARBALL to run the real-server tier)"
  exit 0
fi
scenario=$root/scenarios/real-server.json
out=$root/build/test-server
bin=$root/build/bin
start=$(date +%s)

cache=$(JOBS=${JOBS:-4} bash tfs/build.sh | tail -n 1) || { echo "FAIL tfs: build failed"; exit 1; }
echo "TIME TFS ready in $(( $(date +%s) - start )) s"

# A short folder: the database socket lives in it.
run=$(mktemp -d /tmp/zarvik-tfs.XXXXXX)
finish() {
  bash tfs/server.sh stop "$run/server" >/dev/null 2>&1
  rm -rf "$out" && mkdir -p "$out"
  cp "$run"/*.log "$run"/*.json "$run"/*.jsonl "$run"/*.csv "$run"/*.sql "$run"/server/*.log "$out"/ 2>/dev/null
  rm -rf "$run"
}
trap finish EXIT

passed=0 failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
summary() {
  echo "TIME test-server in $(( $(date +%s) - start )) s"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

if ! "$bin/zarvik-headless" --scenario "$scenario" --server-sql "$run/scenario.sql" \
     --items "$cache/src/data/items/items.otb" 2>"$run/sql.log"; then
  fail "scenario: no SQL: $(cat "$run/sql.log")"
  summary; exit 1
fi
# The server's run folder must be empty: start it in its own subfolder. Its die rolls the
# scenario's seed: the same faces every run, so the wins and losses the checks need come for sure.
if ! DIE_SEED=$(jq -r .seed "$scenario") bash tfs/server.sh start "$run/server" "$run/scenario.sql" \
     >"$run/server-start.log" 2>&1; then
  fail "server: did not start: $(tail -n 5 "$run/server-start.log" | tr '\n' ' ')"
  summary; exit 1
fi
pass "server: TFS and MariaDB up ($(tail -n 1 "$run/server-start.log"))"

t=$(date +%s)
# The scenario runs 7 minutes; with the login, the last bets and the closing at most 11.
timeout 660 "$bin/zarvik-headless" --server "$run/server" --scenario "$scenario" --minutes 7 \
  --report "$run/report.json" --ledger "$run/ledger.csv" --trace "$run/trace.jsonl" \
  >"$run/headless.log" 2>&1
rc=$?
echo "TIME scenario played in $(( $(date +%s) - t )) s"
cp "$run/server/tfs.log" "$run/tfs.log" 2>/dev/null
if [ $rc -ne 0 ] || [ ! -f "$run/report.json" ]; then
  fail "run: zarvik-headless --server ended with $rc: $(tail -n 5 "$run/headless.log" | tr '\n' ' ')"
  summary; exit 1
fi
pass "run: zarvik-headless --server played the scenario"

r=$run/report.json
check() {  # what, jq expression that is true when it holds
  if [ "$(jq -r "$2" "$r")" = "true" ]; then pass "$1"; else fail "$1 ($(jq -c "$3" "$r" 2>/dev/null))"; fi
}
logged() {  # what, text the stand's debug log must hold
  if grep '"type":"log"' "$run/trace.jsonl" | grep -q "$2"; then pass "$1"; else fail "$1: no '$2' in the debug log"; fi
}
for game in high low odd even numbers; do
  check "game: $game played" ".rounds.$game > 0" ".rounds"
done
logged "payout: a win paid with a platinum part" "PAYOUT PC:[1-9]"
logged "restack: the stand restacked" "Restack routine"
logged "anti-trash: the junk was thrown off" "Drop 3115 count 1"
logged "advert: the stand advertised" "Say: \\[H/L\\]"
check "kick: thrown out and logged in again for real" \
  '.server.kicks >= 1 and .server.logins >= 2' '.server | {kicks, logins}'
check "kick: play resumed after the login" '.server.rounds_after_last_login > 0' '.server.rounds_after_last_login'
check "books: the meters reconcile" '.meters_reconciled' '{net, stand_money_start, stand_money_end}'
check "books: every player's book balances" '.players_reconciled' '.first_unreconciled_player'
check "database: the scenario's money is what the server holds" '.server.database_matches_scenario' \
  '.server.stand_money_in_database'
check "database: every character's coins reconcile" '.server.database_reconciled' \
  '[.server.characters[] | select(.exact | not)]'
check "connection: no message closed a connection" '.server.connections_closed_by_message == 0' \
  '.server.closed_by_message'
check "server: everyone saved at the shutdown" '.server.shut_down' '.server.shut_down'
summary

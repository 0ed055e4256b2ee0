#!/usr/bin/env bash
# Runs a local The Forgotten Server 1.2 with a MariaDB of its own, both in user space under one
# run folder: no system service, no TCP port for the database (its socket is in the folder).
#
#   tfs/server.sh start DIR [FILE.sql ...]   build (cached), set up DIR afresh, start both
#   tfs/server.sh stop DIR                   log every character out (saved), stop both
#   tfs/server.sh sql DIR [mariadb args]     the mariadb client on DIR's database
#
#   DIE_SEED   a number from 1 to 2147483646: the die rolls a fixed sequence of faces drawn from
#              it (tfs/seeded_die.lua) instead of the data pack's random ones
#
# `start` loads TFS's schema.sql, then each FILE.sql (the accounts, characters and items;
# default tfs/seed.sql), writes config.lua for 127.0.0.1 on two free ports and our startup
# script (the die and the lyre on the stand's depot square), and waits until the server is
# online. It writes DIR/server.env (LOGIN_PORT, GAME_PORT, SOCKET, DATABASE, DATA_DIR with
# items/items.otb, TFS_PID, DB_PID)
# for the clients and for `stop`. Logs: DIR/tfs.log, DIR/mariadb.log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

die() { echo "tfs-server: $*" >&2; exit 1; }

# A TCP port on 127.0.0.1 that nothing listens on (a race with another program is possible
# but harmless: TFS then fails to bind and `start` says so).
free_port() {
  local p
  for _ in $(seq 1 200); do
    p=$(( 20000 + RANDOM % 40000 ))
    [ "$p" = "${1:-}" ] && continue
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return 0; }
  done
  die "no free port found"
}

alive() { [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; }

wait_gone() {  # pid seconds
  local i
  for i in $(seq 1 $(( $2 * 10 ))); do
    alive "$1" || return 0
    sleep 0.1
  done
  return 1
}

sql() {  # dir, then mariadb args
  local dir=$1
  shift
  mariadb --no-defaults --socket="$dir/mysql.sock" -u root "$@"
}

start_db() {
  local dir=$1
  mariadb-install-db --no-defaults --datadir="$dir/db" --auth-root-authentication-method=normal \
    --skip-test-db --user="$(id -un)" >"$dir/mariadb-install.log" 2>&1 \
    || { tail -n 20 "$dir/mariadb-install.log" >&2; die "mariadb-install-db failed"; }
  mariadbd --no-defaults --datadir="$dir/db" --socket="$dir/mysql.sock" --pid-file="$dir/mariadb.pid" \
    --skip-networking --user="$(id -un)" --log-error="$dir/mariadb.log" \
    --innodb-buffer-pool-size=32M --skip-log-bin >/dev/null 2>&1 &
  local pid=$!
  echo "DB_PID=$pid" >>"$dir/server.env"
  local i
  for i in $(seq 1 300); do
    sql "$dir" -e "SELECT 1" >/dev/null 2>&1 && return 0
    alive "$pid" || break
    sleep 0.1
  done
  tail -n 20 "$dir/mariadb.log" >&2
  die "MariaDB did not come up"
}

write_config() {  # dir src login_port game_port
  local dir=$1 src=$2
  # TFS reads config.lua from its working folder; only the lines below differ from stock.
  sed -e "s|^ip = .*|ip = \"127.0.0.1\"|" \
      -e "s|^bindOnlyGlobalAddress = .*|bindOnlyGlobalAddress = true|" \
      -e "s|^loginProtocolPort = .*|loginProtocolPort = $3|" \
      -e "s|^gameProtocolPort = .*|gameProtocolPort = $4|" \
      -e "s|^statusProtocolPort = .*|statusProtocolPort = $3|" \
      -e "s|^mysqlHost = .*|mysqlHost = \"localhost\"|" \
      -e "s|^mysqlUser = .*|mysqlUser = \"root\"|" \
      -e "s|^mysqlDatabase = .*|mysqlDatabase = \"tfs\"|" \
      -e "s|^mysqlSock = .*|mysqlSock = \"$dir/mysql.sock\"|" \
      -e "s|^defaultPriority = .*|defaultPriority = \"normal\"|" \
      "$src/config.lua" >"$dir/config.lua"
}

write_data() {  # dir src
  local dir=$1 src=$2
  cp -r "$src/data" "$dir/data"
  cp "$here/stand_startup.lua" "$dir/data/globalevents/scripts/zarvik_stand.lua"
  cp "$here/stop_request.lua" "$dir/data/globalevents/scripts/zarvik_stop.lua"
  # No daily server save (it closes the game and kicks everyone at 09:55), our two scripts in.
  sed -i -e '/name="Server Save"/d' \
      -e "s|</globalevents>|\t<globalevent type=\"startup\" name=\"ZarvikStand\" script=\"zarvik_stand.lua\" />\n\t<globalevent name=\"ZarvikStop\" interval=\"250\" script=\"zarvik_stop.lua\" />\n</globalevents>|" \
      "$dir/data/globalevents/globalevents.xml"
  # The stop script looks for this file.
  sed -i "s|@STOP_FILE@|$dir/stop-request|" "$dir/data/globalevents/scripts/zarvik_stop.lua"
  # A seeded die in place of the data pack's: the same faces in the same order every run.
  if [ -n "${DIE_SEED:-}" ]; then
    sed "s|@DIE_SEED@|$DIE_SEED|" "$here/seeded_die.lua" >"$dir/data/actions/scripts/other/die.lua"
  fi
}

cmd_start() {
  local dir=$1
  shift
  local files=("$@")
  [ ${#files[@]} -gt 0 ] || files=("$here/seed.sql")
  local f
  for f in "${files[@]}"; do [ -f "$f" ] || die "no such SQL file: $f"; done
  if [ -n "${DIE_SEED:-}" ]; then
    [[ "$DIE_SEED" =~ ^[1-9][0-9]{0,9}$ ]] && [ "$DIE_SEED" -lt 2147483647 ] \
      || die "DIE_SEED must be a number from 1 to 2147483646: $DIE_SEED"
  fi
  local cache
  cache=$(bash "$here/build.sh" | tail -n 1)
  local src=$cache/src
  if [ -f "$dir/server.env" ]; then cmd_stop "$dir" >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  # The socket path must stay under the 107 characters of a unix socket address.
  [ ${#dir} -lt 90 ] || die "run folder path too long for a socket: $dir"
  : >"$dir/server.env"
  start_db "$dir"
  sql "$dir" -e "CREATE DATABASE tfs"
  sql "$dir" tfs <"$src/schema.sql"
  for f in "${files[@]}"; do
    sql "$dir" tfs <"$f" || die "loading $f failed"
  done
  local login game
  login=$(free_port)
  game=$(free_port "$login")
  write_config "$dir" "$src" "$login" "$game"
  write_data "$dir" "$src"
  {
    echo "LOGIN_PORT=$login"
    echo "GAME_PORT=$game"
    echo "SOCKET=$dir/mysql.sock"
    echo "DATABASE=tfs"
    echo "DATA_DIR=$dir/data"
  } >>"$dir/server.env"
  (cd "$dir" && exec "$cache/bin/tfs" >"$dir/tfs.log" 2>&1) &
  local pid=$!
  echo "TFS_PID=$pid" >>"$dir/server.env"
  local i
  for i in $(seq 1 600); do
    grep -q "Server Online" "$dir/tfs.log" 2>/dev/null && break
    alive "$pid" || { tail -n 20 "$dir/tfs.log" >&2; die "TFS ended while starting"; }
    sleep 0.1
  done
  grep -q "Server Online" "$dir/tfs.log" || { tail -n 20 "$dir/tfs.log" >&2; die "TFS did not come online"; }
  grep -q "ZarvikStand: laid" "$dir/tfs.log" || { tail -n 20 "$dir/tfs.log" >&2; die "the startup script did not lay the die and the lyre"; }
  echo "tfs-server: online on 127.0.0.1, login port $login, game port $game ($dir)"
}

# TFS has no signal handler (SIGTERM ends it without saving anyone), so the stop script inside
# the server shuts the game down: every character is kicked and saved, then TFS ends itself.
cmd_stop() {
  local dir=$1
  [ -f "$dir/server.env" ] || die "no server.env in $dir"
  local TFS_PID="" DB_PID=""
  # shellcheck disable=SC1091
  . "$dir/server.env"
  local rc=0
  if alive "$TFS_PID"; then
    : >"$dir/stop-request"
    if ! wait_gone "$TFS_PID" 30; then
      echo "tfs-server: TFS did not shut down within 30 s, killed (characters may be unsaved)" >&2
      kill "$TFS_PID" 2>/dev/null || true
      wait_gone "$TFS_PID" 5 || kill -9 "$TFS_PID" 2>/dev/null || true
      rc=1
    fi
  fi
  if alive "$DB_PID"; then
    kill "$DB_PID" 2>/dev/null || true
    wait_gone "$DB_PID" 30 || { kill -9 "$DB_PID" 2>/dev/null || true; rc=1; }
  fi
  sed -i -e '/^TFS_PID=/d' -e '/^DB_PID=/d' "$dir/server.env"
  return $rc
}

# Starts only the database of a stopped run folder again, for reading what TFS saved.
cmd_db() {
  local dir=$1
  [ -d "$dir/db" ] || die "no database in $dir"
  mariadbd --no-defaults --datadir="$dir/db" --socket="$dir/mysql.sock" --pid-file="$dir/mariadb.pid" \
    --skip-networking --user="$(id -un)" --log-error="$dir/mariadb.log" \
    --innodb-buffer-pool-size=32M --skip-log-bin >/dev/null 2>&1 &
  echo "DB_PID=$!" >>"$dir/server.env"
  local i
  for i in $(seq 1 300); do
    sql "$dir" -e "SELECT 1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  die "MariaDB did not come up"
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "usage: $0 start DIR [FILE.sql ...]"; shift; cmd_start "$@" ;;
  stop) [ $# -eq 2 ] || die "usage: $0 stop DIR"; cmd_stop "$2" ;;
  db) [ $# -eq 2 ] || die "usage: $0 db DIR"; cmd_db "$2" ;;
  sql) [ $# -ge 2 ] || die "usage: $0 sql DIR [mariadb args]"; d=$2; shift 2; sql "$d" tfs "$@" ;;
  *) die "usage: $0 start DIR [FILE.sql ...] | stop DIR | db DIR | sql DIR [args]" ;;
esac

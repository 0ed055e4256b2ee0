#!/usr/bin/env bash
# Installs the Debian packages the real-server tier needs (TFS's build and a MariaDB of our own);
# skips what is installed already.
set -euo pipefail
packages=(
  cmake g++ make
  libboost-system-dev liblua5.2-dev libgmp-dev libpugixml-dev libmariadb-dev-compat
  mariadb-server jq
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# mariadb-server brings the server program; its system service, if the machine's init starts
# one, is never used: tfs/server.sh runs a MariaDB of its own.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what the Windows cross build and its Wine tests need; skips what is installed already.
# Wine's 32-bit half (wine32) needs the i386 architecture enabled first.
set -euo pipefail
packages=(
  cmake ninja-build make
  g++-mingw-w64-i686 mingw-w64-tools libz-mingw-w64-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core
  wine wine32 xvfb xauth zip unzip
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

added_arch=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Enabling the i386 architecture (for wine32)"
  $sudo dpkg --add-architecture i386
  added_arch=1
fi

missing=()
for p in "${packages[@]}"; do
  name="$p"
  [ "$p" = wine32 ] && name="wine32:i386"
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ "$added_arch" -eq 0 ] && exit 0

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]/#wine32/wine32:i386}"
fi

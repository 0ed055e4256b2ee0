#!/usr/bin/env bash
# `make windows-package`: cross-builds what a Windows user needs (zarvik.exe, safe2.dll) with
# MinGW-w64 i686 into build-win/, checks that zarvik.exe is 32-bit and needs no MinGW DLL, and
# zips it with addresses.txt, the plain-text guide and the licence of the font built into
# zarvik.exe into dist/zarvik-windows-i686.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
bash scripts/setup-windows.sh
mkdir -p "$build"
cmake -S src/win -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release >"$build/configure.log"
cmake --build "$build" -j "$(nproc)" --target zarvik safe2 >"$build/package-build.log"
bash scripts/check-windows-exe.sh "$build/bin/zarvik.exe"

stage=$(mktemp -d /tmp/zarvik-package.XXXXXX)
trap 'rm -rf "$stage"' EXIT
cp "$build/bin/zarvik.exe" "$build/bin/safe2.dll" addresses.txt "$stage"/
# The guide with Windows line ends, for Notepad of Windows 7 too.
sed 's/$/\r/' src/win/guide.txt >"$stage/README.txt"
# The World window's font is built into zarvik.exe; its licence asks for its notice beside it.
sed 's/$/\r/' /usr/share/doc/fonts-dejavu-core/copyright >"$stage/FONT-LICENSE.txt"
mkdir -p dist
rm -f dist/zarvik-windows-i686.zip
(cd "$stage" && zip -q -X -9 "$root/dist/zarvik-windows-i686.zip" zarvik.exe safe2.dll addresses.txt README.txt FONT-LICENSE.txt)
echo "dist/zarvik-windows-i686.zip: $(unzip -Z1 dist/zarvik-windows-i686.zip | tr '\n' ' ')"

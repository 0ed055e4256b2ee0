#!/usr/bin/env bash
# Builds The Forgotten Server 1.2 from its release tarball with our patches, once per machine:
# the build is cached under ${XDG_CACHE_HOME:-~/.cache}/zarvik/tfs-<sha256 of the tarball>-<patches>,
# and a second call only prints where it is. Prints the cache folder (holding bin/tfs and the
# unpacked source with its data/ pack, schema.sql and config.lua) on its last line.
#
#   TFS_TARBALL   the tarball (default ../shared/third_party/forgottenserver-1.2.tar.gz)
#   JOBS          build jobs (default 4)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
tarball=${TFS_TARBALL:-$(bash "$here/tarball.sh")}
expected=9f997798b34957e06731a43f490b8ac0e39d85f98ff4db55504e3308eb9772ba
jobs=${JOBS:-4}

# The packages are needed to run it as well as to build it (shared libraries, MariaDB).
bash "$here/setup.sh" >&2
[ -f "$tarball" ] || { echo "tfs: no tarball at $tarball (set TFS_TARBALL)" >&2; exit 2; }
sum=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ "$sum" != "$expected" ]; then
  echo "tfs: $tarball has sha256 $sum, expected $expected (TFS 1.2, unchanged)" >&2
  exit 2
fi
# The patches are part of the key: a changed patch builds afresh.
patchsum=$(cat "$here"/patches/*.patch | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zarvik/tfs-${sum:0:16}-$patchsum
if [ -x "$cache/bin/tfs" ]; then
  echo "$cache"
  exit 0
fi

mkdir -p "$(dirname "$cache")"
# One build at a time per cache folder; a second caller waits and then finds it built.
exec 9>"$cache.lock"
flock 9
if [ -x "$cache/bin/tfs" ]; then
  echo "$cache"
  exit 0
fi
rm -rf "$cache.tmp"
mkdir -p "$cache.tmp/bin"
tar xzf "$tarball" -C "$cache.tmp"
mv "$cache.tmp/forgottenserver-1.2" "$cache.tmp/src"
for p in "$here"/patches/*.patch; do
  patch -s -p1 -d "$cache.tmp/src" <"$p"
done
start=$(date +%s)
cmake -S "$cache.tmp/src" -B "$cache.tmp/obj" -DCMAKE_BUILD_TYPE=Release >"$cache.tmp/build.log" 2>&1 \
  && cmake --build "$cache.tmp/obj" -j "$jobs" >>"$cache.tmp/build.log" 2>&1 || {
  echo "tfs: build failed, the last lines of $cache.tmp/build.log:" >&2
  tail -n 30 "$cache.tmp/build.log" >&2
  exit 1
}
cp "$cache.tmp/obj/tfs" "$cache.tmp/bin/tfs"
rm -rf "$cache.tmp/obj"
echo "tfs: built in $(( $(date +%s) - start )) s" >&2
mv "$cache.tmp" "$cache"
echo "$cache"

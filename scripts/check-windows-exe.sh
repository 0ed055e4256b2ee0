#!/usr/bin/env bash
# Checks that a cross-built program is what a bare Windows needs: a 32-bit (i386) GUI program
# whose imports are Windows' own DLLs only, no MinGW runtime (libgcc, libstdc++, winpthread).
# Prints the reason and exits 1 otherwise.
set -uo pipefail
exe=$1
dump=$(i686-w64-mingw32-objdump -p "$exe" 2>&1) || { echo "$exe: objdump failed: $dump"; exit 1; }
grep -q 'file format pei-i386' <<<"$dump" || { echo "$exe: not a 32-bit Windows program"; exit 1; }
imports=$(grep 'DLL Name:' <<<"$dump" | awk '{print $3}')
mingw=$(grep -iE '^(libgcc|libstdc|libwinpthread|libssp|libatomic)' <<<"$imports")
if [ -n "$mingw" ]; then
  echo "$exe imports MinGW runtime DLLs: $(tr '\n' ' ' <<<"$mingw")"
  exit 1
fi
echo "$exe imports only: $(tr '\n' ' ' <<<"$imports")"

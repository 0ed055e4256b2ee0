#!/usr/bin/env bash
# Prints where the TFS 1.2 tarball is: $TFS_TARBALL, else ../shared/third_party/ beside the
# repository (beside the main checkout when this is a git worktree of it).
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [ -n "${TFS_TARBALL:-}" ]; then
  echo "$TFS_TARBALL"
  exit 0
fi
name=shared/third_party/forgottenserver-1.2.tar.gz
common=$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
for base in "$root/.." ${common:+"$common/../.."}; do
  if [ -f "$base/$name" ]; then
    echo "$(cd "$base" && pwd)/$name"
    exit 0
  fi
done
echo "$root/../$name"

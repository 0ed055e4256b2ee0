#!/usr/bin/env bash
# `make run`: the desktop program where a display exists, else the headless runner.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin
if [ -x "$bin/zarvik" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$bin/zarvik" "$@"
fi
if [ -x "$bin/zarvik" ]; then
  echo "No display found: the desktop program needs one (set DISPLAY, or run it under xvfb-run)."
fi
if [ -x "$bin/zarvik-headless" ]; then
  echo "Running the headless stand for 10 virtual minutes against the simulated client instead:"
  echo "  $bin/zarvik-headless --minutes 10 --report /dev/stdout"
  exec "$bin/zarvik-headless" --minutes 10 --report /dev/stdout "$@"
fi
echo "Nothing to run yet: build/bin holds neither zarvik nor zarvik-headless." >&2
exit 1

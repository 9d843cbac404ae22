#!/usr/bin/env bash
# Runs the game in a window when a display exists, headless otherwise.
set -euo pipefail
bin=$1; shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "No display found: running headless (set DISPLAY to play in a window)." >&2
exec "$bin" --headless --quit-after 30 "$@"

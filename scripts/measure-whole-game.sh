#!/usr/bin/env bash
# Plays tests/walkthroughs/whole-game.txt headless on a scratch save folder and prints the CPU time
# of the whole run (start-up included) and of each chapter, slowest first.
#
#   scripts/measure-whole-game.sh [BUILD_DIR]      (BUILD_DIR: build/bench, an optimised build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
bin=$build/app/soramine
data=$build/data
[ -x "$bin" ] || { echo "$0: no program at $bin (build it first)" >&2; exit 2; }
[ -d "$data" ] || { echo "$0: no packs in $data (build it first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "$0: needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/soramine-whole-game.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -f '%U %S' -o "$work/time" \
    "$bin" --headless --walkthrough tests/walkthroughs/whole-game.txt --save "$work/save" --data "$data" \
    >"$work/out" 2>&1; then
  tail -n 5 "$work/out" >&2
  echo "$0: the whole-game walkthrough failed" >&2
  exit 1
fi
grep -m 1 'steps passed' "$work/out"
awk '{ printf "whole game: %.2f CPU-s (user %.2f + system %.2f, start-up included)\n", $1 + $2, $1, $2 }' "$work/time"
echo "by chapter, slowest first:"
grep -E '^  .*: [0-9.]+ CPU-s$' "$work/out" | sort -t: -k2 -rn

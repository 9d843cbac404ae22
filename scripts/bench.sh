#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -euo pipefail
dir=$1
find "$dir/bench" -maxdepth 3 -type f -executable -name 'bench_*' | sort | while read -r b; do
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done

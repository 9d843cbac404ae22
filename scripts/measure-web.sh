#!/usr/bin/env bash
# The web build's figures for docs/benchmarks.md: first frame in headless Chromium on loopback,
# the first download (compressed), the program's size. Measures the site make web left.
#   scripts/measure-web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/site/index.html ] || { echo "no site in build/web/site: run make web first" >&2; exit 1; }
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/measure.js build/web/site "${1:-5}"

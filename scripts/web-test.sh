#!/usr/bin/env bash
# The browser test: builds the site (make web), then plays it in Debian's headless Chromium
# through puppeteer-core (tests/web). WEB_SCREENSHOT names the phone screenshot it takes
# (default build/web/web-phone.png; the README's is docs/screenshots/web-phone.png).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

# Debian ships npm apart from nodejs; a machine whose nodejs brings its own npm needs nothing.
if ! command -v npm >/dev/null 2>&1; then
  scripts/deps.sh npm
fi

make web JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
built=$(date +%s)

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/server.test.js
node tests/web/browser-test.js build/web/site --screenshot "${WEB_SCREENSHOT:-build/web/web-phone.png}"
end=$(date +%s)
echo "web test: make web $((built - start)) s, browser test $((end - built)) s, $((end - start)) s in all"

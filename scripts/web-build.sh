#!/usr/bin/env bash
# `make web`: the game for the browser in build/web/site/ (serve it with any static server).
#   1. the cross-built libraries (scripts/web-deps.sh: once, then from the cache folder),
#   2. the packs, made by the host build's synthesizer and packer (effects as Ogg Vorbis),
#   3. the program with emscripten (preset "web"), the font subset,
#   4. the site, every file also as NAME.gz.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
web_jobs=$(( jobs > 6 ? 6 : jobs ))

# Its export lines only: the prefix itself also comes on a line of its own.
env_lines="$(scripts/web-deps.sh --env)"
eval "$(grep '^export ' <<<"$env_lines")"
: "${SORAMINE_WEB_DEPS:?scripts/web-deps.sh gave no prefix}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target soramine-synth soramine-packer
# The browser's own packs: effects as Ogg Vorbis too, since WAV barely compresses for the download.
build/release/tools/synth/soramine-synth --prune --effects-ogg --out build/web/sounds data/sounds >/dev/null
build/release/tools/packer/soramine-packer --quiet --data data --sounds build/web/sounds --out build/web/packs

cmake --preset web -DSORAMINE_WEB_DEPS="$SORAMINE_WEB_DEPS" >/dev/null
cmake --build --preset web -j "$web_jobs" --target soramine soramine_web_font

scripts/web-site.sh build/web/cmake/app build/web/packs build/web/cmake/fonts/soramine-jp.otf build/web/site
wasm=$(stat -c %s build/web/site/soramine.wasm)
first=0
for f in index.html page.js files.json soramine.js soramine.wasm data/myresources data/se data/bgm-title \
         fonts/soramine-jp.otf; do
  first=$(( first + $(stat -c %s "build/web/site/$f.gz") ))
done
echo "web: build/web/site: wasm $wasm bytes; first download $first bytes compressed"

#!/usr/bin/env bash
# Builds, once, the static WebAssembly libraries the web build links: SDL2, freetype, SDL2_ttf,
# SDL2_image, SDL2_mixer, zlib and SQLite, from Debian's source packages with Debian's emscripten.
# Emscripten's own ports download their sources, so they are never used.
#
#   scripts/web-deps.sh        builds what is missing; prints the prefix as the last stdout line
#   scripts/web-deps.sh --env  the same, then prints the export lines the web build evals
#
# The prefix is keyed by the recipe (this script, emscripten's version, the source package versions),
# so a changed recipe builds anew and an unchanged one returns at once. Progress goes to stderr.
set -euo pipefail

self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
mode=build
case "${1:-}" in
  "") ;;
  --env) mode=env ;;
  *) echo "usage: $0 [--env]" >&2; exit 2 ;;
esac

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/soramine"
# Debian freezes emscripten's cache under /usr/share; ours is writable and outside the clone.
export EM_CACHE="$cache_root/emscripten-cache"
export EM_FROZEN_CACHE=""
# emcc -O2 minifies with acorn, which Debian ships outside node's default search path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Source packages, in build order (each finds the ones before it in the prefix).
sources=(zlib sqlite3 freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer)
jobs="${WEB_DEPS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 8 ] && jobs=8

say() { echo "web-deps: $*" >&2; }
die() { echo "web-deps: error: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    die "needs root for: $*"
  fi
}

for tool in emcc emcmake emar cmake apt-get dpkg-source sha256sum flock; do
  command -v "$tool" >/dev/null 2>&1 || die "'$tool' not found (run 'make deps' first)"
done

# Every source version the archive offers, newest first ("pkg=version" words); fails if the archive's
# source lists are missing.
source_versions() {
  local pkg vers out=""
  for pkg in "${sources[@]}"; do
    vers=$(apt-cache madison "$pkg" 2>/dev/null | awk -F' *[|] *' '$3 ~ / Sources$/ { print $2 }' | sort -Vur) || true
    [ -n "$vers" ] || return 1
    out+=$(printf "$pkg=%s " $vers)
  done
  echo "$out"
}

# deb-src twins of the configured deb822 entries, in a file of their own.
add_deb_src() {
  local list=/etc/apt/sources.list.d/soramine-deb-src.sources wanted
  wanted=$(awk '
    function flush() { if (is_deb && body != "") printf "Types: deb-src\n%s\n", body; body = ""; is_deb = 0 }
    FNR == 1 { flush() }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) is_deb = 1; next }
    /^Enabled:[ \t]*no/ { body = ""; is_deb = 0; next }
    { body = body $0 "\n" }
    END { flush() }
  ' $(ls /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v soramine-deb-src))
  if [ -f /etc/apt/sources.list ]; then
    # One-line entries become stanzas too.
    wanted+=$(awk '$1 == "deb" { s = $2; o = 2
        if (s ~ /^\[/) { while ($o !~ /\]$/) o++; o++ } else { o = 2 }
        printf "\nTypes: deb-src\nURIs: %s\nSuites: %s\nComponents:", $o, $(o + 1)
        for (i = o + 2; i <= NF; i++) printf " %s", $i
        printf "\n" }' /etc/apt/sources.list)
  fi
  [ -n "$wanted" ] || die "no deb entries found in /etc/apt to add deb-src entries for"
  if [ ! -f "$list" ] || [ "$(cat "$list")" != "$wanted" ]; then
    say "adding deb-src entries ($list)"
    printf '%s\n' "$wanted" | as_root tee "$list" >/dev/null
  fi
  say "apt-get update"
  as_root apt-get update -qq >&2 || die "apt-get update failed"
}

# The rest as one block: bash reads it whole, so editing the script while it runs cannot upset it.
{
versions=$(source_versions) || { add_deb_src; versions=$(source_versions) || die "apt-get source cannot find: ${sources[*]}"; }
em_version=$(emcc --version 2>/dev/null | head -1)
key=$( { cat "$self"; echo "$em_version"; echo "$versions"; dpkg-query -W -f='${Version}' nlohmann-json3-dev 2>/dev/null; } \
  | sha256sum | cut -c1-16)
prefix="$cache_root/web-deps/$key"

print_result() {
  if [ "$mode" = env ]; then
    printf 'export EM_CACHE=%q\n' "$EM_CACHE"
    printf 'export EM_FROZEN_CACHE=\n'
    printf 'export NODE_PATH=%q\n' "$NODE_PATH"
    printf 'export SORAMINE_WEB_DEPS=%q\n' "$prefix"
  fi
  echo "$prefix"
}

if [ -f "$prefix/done" ]; then
  print_result
  exit 0
fi

mkdir -p "$cache_root/web-deps"
exec 9>"$cache_root/web-deps/lock"
say "waiting for the build lock" && flock 9
if [ -f "$prefix/done" ]; then
  print_result
  exit 0
fi

work="$cache_root/web-deps-build/$key"
# Half-built prefixes (builds run only under the lock) and earlier scratch are of no use.
for old in "$cache_root"/web-deps/*/; do
  [ -f "$old/done" ] || rm -rf "$old"
done
rm -rf "$cache_root/web-deps-build"
mkdir -p "$prefix/include" "$prefix/lib" "$work"
logs="$work/logs"
mkdir -p "$logs"

# Runs one step with its output in a log; on failure names the library and shows the log's end.
step() {
  local name=$1; shift
  say "$name"
  # In the background, so that set -e holds inside the step (it is off inside an if's condition).
  "$@" >>"$logs/$name.log" 2>&1 &
  if ! wait $!; then
    echo "web-deps: error: building $name failed; last lines of $logs/$name.log:" >&2
    tail -n 40 "$logs/$name.log" >&2
    exit 1
  fi
}

# The system libraries emscripten builds on first use, built now so the game's build does not race it.
warm_em_cache() {
  printf '#include <stdio.h>\nint main(void) { puts("ok"); return 0; }\n' >"$work/warm.c"
  printf '#include <string>\nint main() { return std::string("ok").size() == 2 ? 0 : 1; }\n' >"$work/warm.cpp"
  emcc -O2 "$work/warm.c" -o "$work/warm-c.js"
  em++ -O2 -std=c++20 "$work/warm.cpp" -o "$work/warm-cpp.js"
  # The game's variants: C++ exceptions on, the browser's fetch.
  em++ -O2 -std=c++20 -fexceptions -sFETCH=1 -sFORCE_FILESYSTEM=1 "$work/warm.cpp" -o "$work/warm-cpp-ex.js"
}
step emscripten-cache warm_em_cache

# Newest version first; a mirror may lack one (the security archive's sources, say), then the next.
fetch_sources() {
  cd "$work"
  local pkg v got
  for pkg in "${sources[@]}"; do
    got=""
    for v in $versions; do
      [ "${v%%=*}" = "$pkg" ] || continue
      echo "== apt-get source $v"
      if apt-get source -qq "$v"; then
        got=$v
        break
      fi
    done
    [ -n "$got" ] || { echo "no version of $pkg could be fetched"; return 1; }
    echo "$got" >>"$work/fetched"
  done
}
step apt-get-source fetch_sources

srcdir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_build() {
  local src=$1 build=$2; shift 2
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_zlib() {
  cd "$(srcdir zlib)"
  emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}
step zlib build_zlib

build_sqlite() {
  local src
  src=$(srcdir sqlite3)
  mkdir -p "$work/sqlite-build"
  cd "$work/sqlite-build"
  # The amalgamation is generated by the source tree's own (host) build.
  "$src/configure" --disable-tcl >/dev/null
  make -j "$jobs" sqlite3.c
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
}
step sqlite build_sqlite

# With our zlib: freetype's own copy would clash with it at link time.
build_freetype() {
  cmake_build "$(srcdir freetype)" "$work/freetype-build" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
}
step freetype build_freetype

build_sdl2() {
  cmake_build "$(srcdir libsdl2)" "$work/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
}
step sdl2 build_sdl2

build_sdl2_ttf() {
  cmake_build "$(srcdir libsdl2-ttf)" "$work/sdl2-ttf-build" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF
}
step sdl2_ttf build_sdl2_ttf

build_sdl2_image() {
  cmake_build "$(srcdir libsdl2-image)" "$work/sdl2-image-build" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
step sdl2_image build_sdl2_image

build_sdl2_mixer() {
  cmake_build "$(srcdir libsdl2-mixer)" "$work/sdl2-mixer-build" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_CMD=OFF
}
step sdl2_mixer build_sdl2_mixer

copy_nlohmann() {
  [ -d /usr/include/nlohmann ] || { echo "nlohmann-json3-dev is not installed" >&2; return 1; }
  cp -r /usr/include/nlohmann "$prefix/include/"
}
step nlohmann copy_nlohmann

check_prefix() {
  local f
  for f in include/SDL2/SDL.h include/SDL2/SDL_ttf.h include/SDL2/SDL_image.h include/SDL2/SDL_mixer.h \
    include/freetype2/ft2build.h include/sqlite3.h include/zlib.h include/nlohmann/json.hpp \
    lib/libSDL2.a lib/libSDL2_ttf.a lib/libSDL2_image.a lib/libSDL2_mixer.a lib/libfreetype.a lib/libz.a \
    lib/libsqlite3.a; do
    [ -e "$prefix/$f" ] || { echo "missing after the build: $f" >&2; ls -R "$prefix" >&2; return 1; }
  done
}
step check check_prefix

# A small program that uses every library, linked by path as the game is: proves the prefix links
# without emscripten reaching for a port, and builds the system libraries it needs (GL, the audio glue)
# into the cache now. The part that needs no browser runs under node.
link_check() {
  cat >"$work/check.c" <<'PROGRAM'
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>
#include <zlib.h>

int main(int argc, char **argv) {
  (void)argv;
  if (argc > 5) {
    /* Never taken under node: here only so that video and audio are linked. */
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    SDL_Window *w = SDL_CreateWindow("check", 0, 0, 8, 8, 0);
    SDL_CreateRenderer(w, -1, 0);
    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
    Mix_LoadMUS("x.ogg");
    IMG_Load("x.svg");
  }
  sqlite3 *db = NULL;
  sqlite3_stmt *st = NULL;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 1;
  if (sqlite3_prepare_v2(db, "SELECT 6 * 7", -1, &st, NULL) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW) return 2;
  int answer = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  const char text[] = "soramine soramine soramine soramine";
  unsigned char packed[128], unpacked[128];
  uLongf packed_len = sizeof packed, unpacked_len = sizeof unpacked;
  if (compress(packed, &packed_len, (const Bytef *)text, sizeof text) != Z_OK) return 3;
  if (uncompress(unpacked, &unpacked_len, packed, packed_len) != Z_OK || memcmp(unpacked, text, sizeof text)) return 4;
  if (TTF_Init() != 0) return 5;
  SDL_version v;
  SDL_GetVersion(&v);
  printf("check ok: sqlite %d, zlib %s, SDL %d.%d.%d, SDL_ttf %d, SDL_image %d, SDL_mixer %d\n", answer,
         zlibVersion(), v.major, v.minor, v.patch, TTF_Linked_Version()->minor, IMG_Linked_Version()->minor,
         Mix_Linked_Version()->minor);
  TTF_Quit();
  return 0;
}
PROGRAM
  emcc -O2 "$work/check.c" -I"$prefix/include" -I"$prefix/include/SDL2" -o "$work/check.js" \
    -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 \
    '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall' \
    "$prefix/lib/libSDL2_ttf.a" "$prefix/lib/libSDL2_image.a" "$prefix/lib/libSDL2_mixer.a" \
    "$prefix/lib/libfreetype.a" "$prefix/lib/libSDL2.a" "$prefix/lib/libsqlite3.a" "$prefix/lib/libz.a"
  node "$work/check.js" | tee "$work/check.out"
  grep -q "^check ok" "$work/check.out"
}
step link-check link_check

# The stamp last: its presence means the whole prefix is complete.
{ cat "$work/fetched"; echo "$em_version"; } >"$prefix/done"
rm -rf "$work"
say "done"
print_result
exit 0
}

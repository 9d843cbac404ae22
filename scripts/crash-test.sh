#!/usr/bin/env bash
# Kills the game (kill -9) at N random moments of the recorded walkthroughs, then checks the save
# folder and starts the game on it again. Fails when a database is damaged, the settings file is not
# whole, or a cleared chapter or an unlocked after story went back to "not yet".
#   usage: scripts/crash-test.sh N        (SORAMINE_BIN / SORAMINE_DATA pick the program and packs)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:?usage: scripts/crash-test.sh N}
bin=${SORAMINE_BIN:-}
if [ -z "$bin" ]; then
    for candidate in build/release/app/soramine build/debug-asan/app/soramine; do
        if [ -x "$candidate" ]; then bin=$candidate; break; fi
    done
fi
[ -n "$bin" ] || { echo "crash-test: build the game first" >&2; exit 2; }
data=${SORAMINE_DATA:-$(dirname "$(dirname "$bin")")/data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

play() {  # play SAVE WALKTHROUGH: the whole walkthrough, as CTest plays it
    "$bin" --headless --walkthrough "tests/walkthroughs/$2" --save "$1" --data "$data" > "$work/play.log" 2>&1
}
restart() {  # the next launch on what the crash left: boot, title, and whatever the boot repairs
    "$bin" --headless --quit-after 8 --save "$1" --data "$data" > "$work/restart.log" 2>&1
}
# "stage column" for every value the game has set to 1 (cleared, after story taken, ...).
done_values() {
    local db=$1/progress.db
    [ -f "$db" ] || return 0
    sqlite3 -readonly "$db" "SELECT stage || ' stageclear_flg' FROM SaveDataSource WHERE stageclear_flg = 1
                             UNION ALL SELECT stage || ' shortstory_flg' FROM SaveDataSource WHERE shortstory_flg = 1;"
}
# A copy is checked, so that SQLite may roll back a journal the crash left, as the game would.
check_folder() {
    local folder=$1 what=$2
    rm -rf "$work/check" && cp -r "$folder" "$work/check"
    if [ -f "$work/check/progress.db" ]; then
        local verdict
        verdict=$(sqlite3 "$work/check/progress.db" "PRAGMA integrity_check;" 2>&1 || true)
        [ "$verdict" = ok ] || { echo "crash-test: $what: progress.db is damaged: $verdict" >&2; return 1; }
    fi
    if [ -f "$folder/settings.json" ] && ! python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$folder/settings.json"; then
        echo "crash-test: $what: settings.json is not whole" >&2
        return 1
    fi
}
kept() {  # kept BEFORE AFTER WHAT: every value of BEFORE is still in AFTER
    local lost
    lost=$(comm -23 <(sort <<< "$1") <(sort <<< "$2") | sed '/^$/d')
    [ -z "$lost" ] || { echo "crash-test: $3: went back to not yet: $lost" >&2; return 1; }
}

# Two starting points, and how long each walkthrough runs from there.
mkdir -p "$work/fresh"
start=$(date +%s%N)
cp -r "$work/fresh" "$work/cleared"
play "$work/cleared" chapter1.txt || { cat "$work/play.log" >&2; exit 1; }
fresh_ms=$((($(date +%s%N) - start) / 1000000))
cp -r "$work/cleared" "$work/again"
start=$(date +%s%N)
play "$work/again" chapter1_again.txt || { cat "$work/play.log" >&2; exit 1; }
again_ms=$((($(date +%s%N) - start) / 1000000))
echo "crash-test: chapter1.txt runs ${fresh_ms} ms, chapter1_again.txt ${again_ms} ms"

failed=0
for round in $(seq 1 "$rounds"); do
    if [ $((RANDOM % 2)) -eq 0 ]; then base=fresh walk=chapter1.txt ms=$fresh_ms
    else base=cleared walk=chapter1_again.txt ms=$again_ms; fi
    save=$work/round
    rm -rf "$save" && cp -r "$work/$base" "$save"
    before=$(done_values "$save")
    at=$(((RANDOM * 32768 + RANDOM) % ms))
    "$bin" --headless --walkthrough "tests/walkthroughs/$walk" --save "$save" --data "$data" > /dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
    kill -9 "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    what="round $round ($walk killed at ${at} ms)"
    after=$(done_values "$save" 2>&1) || { echo "crash-test: $what: progress cannot be read: $after" >&2; failed=1; continue; }
    check_folder "$save" "$what" && kept "$before" "$after" "$what" || { failed=1; continue; }
    if ! restart "$save"; then
        echo "crash-test: $what: the next launch failed:" >&2
        tail -5 "$work/restart.log" >&2
        failed=1
        continue
    fi
    again=$(done_values "$save")
    check_folder "$save" "$what, after the next launch" && kept "$after" "$again" "$what, after the next launch" ||
        { failed=1; continue; }
    echo "crash-test: $what: ok ($(grep -c . <<< "$again" || true) values kept)"
done
exit $failed

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz") and runs each for SECONDS of fuzzing,
# several at once. New inputs go to build/fuzz/fuzz/corpus/NAME; a crash leaves its input in
# build/fuzz/fuzz/crashes/ and fails the run: fix it, then keep the input in fuzz/corpus/NAME as
# a regression case (the test build replays that folder).
#   usage: scripts/fuzz.sh [SECONDS] [NAME...]      (names as in fuzz/CMakeLists.txt: layout, csv, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
out=build/fuzz/fuzz

cmake --preset fuzz >/dev/null
mapfile -t lines < "$out/targets.txt"
targets=()
for line in "${lines[@]}"; do
    read -r target _ <<< "$line"
    if [ $# -eq 0 ] || [[ " $* " == *" ${target#fuzz_} "* ]]; then targets+=("$target"); fi
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz.sh: no such target: $*" >&2; exit 2; }
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

mkdir -p "$out/crashes" "$out/logs"
run() {
    local target=$1; shift
    local name=${target#fuzz_}
    mkdir -p "$out/corpus/$name"
    # The first folder takes what the run finds; the checked-in and data folders are only read.
    local status=0
    "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/crashes/$name-" "$out/corpus/$name" "$@" > "$out/logs/$name.log" 2>&1 || status=$?
    echo "$status" > "$out/logs/$name.status"
}
names=()
failed=0
for line in "${lines[@]}"; do
    read -r target corpora <<< "$line"
    [[ " ${targets[*]} " == *" $target "* ]] || continue
    # shellcheck disable=SC2086  # the corpora are a list of folders
    rm -f "$out/logs/${target#fuzz_}.status"
    run "$target" $corpora &
    names+=("${target#fuzz_}")
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
done
wait
for name in "${names[@]}"; do
    if [ "$(cat "$out/logs/$name.status" 2>/dev/null)" = 0 ]; then
        execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz $name: ok, $execs inputs in ${seconds} s"
    else
        failed=1
        echo "fuzz $name: FAILED (log: $out/logs/$name.log)" >&2
        grep -E 'ERROR|SUMMARY|Test unit written' "$out/logs/$name.log" >&2 || tail -20 "$out/logs/$name.log" >&2
    fi
done
exit $failed

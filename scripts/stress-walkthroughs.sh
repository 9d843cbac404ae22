#!/usr/bin/env bash
# Plays every walkthrough of tests/walkthroughs N times at once, each copy on a save folder of its
# own, and reports how many runs passed: a headless run must repeat exactly however loaded the
# machine is. Exits non-zero if any run failed.
#
#   scripts/stress-walkthroughs.sh N [BUILD_DIR]     (BUILD_DIR: build/release)
#
# A walkthrough with a line "# continues: OTHER.txt" plays after OTHER.txt on its save folder;
# the others start from a fresh one. Each copy plays its chain in order.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 N [BUILD_DIR]" >&2
  exit 2
}
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
copies=$1
[[ "$copies" =~ ^[1-9][0-9]*$ ]] || usage
build=${2:-build/release}
bin=$build/app/soramine
data=$build/data
[ -x "$bin" ] || { echo "$0: no program at $bin (build it first)" >&2; exit 2; }
[ -d "$data" ] || { echo "$0: no packs in $data (build it first)" >&2; exit 2; }

# What each walkthrough continues, if anything.
declare -A after=()
walkthroughs=()
for file in tests/walkthroughs/*.txt; do
  name=$(basename "$file")
  [ "$name" != CMakeLists.txt ] || continue
  walkthroughs+=("$name")
  parent=$(sed -n 's/^# continues: *\([^ ]*\.txt\) *$/\1/p' "$file" | head -n 1)
  if [ -n "$parent" ]; then
    [ -f "tests/walkthroughs/$parent" ] || { echo "$0: $name continues $parent, which does not exist" >&2; exit 2; }
    after[$name]=$parent
  fi
done
[ ${#walkthroughs[@]} -gt 0 ] || { echo "$0: no walkthroughs in tests/walkthroughs" >&2; exit 2; }

# Chains: a walkthrough that starts from a fresh folder, then those that continue it, in order.
chain_of() {
  local name=$1 next
  echo "$name"
  for next in "${walkthroughs[@]}"; do
    if [ "${after[$next]:-}" = "$name" ]; then chain_of "$next"; fi
  done
}
chains=()
chained=0
for name in "${walkthroughs[@]}"; do
  if [ -z "${after[$name]:-}" ]; then
    chain=$(chain_of "$name" | tr '\n' ' ')
    chains+=("$chain")
    read -r -a names <<<"$chain"
    chained=$((chained + ${#names[@]}))
  fi
done
if [ "$chained" -ne ${#walkthroughs[@]} ]; then
  echo "$0: some walkthroughs continue each other in a circle" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/soramine-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One copy of one chain: its walkthroughs one after another on one save folder. Each
# walkthrough's result goes to its own file ("pass" or the program's last words).
play_chain() {
  local run=$1; shift
  local save=$work/$run/save name
  mkdir -p "$save"
  for name in "$@"; do
    if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --walkthrough "tests/walkthroughs/$name" \
        --save "$save" --data "$data" >"$work/$run/$name.out" 2>&1; then
      echo pass >"$work/$run/$name.result"
    else
      tail -n 3 "$work/$run/$name.out" >"$work/$run/$name.result"
      # What follows plays on a folder this one did not finish: it is not run.
      return 0
    fi
  done
}

echo "playing ${#walkthroughs[@]} walkthroughs, $copies copies each, all at once"
pids=()
c=0
for chain in "${chains[@]}"; do
  read -r -a names <<<"$chain"
  for ((i = 1; i <= copies; i++)); do
    play_chain "chain$c-copy$i" "${names[@]}" &
    pids+=($!)
  done
  c=$((c + 1))
done
for pid in "${pids[@]}"; do wait "$pid"; done

total_failed=0
for name in "${walkthroughs[@]}"; do
  passed=0
  for result in "$work"/*/"$name.result"; do
    [ -f "$result" ] || continue
    if [ "$(cat "$result")" = pass ]; then
      passed=$((passed + 1))
    else
      echo "  $name, $(basename "$(dirname "$result")"): $(tr '\n' ' ' <"$result")"
    fi
  done
  echo "$name: $passed of $copies passed"
  total_failed=$((total_failed + copies - passed))
done
[ "$total_failed" -eq 0 ]

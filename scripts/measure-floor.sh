#!/usr/bin/env bash
# Measures the game's window against the floor (bench/floor: one line of Japanese in the same font,
# waiting in SDL_WaitEvent) in one interleaved run, and prints the table of docs/benchmarks.md.
#   scripts/measure-floor.sh [BUILD_DIR]     (default build/bench; ROUNDS=3 SECONDS_IDLE=32 STILL_SCENE=Stage1)
# Start-up is the time from starting the process to its "first frame presented" line, memory the
# peak resident size from /usr/bin/time -v, idle CPU the user+system time between 2 s and
# SECONDS_IDLE s read from /proc. Needs a display; without one it runs itself under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
rounds=${ROUNDS:-3}
idle=${SECONDS_IDLE:-32}
still=${STILL_SCENE:-Stage1}

if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "measure-floor: no display and no xvfb-run (package xvfb)" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
game=$build/app/soramine
[ -x "$game" ] || { echo "measure-floor: $game is missing (make build-bench)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "measure-floor: /usr/bin/time is missing (package time)" >&2; exit 1; }
font=$(fc-match -f '%{file}' 'Noto Sans CJK JP:lang=ja')
mkdir -p "$build/floor"
floor=$build/floor/floor
c++ -O2 -std=c++20 bench/floor/floor.cpp -o "$floor" $(pkg-config --cflags --libs sdl2 SDL2_ttf)

save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

python3 - "$rounds" "$idle" "$save" "$floor" "$font" "$game" "$still" <<'PY'
import os, re, signal, subprocess, sys, threading, time

rounds, idle, save, floor, font, game, still = sys.argv[1:]
rounds, idle = int(rounds), float(idle)
tick = os.sysconf("SC_CLK_TCK")
cases = [
    ("floor", [floor, font]),
    ("soramine title", [game, "--log", "--save", save]),
    ("soramine still room", [game, "--log", "--save", save, "--scene", still]),
]

def child_of(pid):
    for _ in range(200):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                kids = f.read().split()
            if kids:
                return int(kids[0])
        except OSError:
            pass
        time.sleep(0.01)
    return None

def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

def run(argv):
    start = time.monotonic()
    p = subprocess.Popen(["/usr/bin/time", "-v"] + argv, stderr=subprocess.PIPE, text=True, errors="replace")
    pid = child_of(p.pid)
    first = [None]
    lines = []
    def read():
        for line in p.stderr:
            lines.append(line)
            if first[0] is None and "first frame presented" in line:
                first[0] = time.monotonic() - start
    reader = threading.Thread(target=read)
    reader.start()
    time.sleep(max(0.0, start + 2 - time.monotonic()))
    c2 = cpu(pid)
    time.sleep(max(0.0, start + idle - time.monotonic()))
    c32 = cpu(pid)
    os.kill(pid, signal.SIGTERM)
    p.wait(timeout=30)
    reader.join()
    rss = next((int(m.group(1)) for l in lines if (m := re.search(r"Maximum resident set size \(kbytes\): (\d+)", l))), 0)
    return first[0], rss / 1024, c32 - c2

results = {name: [] for name, _ in cases}
for r in range(rounds):
    for name, argv in cases:  # interleaved: one of each per round
        results[name].append(run(argv))
        first, peak, used = results[name][-1]
        shown = f"{first * 1000:.0f} ms" if first else "no first frame"
        print(f"round {r + 1}: {name}: start {shown}, peak {peak:.0f} MiB, cpu {used:.2f} s", file=sys.stderr)

def span(values, fmt):
    values = [v for v in values if v is not None]
    if not values:
        return "–"
    lo, hi = min(values), max(values)
    return fmt(lo) if fmt(lo) == fmt(hi) else f"{fmt(lo)}–{fmt(hi)}"

print(f"| Figure ({rounds} interleaved rounds) | " + " | ".join(n for n, _ in cases) + " |")
print("|---|" + "---|" * len(cases))
print("| process start to first presented frame | " +
      " | ".join(span([x[0] * 1000 if x[0] else None for x in results[n]], lambda v: f"{v:.0f} ms") for n, _ in cases) + " |")
print("| peak memory | " + " | ".join(span([x[1] for x in results[n]], lambda v: f"{v:.0f} MiB") for n, _ in cases) + " |")
print(f"| CPU from 2 s to {idle:.0f} s | " + " | ".join(span([x[2] for x in results[n]], lambda v: f"{v:.2f} s") for n, _ in cases) + " |")
PY

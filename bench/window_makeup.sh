#!/usr/bin/env bash
# How much processor time a frame of the make-up takes in a window on a virtual display (no
# vertical sync there), with the painter the game picks: the game goes to the make-up and
# chooses a tool again and again (bench/window_makeup.txt), and the process's processor time over
# 24 s of it is divided by the frames shown meanwhile. The machine's load is printed with it.
# Usage: bench/window_makeup.sh [build/release/src/desktop/dazzle]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/src/desktop/dazzle}"
script="$PWD/bench/window_makeup.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
echo '{"TermsShown":1,"userConsent":1}' >"$work/data/prefs.json"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x900x24" \
  "$program" --data-dir "$work/data" --scene main --script "$script" >"$work/log" 2>&1 &
runner=$!
for _ in $(seq 300); do grep -q "Scene 'main' loaded" "$work/log" && break; sleep 0.1; done
pid="$(pgrep -n -f -- "--data-dir $work/data --scene main")"
# The script reaches the make-up about 9 s after the title shows.
sleep 12
hz="$(getconf CLK_TCK)"
read -r t0 c0 < <(awk -v now="$(date +%s.%N)" '{print now, $14 + $15}' "/proc/$pid/stat")
load="$(cut -d' ' -f1 /proc/loadavg)"
sleep 24
read -r t1 c1 < <(awk -v now="$(date +%s.%N)" '{print now, $14 + $15}' "/proc/$pid/stat")
wait "$runner" || true
fps="$(sed -n 's/.*window: [0-9]* frames in .* s, \([0-9]*\) a second.*/\1/p' "$work/log")"
grep -q "MakeUpScene" "$work/log" || echo "the make-up did not show: see the log" >&2
awk -v a="$c0" -v b="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v fps="$fps" -v load="$load" 'BEGIN {
  core = (b - a) / hz / (t1 - t0)
  printf "make-up in a window (load %s): %.3f of a core, %.2f ms of processor time a frame at %s frames a second\n",
    load, core, (fps > 0 ? core * 1000 / fps : 0), fps }'

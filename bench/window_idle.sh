#!/usr/bin/env bash
# How much processor time the game takes while a player looks at the idle title screen in a
# window on a virtual display (no vertical sync there): CPU seconds over wall seconds for 30 s of
# the title, with the renderer the game picks and with each SDL renderer forced. The machine's
# load is printed with it, since a busy machine makes every figure larger. Targets: the game's own
# pick at most 0.10 of a core at about 60 frames a second, and at most an eighth of SDL's software
# renderer forced in the same run.
# Usage: bench/window_idle.sh [build/release/src/desktop/dazzle] [seconds] [renderers...]
# Renderers: game (the game's pick), opengl, software; all three by default, all running at once
# and measured over the same seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/src/desktop/dazzle}"
seconds="${2:-30}"
renderers=("${@:3}")
[ ${#renderers[@]} -gt 0 ] || renderers=(game opengl software)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Every renderer's program runs at once, each on a virtual display of its own, and all are
# measured over the same seconds: the machine's load, which moves from one half minute to the
# next, is then the same for the game's pick and for the renderers it is compared with.
declare -A runner pid
for r in "${renderers[@]}"; do
  renderer="${r#game}" name="$r" data="$work/data-$r"
  mkdir -p "$data"
  echo '{"TermsShown":1,"userConsent":1}' >"$data/prefs.json"
  env ${renderer:+SDL_RENDER_DRIVER="$renderer"} SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x900x24" \
    "$program" --data-dir "$data" >"$work/log-$name" 2>&1 &
  runner[$r]=$!
  sleep 1  # xvfb-run -a takes the first free display: one at a time
done
# The title comes after the consent and splash scenes.
for r in "${renderers[@]}"; do
  for _ in $(seq 300); do grep -q "Scene 'main' loaded" "$work/log-$r" && break; sleep 0.1; done
done
sleep 2
declare -A ticks0
for r in "${renderers[@]}"; do
  pid[$r]="$(pgrep -n -f -- "--data-dir $work/data-$r\$")"
  ticks0[$r]="$(cpu_ticks "${pid[$r]}")"
done
hz="$(getconf CLK_TCK)"
t0="$(date +%s.%N)"
echo "idle title, $seconds s, window on a virtual display (load: $(cut -d' ' -f1 /proc/loadavg))"
sleep "$seconds"
declare -A ticks1
for r in "${renderers[@]}"; do ticks1[$r]="$(cpu_ticks "${pid[$r]}")"; done
t1="$(date +%s.%N)"
for r in "${renderers[@]}"; do kill -TERM "${pid[$r]}"; done
for r in "${renderers[@]}"; do wait "${runner[$r]}" || true; done
for r in "${renderers[@]}"; do
  fps="$(sed -n 's/.*window: [0-9]* frames in .* s, \([0-9]*\) a second.*/\1/p' "$work/log-$r")"
  awk -v a="${ticks0[$r]}" -v b="${ticks1[$r]}" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v fps="$fps" -v r="$r" \
    'BEGIN {printf "%-10s %.3f of a core, %s frames a second over the whole run\n", r, (b - a) / hz / (t1 - t0), fps}'
done

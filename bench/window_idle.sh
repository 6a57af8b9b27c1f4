#!/usr/bin/env bash
# How much processor time the game takes while a player looks at the idle title screen in a
# window on a virtual display (no vertical sync there): CPU seconds over wall seconds for 30 s of
# the title, with the renderer the game picks and with each SDL renderer forced. The machine's
# load is printed with it, since a busy machine makes every figure larger. Targets: the game's own
# pick at most 0.10 of a core at about 60 frames a second, and at most an eighth of SDL's software
# renderer forced in the same run.
# Usage: bench/window_idle.sh [build/release/src/desktop/dazzle] [seconds] [renderers...]
# Renderers: game (the game's pick), opengl, software; all three by default.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/src/desktop/dazzle}"
seconds="${2:-30}"
renderers=("${@:3}")
[ ${#renderers[@]} -gt 0 ] || renderers=(game opengl software)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # renderer ("" for the game's pick); prints the share of a core and the frame rate
  local renderer="$1" name="${1:-game}" data="$work/data-${1:-game}"
  mkdir -p "$data"
  echo '{"TermsShown":1,"userConsent":1}' >"$data/prefs.json"
  env ${renderer:+SDL_RENDER_DRIVER="$renderer"} SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x900x24" \
    "$program" --data-dir "$data" >"$work/log-$name" 2>&1 &
  local runner=$!
  # The title comes after the consent and splash scenes.
  for _ in $(seq 300); do grep -q "Scene 'main' loaded" "$work/log-$name" && break; sleep 0.1; done
  sleep 2
  local pid
  pid="$(pgrep -n -f -- "--data-dir $data")"
  local hz ticks0 ticks1 t0 t1
  hz="$(getconf CLK_TCK)"
  ticks0="$(cpu_ticks "$pid")"
  t0="$(date +%s.%N)"
  sleep "$seconds"
  ticks1="$(cpu_ticks "$pid")"
  t1="$(date +%s.%N)"
  kill -TERM "$pid"
  wait "$runner" || true
  local fps
  fps="$(sed -n 's/.*window: [0-9]* frames in .* s, \([0-9]*\) a second.*/\1/p' "$work/log-$name")"
  awk -v a="$ticks0" -v b="$ticks1" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v fps="$fps" -v r="$name" \
    'BEGIN {printf "%-10s %.3f of a core, %s frames a second over the whole run\n", r, (b - a) / hz / (t1 - t0), fps}'
}

echo "idle title, $seconds s, window on a virtual display (load: $(cut -d' ' -f1 /proc/loadavg))"
for r in "${renderers[@]}"; do measure "${r#game}"; done

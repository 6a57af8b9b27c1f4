#!/usr/bin/env bash
# Plays the game in a real window on a virtual display and handles it as a player's desktop
# would: the window's title and icon, a resize that must keep the screen's shape, F11 and
# Alt+Enter for full screen, and hiding the window, during which nothing may be drawn. Full
# screen must cover the display and be drawn to the pixels the window really has, on a bare
# display (where no window manager carries out the request) and under a window manager.
# Usage: window_behaviour_test.sh DAZZLE_PROGRAM [WINDOW_MANAGER]
set -euo pipefail
program="$1"
manager="${2:-}"
# Under the sanitizers: the desktop's own libraries (the desktop bus, the X and OpenGL drivers)
# leak, some from modules already unloaded at exit that no suppression can name. The game's own
# window code is leak-checked by the window unit tests on SDL's dummy driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
game="" xvfb="" wm=""
trap 'kill $game $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "--- game log"; grep -v '^debug' "$work/log" || true; exit 1; }

# A display of our own, on a number the X server picks.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 display <"$work/display" || fail "the virtual display did not start"
export DISPLAY=":$display" SDL_VIDEODRIVER=x11
if [ -n "$manager" ]; then
  "$manager" >"$work/wm.log" 2>&1 &
  wm=$!
  # A window manager owns the root window's substructure once it runs.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi

mkdir -p "$work/data"
echo '{"TermsShown":1,"userConsent":1}' >"$work/data/prefs.json"
printf 'wait 120\nquit\n' >"$work/script.txt"
SDL_AUDIODRIVER=dummy "$program" --data-dir "$work/data" --shots-dir "$work" --script "$work/script.txt" \
  >"$work/log" 2>&1 &
game=$!

# The window shows with its first frame (the one made before it, hidden, may be replaced by then).
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Dazzle Day$' | head -n 1)" ||
  fail "no window titled Dazzle Day"
size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_for() {  # a log line, for up to half a minute (a busy machine, a sanitizer build)
  for _ in $(seq 300); do grep -q -- "$1" "$work/log" && return 0; sleep 0.1; done
  fail "the log never said: $1"
}

# The icon is set just after the window is made, so it may come a moment after the title.
# xprop draws the icon as text after its size line: grep reads all of it (with -q it would stop
# at the size line, xprop would die of a broken pipe, and pipefail would call that a failure).
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -F 'Icon (128 x 128)' >/dev/null; }
for _ in $(seq 300); do has_icon && break; sleep 0.1; done
has_icon || fail "the window does not have the game's icon"

xdotool windowsize "$window" 1000 700
for _ in $(seq 300); do [ "$(size)" = 1000x563 ] && break; sleep 0.1; done
[ "$(size)" = 1000x563 ] || fail "a window dragged to 1000x700 should keep 16:9 as 1000x563, is $(size)"

# The colour of a pixel of the whole display, as "r g b" (the display's dump read by Python).
pixel() {
  xwd -root -silent >"$work/screen.xwd"
  python3 - "$work/screen.xwd" "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
f = struct.unpack(">25I", data[:100])
header, width, bpp, line, ncolors = f[0], f[4], f[11], f[12], f[19]
x, y = int(sys.argv[2]), int(sys.argv[3])
at = header + ncolors * 12 + y * line + x * (bpp // 8)
p = int.from_bytes(data[at:at + 4], "big" if f[7] else "little")
print((p >> 16) & 255, (p >> 8) & 255, p & 255)
PY
}
drawn() { [ "$(pixel "$1" "$2")" != "0 0 0" ]; }  # the game's screens have no black
wait_drawn() {
  for _ in $(seq 100); do drawn "$1" "$2" && return 0; sleep 0.1; done
  fail "nothing drawn at $1,$2 of the display ($3)"
}

xdotool windowsize "$window" 700 394
for _ in $(seq 300); do [ "$(size)" = 700x394 ] && break; sleep 0.1; done
xdotool key --window "$window" F11
wait_for "window: full screen"
for _ in $(seq 300); do [ "$(size)" = 1600x900 ] && break; sleep 0.1; done
[ "$(size)" = 1600x900 ] || fail "full screen should cover the 1600x900 display, the window is $(size)"
# Drawn to every corner of the window, not at another size into a part of it.
for corner in "5 5" "1594 5" "5 894" "1594 894" "800 450"; do wait_drawn $corner "full screen"; done
xdotool key --window "$window" alt+Return
wait_for "window: back in a window"
for _ in $(seq 300); do [ "$(size)" = 700x394 ] && break; sleep 0.1; done
[ "$(size)" = 700x394 ] || fail "back in a window, it should have its size again (700x394), is $(size)"
origin="$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')"
read -r ox oy <<<"$origin"
wait_drawn $((ox + 690)) $((oy + 384)) "the window's far corner after full screen"

xdotool windowunmap "$window"
wait_for "window: hidden after"
sleep 1.5
xdotool windowmap "$window"
wait_for "window: shown again"
hidden="$(sed -n 's/.*window: hidden after \([0-9]*\) frames.*/\1/p' "$work/log")"
shown="$(sed -n 's/.*window: shown again with \([0-9]*\) frames.*/\1/p' "$work/log")"
[ "$hidden" = "$shown" ] || fail "frames were drawn while the window was hidden ($hidden, then $shown)"

# Closing: SDL turns a terminate signal into the same quit as the window's close button.
kill -TERM "$game"
code=0
wait "$game" || code=$?
game=""
[ "$code" = 0 ] || fail "the game exited with $code"
grep -q "window: .* frames in" "$work/log" || fail "no frame summary at the end"
echo "window behaves${manager:+ under $manager}: title, icon, aspect, full screen, hiding"

#!/bin/sh
# Builds the SVG checker and renders every sprite to PNG for a look.
# Usage: tools/art/check_svgs.sh [sprites-dir] [out-dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=${TMPDIR:-/tmp}/dazzle-check-svgs
cc -O2 -Wall -Wextra -Wpedantic -o "$bin" "$here/check_svgs.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
SDL_VIDEODRIVER=offscreen "$bin" "${1:-$root/assets/sprites}" "${2:-/tmp/art-preview}"

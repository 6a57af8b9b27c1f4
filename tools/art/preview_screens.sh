#!/bin/sh
# Draws the rendered PNGs where the scene files put them, into mock screens, and stacks the girls'
# layers into strips, to check that overlays line up. The layout comes from assets/scenes (read by
# scene_layout.py), so the mock screens show what the game shows, less texts, turns and tints.
# Run check_svgs.sh first. Usage: tools/art/preview_screens.sh [preview-dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
cd "${1:-/tmp/art-preview}"
# Each screen as it first shows, with a few of the overlays that switch on later.
layout_mock() {
  screen=$1 out=$2
  shift 2
  python3 "$here/scene_layout.py" main.json "Screens/$screen" --active "$@" --composite . "$out"
}
layout_mock StartGameScene mock_title.png --show Blink0 --show Smile1 --show Logo/Highlight
layout_mock LevelSelectionScene mock_map.png --show Lamp/Light
layout_mock CharacterSelectionScene mock_select.png --show Emma/name
layout_mock Loading mock_loading.png
for n in sophia emma olivia; do
  convert girls/${n}_body.png girls/eye_whites.png -composite girls/${n}_iris.png -composite girls/lashes.png -composite \
    girls/${n}_brows.png -composite girls/${n}_lips.png -composite girls/${n}_hair.png -composite layers_${n}_open.png
  convert layers_${n}_open.png girls/${n}_eyes_closed.png -composite girls/${n}_smile.png -composite layers_${n}_closed.png
done
montage layers_*_open.png layers_*_closed.png -background '#c8b8e0' -geometry +6+6 -tile 3x girls_stacked.png
ls mock_*.png girls_stacked.png

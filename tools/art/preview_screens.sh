#!/bin/sh
# Stacks the rendered PNGs into mock screens and layer strips, to check that overlays line up.
# Run check_svgs.sh first. Usage: tools/art/preview_screens.sh [preview-dir]
set -e
cd "${1:-/tmp/art-preview}"
convert title/title_bg.png title/logo_plaque.png -geometry +310+8 -composite title/highlight.png -geometry +310+8 -composite \
  title/title_girls.png -geometry +140+260 -composite title/title_blink_0.png -geometry +140+260 -composite \
  title/title_smile_1.png -geometry +140+260 -composite ui/btn_play.png -geometry +1040+480 -composite \
  ui/btn_privacy.png -geometry +30+600 -composite mock_title.png
convert map/map_bg.png \
  map/btn_makeup.png -geometry +100+380 -composite map/btn_dressup.png -geometry +330+190 -composite \
  map/shutter.png -geometry +330+190 -composite map/btn_photo.png -geometry +550+390 -composite \
  map/btn_shopping.png -geometry +770+190 -composite map/btn_checkout.png -geometry +1000+380 -composite \
  map/light_off.png -geometry +1110+80 -composite map/light_on.png -geometry +1110+80 -composite \
  ui/btn_character.png -geometry +20+20 -composite mock_map.png
convert girls/select_bg.png girls/select_glow.png -geometry +420+0 -composite \
  \( girls/sophia_full.png -resize 90% \) -geometry +158+44 -composite girls/emma_full.png -geometry +460-20 -composite \
  \( girls/olivia_full.png -resize 90% \) -geometry +798+44 -composite girls/emma_nameplate.png -geometry +490+560 -composite \
  mock_select.png
for n in sophia emma olivia; do
  convert girls/${n}_body.png girls/eye_whites.png -composite girls/${n}_iris.png -composite girls/lashes.png -composite \
    girls/${n}_brows.png -composite girls/${n}_lips.png -composite girls/${n}_hair.png -composite layers_${n}_open.png
  convert layers_${n}_open.png girls/${n}_eyes_closed.png -composite girls/${n}_smile.png -composite layers_${n}_closed.png
done
montage layers_*_open.png layers_*_closed.png -background '#c8b8e0' -geometry +6+6 -tile 3x girls_stacked.png
ls mock_*.png girls_stacked.png

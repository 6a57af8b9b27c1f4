#!/bin/sh
# Composes one contact sheet per group from the PNGs that check_svgs.sh wrote.
# Usage: tools/art/contact_sheets.sh [preview-dir]
set -e
dir=${1:-/tmp/art-preview}
for g in "$dir"/*/; do
  g=${g%/}
  name=$(basename "$g")
  ls "$g"/*.png >/dev/null 2>&1 || continue
  montage "$g"/*.png -background '#8a8aa0' -geometry '300x300+6+6>' -tile 6x \
    -label '%t\n%wx%h' -pointsize 12 -fill white "$dir/sheet_$name.png" 2>/dev/null ||
  montage "$g"/*.png -background '#8a8aa0' -geometry '300x300+6+6>' -tile 6x "$dir/sheet_$name.png"
done
ls "$dir"/sheet_*.png

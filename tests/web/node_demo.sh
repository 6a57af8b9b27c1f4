#!/usr/bin/env bash
# tests/web/node_demo.sh NATIVE NODE_JS ASSETS OUT: plays assets/scripts/demo.txt headless with the
# native program and with the node build of the same code (same seed, fresh folders each), then
# compares every output byte for byte: the screenshots, the data folder (prefs.json), the pictures
# folder (the gallery JPEG), the shared PNG and the log (the folder names it prints put aside).
# Differing pictures are listed with the number of pixels that differ. Exits 1 on any difference.
set -uo pipefail
native="$1"
nodejs="$2"
assets="$3"
out="$4"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
play() {
  local dir="$out/$1"
  shift
  mkdir -p "$dir"/{shots,data,pictures}
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$@" --headless --assets "$assets" \
    --script "$assets/scripts/demo.txt" --data-dir "$dir/data" --pictures-dir "$dir/pictures" \
    --shots-dir "$dir/shots" --seed 7 --log "$dir/log.txt" >"$dir/output.txt" 2>&1
  echo $?
}
a="$(play native "$native")"
b="$(play node node --no-experimental-fetch --stack-size=4000 "$nodejs")"
diffs=0
if [ "$a" != 0 ] || [ "$b" != 0 ]; then
  echo "exit codes: native $a, node $b"
  tail -n 5 "$out/node/output.txt"
  diffs=$((diffs + 1))
fi
files="$( (cd "$out/native" && find shots data pictures -type f; cd "$out/node" && find shots data pictures -type f) | sort -u)"
count=0
for f in $files; do
  count=$((count + 1))
  if [ ! -f "$out/native/$f" ] || [ ! -f "$out/node/$f" ]; then
    echo "only one build wrote $f"
    diffs=$((diffs + 1))
  elif ! cmp -s "$out/native/$f" "$out/node/$f"; then
    case "$f" in
      *.png) echo "differs: $f ($(python3 "$here/png_diff.py" "$out/native/$f" "$out/node/$f"))" ;;
      *) echo "differs: $f" ;;
    esac
    diffs=$((diffs + 1))
  fi
done
strip() { sed -E "s|$out/[a-z]+|OUT|g; s|$assets|ASSETS|g" "$1"; }
if ! diff <(strip "$out/native/log.txt") <(strip "$out/node/log.txt") >"$out/log.diff"; then
  echo "the logs differ:"
  head -n 20 "$out/log.diff"
  diffs=$((diffs + 1))
fi
echo "node demo: compared $count files and the log with the native build's: $diffs differences"
[ "$diffs" -eq 0 ]

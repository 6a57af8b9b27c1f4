#!/usr/bin/env bash
# tests/web/node_demo.sh [--update] NATIVE NODE_JS ASSETS OUT: plays assets/scripts/demo.txt headless with the
# native program and with the node build of the same code (same seed, fresh folders each), then
# compares every output: the log (the folder names it prints put aside) and the data folder's
# prefs.json byte for byte, and every picture (the screenshots, the shared PNG, the gallery
# JPEG) byte for byte, or else by pixels within tests/web/node_demo_known.txt. The native program
# runs on one processor, as the node one does: the PNG encoder packs in as many bands as there
# are processors, so only then are equal pixels equal bytes. Exits 1 on any other difference.
#
# --update rewrites tests/web/node_demo_known.txt from this run (its comment lines kept): every
# screenshot that differs with the count of its differing pixels, and the files made from one
# that still differ. Use it when the art changes; the other differences (the log, a file only one
# build wrote, another file that differs) still fail it, and the file is then left as it was.
set -uo pipefail
update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
native="$1"
nodejs="$2"
assets="$3"
# Absolute, since the comparison below looks into both output folders from one subshell.
out="$(realpath -m "$4")"
here="$(cd "$(dirname "$0")" && pwd)"
known="$here/node_demo_known.txt"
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
a="$(play native taskset -c 0 "$native")"
b="$(play node node --no-experimental-fetch --stack-size=4000 "$nodejs")"
diffs=0 same=0 near=0
if [ "$a" != 0 ] || [ "$b" != 0 ]; then
  echo "exit codes: native $a, node $b"
  tail -n 5 "$out/node/output.txt"
  diffs=$((diffs + 1))
fi
allowed() { awk -v f="$1" '$1 == f && $2 ~ /^[0-9]+$/ {print $2}' "$known"; }
follows() { awk -v f="$1" '$1 == f && $2 == "follows" {print $3}' "$known"; }
differing=" "
allowances=()
files="$( (cd "$out/native" && find shots data pictures -type f; cd "$out/node" && find shots data pictures -type f) | sort -u)"
count=0
# PNGs first, so that a JPEG made from a differing one is known by then.
for f in $(grep -v '\.jpg$' <<<"$files") $(grep '\.jpg$' <<<"$files"); do
  count=$((count + 1))
  if [ ! -f "$out/native/$f" ] || [ ! -f "$out/node/$f" ]; then
    echo "only one build wrote $f"
    diffs=$((diffs + 1))
    continue
  fi
  if cmp -s "$out/native/$f" "$out/node/$f"; then
    same=$((same + 1))
    continue
  fi
  differing+="$f "
  case "$f" in
    *.png)
      report="$(python3 "$here/png_diff.py" "$out/native/$f" "$out/node/$f")"
      pixels="${report%% *}"
      limit="$(allowed "$f")"
      if [ "$update" = 1 ] && [[ "$pixels" =~ ^[0-9]+$ ]] && [ "$pixels" -gt 0 ]; then
        limit="$pixels"
      fi
      if [[ "$pixels" =~ ^[0-9]+$ ]] && [ -n "$limit" ] && [ "$pixels" -le "$limit" ] && [ "$pixels" -gt 0 ]; then
        allowances+=("$f $pixels")
        echo "near:    $f ($report; up to $limit known)"
        near=$((near + 1))
      else
        echo "differs: $f ($report${limit:+; up to $limit known})"
        diffs=$((diffs + 1))
      fi
      ;;
    *)
      source="$(follows "$f")"
      if [ -n "$source" ] && [[ "$differing" == *" $source "* ]]; then
        allowances+=("$f follows $source")
        echo "near:    $f (made from $source)"
        near=$((near + 1))
      else
        echo "differs: $f"
        diffs=$((diffs + 1))
      fi
      ;;
  esac
done
strip() { sed -E "s|$out/[a-z]+|OUT|g; s|$assets|ASSETS|g" "$1"; }
if ! diff <(strip "$out/native/log.txt") <(strip "$out/node/log.txt") >"$out/log.diff"; then
  echo "the logs differ:"
  head -n 20 "$out/log.diff"
  diffs=$((diffs + 1))
fi
if [ "$update" = 1 ]; then
  if [ "$diffs" -eq 0 ]; then
    { grep '^#' "$known"; [ "${#allowances[@]}" -eq 0 ] || printf '%s\n' "${allowances[@]}" | sort; } >"$known.new" &&
      mv "$known.new" "$known"
    echo "node demo: $known rewritten with ${#allowances[@]} files that differ"
  else
    echo "node demo: $known left as it was: there are differences no allowance covers"
  fi
fi
echo "node demo: $count files and the log compared with the native build's: $same files and the log the same byte for byte, $near within the known pixel differences, $diffs differences"
[ "$diffs" -eq 0 ]

#!/usr/bin/env bash
# The Debian package as a player gets it: unpacked into a fresh root, its program plays the whole
# demo script headless from there, with a clean environment, in another working folder and with
# nothing of the checkout to find; it finds its assets beside itself, says so in --help, and names
# where it looked when they are gone; the menu entry and metainfo validate; and the package holds
# the program, its assets, the menu entry, the icons, the metainfo, the manual page, the copyright
# and the change log, and nothing else.
# Usage: extracted_package_test.sh PACKAGE.deb [CHECKOUT]   (CHECKOUT: the default is this one)
set -euo pipefail
deb="$(realpath "$1")"
checkout="$(realpath "${2:-$(dirname "$0")/../..}")"
temp="$(mktemp -d "${TMPDIR:-/tmp}/dazzle-package.XXXXXX")"
trap 'rm -rf "$temp"' EXIT
failures=0
fail() { echo "extracted package: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "extracted package: ok: $*"; }

root="$temp/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/games/dazzle"
assets="$root/usr/share/dazzle-day/assets"

# --- what the package holds: every file, and no folder without one ---
expected="$temp/expected.txt"
{
  printf '%s\n' usr/games/dazzle usr/share/applications/dazzle-day.desktop \
    usr/share/metainfo/example.dazzleday.DazzleDay.metainfo.xml usr/share/man/man6/dazzle.6.gz \
    usr/share/doc/dazzle-day/copyright usr/share/doc/dazzle-day/changelog.gz \
    usr/share/icons/hicolor/scalable/apps/dazzle-day.svg
  for size in 16 22 24 32 48 64 128 256 512; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/dazzle-day.png"
  done
  # The shipped assets: what the checkout tracks, but the art generator's notes.
  if git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$checkout" ls-files assets
  else
    (cd "$checkout" && find assets -type f)
  fi | grep -vx 'assets/sprites/README.md' | sed 's|^|usr/share/dazzle-day/|'
} | sort >"$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$temp/files.txt"
if diff -u "$expected" "$temp/files.txt" >"$temp/files.diff"; then
  pass "the package holds the $(wc -l <"$expected") files it should and nothing else"
else
  fail "the package's files differ from the list (- missing, + not expected):"
  grep '^[-+][^-+]' "$temp/files.diff" | head -40 >&2
fi
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ {print $6}' | sed 's|^\./||; s|/$||' | grep -v '^$' | while read -r dir; do
  grep -q "^$dir/" "$temp/files.txt" || echo "$dir"
done >"$temp/empty_dirs.txt"
[ ! -s "$temp/empty_dirs.txt" ] && pass "no folder without a file" ||
  fail "folders without a file: $(tr '\n' ' ' <"$temp/empty_dirs.txt")"
if grep -qF "$checkout" "$program"; then fail "the program holds the checkout's path $checkout"; else
  pass "the program holds no path of the checkout"; fi
missing_libs="$(ldd "$program" | grep 'not found' || true)"
[ -z "$missing_libs" ] && pass "every library the program links is installed" || fail "libraries not found: $missing_libs"

# --- the program plays from where it was unpacked, knowing nothing of the checkout ---
home="$temp/home" work="$temp/work"
mkdir -p "$home" "$work"
play() { (cd "$work" && env -i HOME="$home" PATH=/usr/bin:/bin SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" "$@"); }

help="$(play --help)"
grep -qF -- "--assets TEXT=$assets" <<<"$help" && pass "--help shows the unpacked assets as the default" ||
  fail "--help does not show $assets as the default: $(grep -A1 -- --assets <<<"$help")"
grep -qF "$checkout" <<<"$help" && fail "--help shows the checkout's path"

script="$assets/scripts/demo.txt"
code=0
play --headless --script "$script" --shots-dir shots >"$temp/demo.out" 2>"$temp/demo.err" || code=$?
last="$(grep -c '' "$script")"
shots_wanted="$(grep -c '^shot ' "$script")"
shots_made="$(find "$work/shots" -name '*.png' 2>/dev/null | wc -l)"
if [ "$code" -eq 0 ] && grep -qF "script: $script:$last: quit" "$temp/demo.err" && [ "$shots_made" -eq "$shots_wanted" ] &&
  [ -f "$home/.local/share/dazzle-day/prefs.json" ]; then
  pass "the demo plays to its last line ($last lines, $shots_made screenshots, progress kept in the home folder)"
else
  fail "the demo did not play to the end: exit $code, $shots_made of $shots_wanted screenshots; its log ends:"
  tail -5 "$temp/demo.err" >&2
fi
grep -qF "$checkout" "$temp/demo.err" && fail "the demo's log names the checkout"

# --- no assets: one line naming where the program looked, exit code 1 ---
mv "$assets" "$temp/assets-away"
code=0
play --headless --script "$temp/assets-away/scripts/demo.txt" >/dev/null 2>"$temp/none.err" || code=$?
mv "$temp/assets-away" "$assets"
if [ "$code" -eq 1 ] && [ "$(grep -c '' "$temp/none.err")" -eq 1 ] && grep -qF "$assets" "$temp/none.err" &&
  grep -qF "$root/usr/games/assets" "$temp/none.err"; then
  pass "without its assets it says where it looked: $(cat "$temp/none.err")"
else
  fail "without its assets: exit $code, said: $(cat "$temp/none.err")"
fi

# --- the desktop's files ---
desktop-file-validate "$root/usr/share/applications/dazzle-day.desktop" >"$temp/desktop.txt" 2>&1 &&
  pass "the menu entry validates" || fail "desktop-file-validate: $(cat "$temp/desktop.txt")"
entry="$root/usr/share/applications/dazzle-day.desktop"
for line in "Type=Application" "Name=Dazzle Day" "Terminal=false" "Exec=dazzle"; do
  grep -qxF "$line" "$entry" || fail "the menu entry has no line $line"
done
grep -qE '^Comment=.+' "$entry" || fail "the menu entry has no comment"
grep -qE '^Categories=(.*;)?Game;' "$entry" || fail "the menu entry is not in the category Game"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] && pass "the menu entry's icon $icon is in the icon theme" ||
  fail "the menu entry's icon $icon is not in the hicolor theme"
appstreamcli validate-tree --no-net "$root" >"$temp/appstream.txt" 2>&1 && pass "the metainfo validates with its menu entry" ||
  fail "appstreamcli validate-tree: $(cat "$temp/appstream.txt")"

if [ "$failures" -ne 0 ]; then
  echo "extracted package: $failures checks failed" >&2
  exit 1
fi
echo "extracted package: all checks passed"

#!/usr/bin/env python3
"""Reads the game's scene files as the game does and says where each picture goes.

The scene files (assets/scenes/) are the one description of the screens' layout. The game's own
program expands one (`dazzle --expand-scene`: included templates files, placed screen files and
repeated table rows turned into plain objects; $DAZZLE names the program, else the release build).
As a program this prints the pictures of one screen object, in drawing order, as
"sprite x y scale-x scale-y order" (x and y in design pixels, 1280 x 720 with the top left at 0 0,
of the picture's centre), or with --composite draws them onto one PNG with ImageMagick from the
rendered sprites. Turns, tints and texts are left out.

Usage: tools/art/scene_layout.py SCENE OBJECT [--active [--show PATH]...] [--composite PNG-DIR OUT.png]
  SCENE   a scene file name under assets/scenes, e.g. main.json
  OBJECT  the path of the object whose pictures are wanted, e.g. Screens/StartGameScene
  --active  leave out what starts switched off (it only shows later), except each --show PATH
            (below OBJECT, e.g. Blink0 or Emma/name)
  --composite  draw them from the rendered sprites in PNG-DIR (see check_svgs.sh) into OUT.png
"""

import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "scenes")
PIXELS_PER_UNIT = 100  # sprites and the camera (orthographic size 3.6 over 720 pixels)
WIDTH, HEIGHT = 1280, 720


class SceneError(Exception):
    pass


def program():
    """The game's program, which expands scene files exactly as it loads them: $DAZZLE, else the
    release build of this tree, else `dazzle` on the PATH."""
    if os.environ.get("DAZZLE"):
        return os.environ["DAZZLE"]
    built = os.path.join(ROOT, "build", "release", "src", "desktop", "dazzle")
    return built if os.path.exists(built) else "dazzle"


def load(scene):
    """The scene file's objects, every template, repeat and placed file resolved, as
    `dazzle --expand-scene` prints them."""
    try:
        run = subprocess.run([program(), "--assets", os.path.dirname(SCENES), "--expand-scene", scene],
                             capture_output=True, text=True)
    except FileNotFoundError:
        raise SceneError("no game program to expand the scene with: build it (scripts/build) or set DAZZLE")
    if run.returncode != 0:
        raise SceneError(run.stderr.strip() or "the game could not expand " + scene)
    return json.loads(run.stdout)


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if str(o.get("name")) == name:
            return find(o.get("children", []), rest) if rest else o
    raise SceneError("no object " + path)


def vec(v, fill):
    if isinstance(v, (int, float)):
        return [v, v]
    return [v[0], v[1]]


def pictures(obj, active_only=False, show=(), x=0.0, y=0.0, scale=(1.0, 1.0), path="", out=None):
    """(sprite, centre x, centre y, width, height or None, order, tree index) of every picture
    under obj: sprites at their own size times the scale, UI images at their size in design pixels.
    With active_only, objects and components that start switched off are left out, except those
    whose path (below obj) is in show."""
    out = [] if out is None else out
    forced = path == "" or path in show  # the object asked for shows whatever it starts as
    if active_only and obj.get("active", True) is False and not forced:
        return out
    px, py = vec(obj.get("position", [0, 0]), 0)
    sx, sy = vec(obj.get("scale", 1), 1)
    x, y = x + px * scale[0], y + py * scale[1]
    scale = (scale[0] * sx, scale[1] * sy)
    cx, cy = WIDTH / 2 + x * PIXELS_PER_UNIT, HEIGHT / 2 - y * PIXELS_PER_UNIT
    canvas_order = 0
    for c in obj.get("components", []):
        if active_only and c.get("enabled", True) is False and not forced:
            continue
        if c.get("class") == "Canvas":
            canvas_order = c.get("sortingOrder", 0)
        if c.get("class") == "SpriteRenderer" and c.get("sprite"):
            out.append((c["sprite"], cx, cy, scale, None, c.get("sortingOrder", 0), len(out)))
        if c.get("class") == "Image" and c.get("sprite") and "size" in c:
            w, h = c["size"]
            out.append((c["sprite"], cx, cy, scale, (w, h), canvas_order, len(out)))
    for child in obj.get("children", []):
        name = str(child.get("name", ""))
        pictures(child, active_only, show, x, y, scale, path + "/" + name if path else name, out)
    return out


def drawing_order(picture_list):
    return sorted(picture_list, key=lambda p: (p[5], p[6]))


def composite(picture_list, sprites, target):
    """Draws the pictures in order onto a transparent 1280 x 720 canvas with ImageMagick."""
    args = ["convert", "-size", "%dx%d" % (WIDTH, HEIGHT), "xc:none"]
    for sprite, cx, cy, scale, size, _, _ in drawing_order(picture_list):
        png = os.path.join(sprites, sprite + ".png")
        if size is None:
            own = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True)
            size = [int(n) for n in own.stdout.split()]
        dw, dh = max(1, round(size[0] * scale[0])), max(1, round(size[1] * scale[1]))
        args += ["(", png, "-resize", "%dx%d!" % (dw, dh), ")",
                 "-geometry", "%+d%+d" % (round(cx - dw / 2), round(cy - dh / 2)), "-composite"]
    subprocess.run(args + [target], check=True)


def main(argv):
    args = argv[1:]
    if len(args) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    scene, path = args[0], args[1]
    show = [args[i + 1] for i, a in enumerate(args) if a == "--show"]
    found = pictures(find(load(scene), path), "--active" in args, show)
    if "--composite" in args:
        at = args.index("--composite")
        composite(found, args[at + 1], args[at + 2])
        return 0
    for sprite, cx, cy, scale, _, order, _ in drawing_order(found):
        print("%s %.0f %.0f %g %g %d" % (sprite, cx, cy, scale[0], scale[1], order))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Reads the game's scene files the way the game does and says where each picture goes.

The scene files (assets/scenes/) are the one description of the screens' layout. This reads one,
with its included templates files, placed screen files and repeated table rows, and turns it into
plain objects. As a program it prints the pictures of one screen object, in drawing order, as
"sprite x y scale order" in design pixels (1280 x 720, top left 0 0, the picture's centre), or with
--composite renders them onto one PNG with ImageMagick from the rendered sprites.

Usage: tools/art/scene_layout.py SCENE OBJECT [--composite SPRITES-PNG-DIR OUT.png] [--active]
  SCENE  a scene file name under assets/scenes, e.g. main.json
  OBJECT the path of the object whose pictures are wanted, e.g. Screens/StartGameScene
  --active  leave out objects that start switched off (their pictures only show later)
"""

import copy
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "scenes")
PIXELS_PER_UNIT = 100  # sprites and the camera (orthographic size 3.6 over 720 pixels)
WIDTH, HEIGHT = 1280, 720
NAME = re.compile(r"\{([A-Za-z0-9_]+)\}")


class SceneError(Exception):
    pass


def read_json(name):
    with open(os.path.join(SCENES, name), encoding="utf-8") as f:
        return json.load(f)


def substitute(value, variables):
    if isinstance(value, str):
        whole = NAME.fullmatch(value)
        if whole and whole.group(1) in variables:
            return copy.deepcopy(variables[whole.group(1)])

        def one(m):
            if m.group(1) not in variables:
                return m.group(0)
            v = variables[m.group(1)]
            return v if isinstance(v, str) else json.dumps(v, separators=(",", ":"))

        return NAME.sub(one, value)
    if isinstance(value, list):
        return [substitute(v, variables) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, variables) for k, v in value.items()}
    return value


def read_templates(doc, templates):
    for name in doc.get("include", []):
        read_templates(read_json(name), templates)
    for name, t in doc.get("templates", {}).items():
        if isinstance(t, dict) and "object" in t:
            templates[name] = (t["object"], t.get("defaults", {}))
        else:
            templates[name] = (t, {})


def table_rows(spec):
    file, table = spec.rsplit("#", 1)
    return read_json(file)[table]


def expand(entries, templates, outer=None):
    out = []
    for entry in entries:
        if "scene" in entry:
            doc = read_json(entry["scene"])
            own = {}
            read_templates(doc, own)
            out += expand(doc["objects"], own)
        elif "repeat" in entry:
            rest = {k: v for k, v in entry.items() if k != "repeat"}
            r = entry["repeat"]
            if isinstance(r, dict):
                start = r.get("start", 1)
                off = r.get("offset", [0, 0])
                pos = rest.get("position", [0, 0])
                for i in range(r["count"]):
                    one = substitute(rest, {"i": start + i})
                    one["position"] = [pos[0] + off[0] * i, pos[1] + off[1] * i, pos[2] if len(pos) > 2 else 0]
                    out += expand([one], templates, {"i": start + i})
            else:
                rows = table_rows(r) if isinstance(r, str) else r
                for i, row in enumerate(rows):
                    variables = dict(row, index=i, number=i + 1)
                    out += expand([substitute(rest, variables)], templates, variables)
        elif "use" in entry:
            if entry["use"] not in templates:
                raise SceneError("unknown template " + entry["use"])
            body, defaults = templates[entry["use"]]
            variables = dict(defaults)
            variables.update(outer or {})
            variables.update(entry.get("with", {}))
            made = substitute(body, variables)
            made.update({k: v for k, v in entry.items() if k not in ("use", "with")})
            out += expand([made], templates, outer)
        else:
            o = dict(entry)
            if "children" in o:
                o["children"] = expand(o["children"], templates)
            for c in o.get("components", []):
                for k, v in list(c.items()):
                    if isinstance(v, dict) and set(v) == {"table", "column"}:
                        c[k] = [row[v["column"]] for row in table_rows(v["table"])]
            o.pop("comment", None)
            out.append(o)
    return out


def load(scene):
    """The scene file's objects, every template, repeat and placed file resolved."""
    doc = read_json(scene)
    templates = {}
    read_templates(doc, templates)
    return expand(doc["objects"], templates)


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


def pictures(obj, active_only=False, x=0.0, y=0.0, scale=(1.0, 1.0), out=None):
    """(sprite, centre x, centre y, scale x, scale y, order, tree index) of every sprite under obj."""
    out = [] if out is None else out
    if active_only and obj.get("active", True) is False:
        return out
    px, py = vec(obj.get("position", [0, 0]), 0)
    sx, sy = vec(obj.get("scale", 1), 1)
    x, y = x + px * scale[0], y + py * scale[1]
    scale = (scale[0] * sx, scale[1] * sy)
    for c in obj.get("components", []):
        if c.get("class") == "SpriteRenderer" and c.get("sprite") and c.get("enabled", True):
            out.append((c["sprite"], WIDTH / 2 + x * PIXELS_PER_UNIT, HEIGHT / 2 - y * PIXELS_PER_UNIT,
                        scale[0], scale[1], c.get("sortingOrder", 0), len(out)))
    for child in obj.get("children", []):
        pictures(child, active_only, x, y, scale, out)
    return out


def composite(picture_list, sprites, target):
    """Draws the pictures in order onto a transparent 1280 x 720 canvas with ImageMagick."""
    args = ["convert", "-size", "%dx%d" % (WIDTH, HEIGHT), "xc:none"]
    for sprite, cx, cy, sx, sy, _, _ in sorted(picture_list, key=lambda p: (p[5], p[6])):
        png = os.path.join(sprites, sprite + ".png")
        size = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True)
        w, h = (int(n) for n in size.stdout.split())
        dw, dh = max(1, round(w * sx)), max(1, round(h * sy))
        args += ["(", png, "-resize", "%dx%d!" % (dw, dh), ")",
                 "-geometry", "%+d%+d" % (round(cx - dw / 2), round(cy - dh / 2)), "-composite"]
    subprocess.run(args + [target], check=True)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    scene, path = argv[1], argv[2]
    active_only = "--active" in argv
    found = pictures(find(load(scene), path), active_only)
    if "--composite" in argv:
        at = argv.index("--composite")
        composite(found, argv[at + 1], argv[at + 2])
        return 0
    for sprite, cx, cy, sx, sy, order, _ in sorted(found, key=lambda p: (p[5], p[6])):
        print("%s %.0f %.0f %g %g %d" % (sprite, cx, cy, sx, sy, order))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

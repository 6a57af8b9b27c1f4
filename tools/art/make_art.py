#!/usr/bin/env python3
"""Writes every picture of the game as SVG into assets/sprites/<group>/.

Usage: tools/art/make_art.py [output-dir [group...]]   (default: assets/sprites next to this tree)
With groups named, only those are written and the README is left alone.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ui  # noqa: E402
import startup  # noqa: E402
import girls  # noqa: E402
import selection  # noqa: E402
import demo  # noqa: E402
import looks  # noqa: E402
import dressup  # noqa: E402
import photoshoot  # noqa: E402
import shop  # noqa: E402
import manifest  # noqa: E402

GROUPS = [
    ("ui", ui.build),
    ("consent", startup.build_consent),
    ("splash", startup.build_splash),
    ("title", startup.build_title),
    ("loading", startup.build_loading),
    ("girls", lambda: girls.build() + selection.build_select() + dressup.build_girl_parts()),
    ("map", selection.build_map),
    ("makeup", looks.build),
    ("dressup", dressup.build),
    ("photoshoot", photoshoot.build),
    ("demo", demo.build),
    ("shop", shop.build),
]

# Item tables the scenes are built from, written next to the pictures from the same catalogues:
# (file under assets/scenes/tables, the group whose pictures they list, the rows).
TABLES = [
    ("makeup.json", "makeup", looks.tables),
    ("dressup.json", "dressup", dressup.tables),
    ("shopping.json", "shop", shop.tables),
]


def table_text(doc):
    """JSON with one row per line, so that a change to an item shows as a change to its line."""
    lines = ["{"]
    keys = list(doc)
    for i, key in enumerate(keys):
        end = "," if i + 1 < len(keys) else ""
        value = doc[key]
        if isinstance(value, list):
            lines.append(f"  {json.dumps(key)}: [")
            lines += [f"    {json.dumps(row)}{',' if j + 1 < len(value) else ''}" for j, row in enumerate(value)]
            lines.append(f"  ]{end}")
        else:
            lines.append(f"  {json.dumps(key)}: {json.dumps(value)}{end}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sprites")
    only = set(sys.argv[2:])
    entries = []
    for group, build in GROUPS:
        if only and group not in only:
            continue
        for name, pic in sorted(build(), key=lambda e: e[0]):
            manifest.purpose(group, name)
            pic.save(os.path.join(out, group, name + ".svg"))
            entries.append((group, name, pic.w, pic.h))
    if not only:
        with open(os.path.join(out, "README.md"), "w", encoding="utf-8") as f:
            f.write(manifest.readme(entries))
    if len(sys.argv) <= 1 or os.path.abspath(out) == os.path.join(root, "assets", "sprites"):
        for file, group, rows in TABLES:
            if only and group not in only:
                continue
            path = os.path.join(root, "assets", "scenes", "tables", file)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(table_text(rows()))
            print(f"wrote {path}")
    print(f"wrote {len(entries)} pictures to {out}")


if __name__ == "__main__":
    main()

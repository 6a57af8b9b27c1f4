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
import manifest  # noqa: E402

GROUPS = [
    ("ui", ui.build),
    ("consent", startup.build_consent),
    ("splash", startup.build_splash),
    ("title", startup.build_title),
    ("loading", startup.build_loading),
    ("girls", lambda: girls.build() + selection.build_select()),
    ("map", selection.build_map),
    ("makeup", looks.build),
    ("demo", demo.build),
]


def write_tables(path):
    tables = looks.tables()
    lines = ["{"]
    for i, (key, rows) in enumerate(tables.items()):
        lines.append(f'  "{key}": [')
        for j, row in enumerate(rows):
            lines.append("    " + json.dumps(row) + ("," if j + 1 < len(rows) else ""))
        lines.append("  ]" + ("," if i + 1 < len(tables) else ""))
    lines.append("}")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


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
    if len(sys.argv) == 1:
        # The scenes' item tables come from the same catalogue as the item pictures.
        write_tables(os.path.join(root, "assets", "scenes", "tables", "makeup.json"))
    print(f"wrote {len(entries)} pictures to {out}")


if __name__ == "__main__":
    main()

"""Shared motifs: glossy buttons, panels, icons and sparkles in the game's style."""

import math
import random

from svg import Svg, fmt, heart_path, rrect_path, round_star_path, sparkle_path, smooth_path, pts_path

INK = "#5b2a5e"  # plum outline used across the game

SCHEMES = {
    "pink": dict(base="#ff5fa2", light="#ffb8d8", dark="#d13a7d", lip="#b8296a"),
    "purple": dict(base="#9d63ff", light="#d9c2ff", dark="#7238d6", lip="#5a25b0"),
    "green": dict(base="#4fd16a", light="#b6f5a8", dark="#2fa34a", lip="#23863b"),
    "red": dict(base="#ff6679", light="#ffc0c6", dark="#de3a55", lip="#b82743"),
    "blue": dict(base="#45b4ff", light="#b8e4ff", dark="#2185dc", lip="#176bb8"),
    "yellow": dict(base="#ffc93c", light="#fff0a8", dark="#f09a12", lip="#c77a06"),
    "teal": dict(base="#2fd3c4", light="#b4f6ee", dark="#16a59a", lip="#0e847b"),
    "orange": dict(base="#ff9a3d", light="#ffd9a8", dark="#e8701a", lip="#c0570c"),
    "cream": dict(base="#fff4e8", light="#ffffff", dark="#ffd9c2", lip="#f0b89c"),
}


def scheme(name):
    return SCHEMES[name]


# ---- buttons -------------------------------------------------------------

def glossy_rrect(s, x, y, w, h, r, col, lip=8, outline=4, ink=INK, shine=True):
    """A raised rounded-rectangle button face: darker lip below, gradient top, gloss."""
    c = scheme(col) if isinstance(col, str) else col
    s.path(rrect_path(x, y + lip, w, h - lip, r), fill=c["lip"], stroke=ink, stroke_width=outline)
    body = s.linear([(0, c["light"]), (0.45, c["base"]), (1, c["dark"])])
    s.path(rrect_path(x, y, w, h - lip, r), fill=body, stroke=ink, stroke_width=outline)
    if shine:
        g = s.linear([(0, "#ffffff", 0.75), (1, "#ffffff", 0.05)])
        ih = (h - lip) * 0.42
        s.path(rrect_path(x + w * 0.06, y + (h - lip) * 0.08, w * 0.88, ih, min(r * 0.8, ih / 2)), fill=g)
        s.circle(x + w * 0.1 + r * 0.2, y + (h - lip) * 0.25, max(2.5, min(w, h) * 0.045), fill="#ffffff", opacity=0.9)


def glossy_pill(s, x, y, w, h, col, **kw):
    glossy_rrect(s, x, y, w, h, (h - kw.get("lip", 8)) / 2, col, **kw)


def glossy_circle(s, cx, cy, r, col, lip=7, outline=4, ink=INK):
    c = scheme(col) if isinstance(col, str) else col
    s.circle(cx, cy + lip / 2, r - lip / 2, fill=c["lip"], stroke=ink, stroke_width=outline)
    body = s.radial([(0, c["light"]), (0.55, c["base"]), (1, c["dark"])], cx="40%", cy="30%", r="75%")
    s.circle(cx, cy - lip / 2, r - lip / 2, fill=body, stroke=ink, stroke_width=outline)
    g = s.linear([(0, "#ffffff", 0.8), (1, "#ffffff", 0.0)])
    rr = r - lip / 2
    s.ellipse(cx, cy - lip / 2 - rr * 0.45, rr * 0.68, rr * 0.38, fill=g)
    s.circle(cx - rr * 0.5, cy - lip / 2 - rr * 0.35, max(2.5, rr * 0.09), fill="#ffffff", opacity=0.9)


def icon_shadow(s, d, dy=4, **kw):
    s.path(d, fill=INK, opacity=0.25, transform=f"translate(0,{dy})", **kw)


def icon(s, d, fill="#ffffff", ink=INK, width=4, shadow=True):
    """A white icon with plum outline and soft drop shadow."""
    if shadow:
        icon_shadow(s, d)
    s.path(d, fill=fill, stroke=ink, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


# ---- icon shapes (paths centred on cx, cy, size ~ 2*r) -----------------------

def play_path(cx, cy, r):
    a = r * 0.95
    return smooth_path([(cx - a * 0.55, cy - a * 0.8), (cx + a * 0.85, cy), (cx - a * 0.55, cy + a * 0.8)], tension=0.25)


def tick_path(cx, cy, r):
    pts = [(cx - r, cy + r * 0.05), (cx - r * 0.62, cy - r * 0.35), (cx - r * 0.25, cy + r * 0.05),
           (cx + r * 0.62, cy - r * 0.8), (cx + r, cy - r * 0.42), (cx - r * 0.25, cy + r * 0.78)]
    return pts_path(pts)


def cross_path(cx, cy, r):
    """A plus sign turned 45 degrees."""
    t = r * 0.3
    base = [(t, t), (r, t), (r, -t), (t, -t), (t, -r), (-t, -r), (-t, -t), (-r, -t), (-r, t), (-t, t), (-t, r), (t, r)]
    c = math.cos(math.radians(45))
    return pts_path([(cx + (x - y) * c, cy + (x + y) * c) for x, y in base])


def arrow_path(cx, cy, r, left=False):
    k = -1 if left else 1
    pts = [(cx - r * 0.85 * k, cy - r * 0.28), (cx + r * 0.05 * k, cy - r * 0.28), (cx + r * 0.05 * k, cy - r * 0.75),
           (cx + r * 0.9 * k, cy), (cx + r * 0.05 * k, cy + r * 0.75), (cx + r * 0.05 * k, cy + r * 0.28),
           (cx - r * 0.85 * k, cy + r * 0.28)]
    return pts_path(pts)


def star_path(cx, cy, r, inner=0.48):
    return round_star_path(cx, cy, r, r * inner, round_=0.18)


def shield_path(cx, cy, r):
    return (f"M{fmt(cx)},{fmt(cy - r)} C{fmt(cx + r * 0.45)},{fmt(cy - r * 0.7)} {fmt(cx + r * 0.8)},{fmt(cy - r * 0.72)} "
            f"{fmt(cx + r * 0.85)},{fmt(cy - r * 0.7)} C{fmt(cx + r * 0.9)},{fmt(cy + r * 0.1)} {fmt(cx + r * 0.5)},{fmt(cy + r * 0.75)} "
            f"{fmt(cx)},{fmt(cy + r)} C{fmt(cx - r * 0.5)},{fmt(cy + r * 0.75)} {fmt(cx - r * 0.9)},{fmt(cy + r * 0.1)} "
            f"{fmt(cx - r * 0.85)},{fmt(cy - r * 0.7)} C{fmt(cx - r * 0.8)},{fmt(cy - r * 0.72)} {fmt(cx - r * 0.45)},{fmt(cy - r * 0.7)} "
            f"{fmt(cx)},{fmt(cy - r)} Z")


def house_path(cx, cy, r):
    pts = [(cx, cy - r * 0.9), (cx + r * 0.95, cy - r * 0.05), (cx + r * 0.65, cy - r * 0.05), (cx + r * 0.65, cy + r * 0.8),
           (cx + r * 0.2, cy + r * 0.8), (cx + r * 0.2, cy + r * 0.3), (cx - r * 0.2, cy + r * 0.3), (cx - r * 0.2, cy + r * 0.8),
           (cx - r * 0.65, cy + r * 0.8), (cx - r * 0.65, cy - r * 0.05), (cx - r * 0.95, cy - r * 0.05)]
    return pts_path(pts)


def note_path(cx, cy, r):
    # two beamed notes
    x1, x2 = cx - r * 0.45, cx + r * 0.55
    return (f"M{fmt(x1)},{fmt(cy + r * 0.5)} V{fmt(cy - r * 0.6)} L{fmt(x2)},{fmt(cy - r * 0.85)} V{fmt(cy + r * 0.3)} "
            f"A{fmt(r * 0.3)},{fmt(r * 0.24)} 0 1 1 {fmt(x2 - r * 0.12)},{fmt(cy + r * 0.1)} V{fmt(cy - r * 0.42)} "
            f"L{fmt(x1 + r * 0.12)},{fmt(cy - r * 0.22)} V{fmt(cy + r * 0.55)} A{fmt(r * 0.3)},{fmt(r * 0.24)} 0 1 1 {fmt(x1)},{fmt(cy + r * 0.5)} Z")


# ---- decoration ------------------------------------------------------------

def sparkle(s, cx, cy, r, fill="#ffffff", opacity=1.0, glow=True):
    if glow:
        g = s.radial([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])
        s.circle(cx, cy, r * 0.9, fill=g, opacity=opacity)
    s.path(sparkle_path(cx, cy, r), fill=fill, opacity=opacity)


def scatter_sparkles(s, rnd, box, count, rmin=6, rmax=16, colours=("#ffffff",), opacity=0.9, avoid=None):
    x0, y0, x1, y1 = box
    for _ in range(count):
        for _try in range(20):
            x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
            if not avoid or not any(ax0 < x < ax1 and ay0 < y < ay1 for ax0, ay0, ax1, ay1 in avoid):
                break
        sparkle(s, x, y, rnd.uniform(rmin, rmax), fill=rnd.choice(colours), opacity=opacity, glow=False)


def bokeh(s, rnd, box, count, colours, rmin=10, rmax=40, opacity=0.25):
    x0, y0, x1, y1 = box
    for _ in range(count):
        g = s.radial([(0, rnd.choice(colours), 1), (0.7, "#ffffff", 0.3), (1, "#ffffff", 0)])
        s.circle(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax), fill=g, opacity=opacity)


def heart(s, cx, cy, size, fill="#ff5fa2", ink=INK, width=3, opacity=1.0):
    s.path(heart_path(cx, cy, size), fill=fill, stroke=ink if width else None, stroke_width=width or None,
           stroke_linejoin="round", opacity=opacity)


def gold_star(s, cx, cy, r, ink=INK, width=4, empty=False):
    d = star_path(cx, cy, r)
    if empty:
        s.path(d, fill="#f3d9ff", stroke=ink, stroke_width=width, stroke_linejoin="round")
        s.path(star_path(cx, cy + r * 0.05, r * 0.6), fill="#e2c2f2")
        return
    s.path(d, fill="#d88a00", stroke=ink, stroke_width=width, stroke_linejoin="round", transform=f"translate(0,{fmt(r*0.1)})")
    g = s.linear([(0, "#fff6a8"), (0.5, "#ffd23f"), (1, "#ffa41b")])
    s.path(d, fill=g, stroke=ink, stroke_width=width, stroke_linejoin="round")
    s.path(star_path(cx - r * 0.05, cy - r * 0.12, r * 0.45, 0.5), fill="#ffffff", opacity=0.45)
    s.circle(cx - r * 0.28, cy - r * 0.3, r * 0.08, fill="#ffffff", opacity=0.95)


def panel(s, x, y, w, h, r=36, rim="pink", fill_top="#fffaf3", fill_bottom="#ffe6f0", ink=INK, header=None,
          header_h=78, stitches=True):
    """A dialog panel: coloured rim, cream body, dashed stitching, optional header ribbon."""
    c = scheme(rim)
    s.path(rrect_path(x + 4, y + 12, w - 8, h - 8, r), fill=ink, opacity=0.25)
    s.path(rrect_path(x, y, w, h, r), fill=s.linear([(0, c["light"]), (0.5, c["base"]), (1, c["dark"])]),
           stroke=ink, stroke_width=5)
    m = 16
    s.path(rrect_path(x + m, y + m, w - 2 * m, h - 2 * m, r - m * 0.6),
           fill=s.linear([(0, fill_top), (1, fill_bottom)]), stroke=c["dark"], stroke_width=3)
    if stitches:
        k = m + 9
        s.path(rrect_path(x + k, y + k, w - 2 * k, h - 2 * k, max(6, r - k * 0.6)), fill="none",
               stroke=c["light"], stroke_width=3, stroke_dasharray="10 8", stroke_linecap="round")
    s.path(rrect_path(x + 10, y + 6, w - 20, 16, 8), fill="#ffffff", opacity=0.35)
    if header:
        ribbon(s, x + w / 2, y + header_h * 0.2, min(w * 0.72, 460), header_h, header)


def panel_height(rows, cell, above, below):
    """The height in pixels of an item panel round `rows` rows of tiles `cell` pixels apart: `above` pixels
    from its top edge to the first row's centre (room for the title), `below` from the last row's centre to
    its bottom edge."""
    return round(above + (rows - 1) * cell + below)


def item_panel(rows, cell, above, below, width=420, **style):
    """An item panel fitted round its rows of tiles (see panel_height), on a canvas with room for its shadow."""
    h = panel_height(rows, cell, above, below)
    s = Svg(width, h + 20)
    panel(s, 6, 6, width - 12, h, **style)
    return s


def ribbon(s, cx, cy, w, h, col, ink=INK):
    """A banner ribbon with folded tails, centred at cx, top at cy - h/2."""
    c = scheme(col)
    t = h * 0.55
    y0, y1 = cy - h / 2, cy + h / 2
    for side in (-1, 1):
        xo = cx + side * (w / 2 - 6)
        xt = cx + side * (w / 2 + t)
        s.polygon([(xo, y0 + h * 0.25), (xt, y0 + h * 0.25), (xt - side * t * 0.45, y0 + h * 0.25 + h * 0.45),
                   (xt, y1 + h * 0.25), (xo, y1 + h * 0.25)], fill=c["dark"], stroke=ink, stroke_width=4,
                  stroke_linejoin="round")
        s.polygon([(cx + side * (w / 2 - 6), y1), (cx + side * (w / 2 - 6), y1 + h * 0.25),
                   (cx + side * (w / 2 - 6 - t * 0.5), y1)], fill=c["lip"], stroke=ink, stroke_width=3,
                  stroke_linejoin="round")
    body = s.linear([(0, c["light"]), (0.5, c["base"]), (1, c["dark"])])
    d = (f"M{fmt(cx - w / 2)},{fmt(y0)} Q{fmt(cx)},{fmt(y0 - h * 0.18)} {fmt(cx + w / 2)},{fmt(y0)} "
         f"V{fmt(y1)} Q{fmt(cx)},{fmt(y1 - h * 0.18)} {fmt(cx - w / 2)},{fmt(y1)} Z")
    s.path(d, fill=body, stroke=ink, stroke_width=4, stroke_linejoin="round")
    s.path(f"M{fmt(cx - w / 2 + 14)},{fmt(y0 + 10)} Q{fmt(cx)},{fmt(y0 - h * 0.18 + 10)} {fmt(cx + w / 2 - 14)},{fmt(y0 + 10)}",
           fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.5)


def crown(s, cx, cy, w, ink=INK, gems=True):
    """A cute golden crown, base centred at (cx, cy), width w."""
    h = w * 0.62
    x0, x1 = cx - w / 2, cx + w / 2
    top = cy - h
    pts = [(x0, cy), (x0 - w * 0.04, top + h * 0.28), (cx - w * 0.27, top + h * 0.55), (cx - w * 0.2, top + h * 0.05),
           (cx, top + h * 0.45), (cx + w * 0.2, top + h * 0.05), (cx + w * 0.27, top + h * 0.55),
           (x1 + w * 0.04, top + h * 0.28), (x1, cy)]
    g = s.linear([(0, "#fff3a0"), (0.5, "#ffcc33"), (1, "#f29a0c")])
    s.path(smooth_path(pts, tension=0.15), fill=g, stroke=ink, stroke_width=max(3, w * 0.03), stroke_linejoin="round")
    s.path(rrect_path(x0 - w * 0.02, cy - h * 0.2, w * 1.04, h * 0.26, h * 0.1), fill="#ffb21c", stroke=ink,
           stroke_width=max(3, w * 0.03))
    for px, py in ((x0 - w * 0.04, top + h * 0.28), (cx - w * 0.2, top + h * 0.05), (cx + w * 0.2, top + h * 0.05),
                   (x1 + w * 0.04, top + h * 0.28)):
        s.circle(px, py, w * 0.055, fill="#ffffff", stroke=ink, stroke_width=max(2, w * 0.02))
    if gems:
        for i, col in enumerate(("#ff5fa2", "#45b4ff", "#ff5fa2")):
            gx = cx + (i - 1) * w * 0.3
            s.ellipse(gx, cy - h * 0.07, w * 0.06, w * 0.05, fill=col, stroke=ink, stroke_width=max(2, w * 0.015))
            s.circle(gx - w * 0.015, cy - h * 0.09, w * 0.015, fill="#ffffff")
    s.path(f"M{fmt(x0 + w * 0.1)},{fmt(top + h * 0.6)} Q{fmt(cx - w * 0.22)},{fmt(top + h * 0.35)} {fmt(cx - w * 0.2)},{fmt(top + h * 0.2)}",
           fill="none", stroke="#ffffff", stroke_width=max(2, w * 0.025), stroke_linecap="round", opacity=0.7)


def lipstick(s, cx, cy, h, col="#ff3f8a", ink=INK, tilt=0):
    """Standing lipstick, bottom centre at (cx, cy), height h."""
    w = h * 0.34
    with s.group(transform=f"rotate({fmt(tilt)},{fmt(cx)},{fmt(cy)})"):
        gold = s.linear([(0, "#ffe27a"), (0.5, "#fff6c8"), (1, "#e9a520")], x2="100%", y2="0%")
        s.path(rrect_path(cx - w / 2, cy - h * 0.45, w, h * 0.45, w * 0.12), fill=s.linear(
            [(0, "#ff8fc0"), (0.5, "#ffc6df"), (1, "#e0508f")], x2="100%", y2="0%"), stroke=ink, stroke_width=max(2, h * 0.025))
        s.path(rrect_path(cx - w * 0.42, cy - h * 0.62, w * 0.84, h * 0.19, w * 0.08), fill=gold, stroke=ink,
               stroke_width=max(2, h * 0.025))
        tipx = cx - w * 0.3
        d = (f"M{fmt(tipx)},{fmt(cy - h * 0.62)} V{fmt(cy - h * 0.86)} Q{fmt(tipx + w * 0.2)},{fmt(cy - h * 1.02)} "
             f"{fmt(cx + w * 0.3)},{fmt(cy - h * 0.98)} V{fmt(cy - h * 0.62)} Z")
        s.path(d, fill=col, stroke=ink, stroke_width=max(2, h * 0.025), stroke_linejoin="round")
        s.path(f"M{fmt(tipx + w * 0.12)},{fmt(cy - h * 0.66)} V{fmt(cy - h * 0.85)}", stroke="#ffffff", stroke_width=max(2, w * 0.1),
               stroke_linecap="round", opacity=0.6)


def mirror(s, cx, cy, rx, ry, frame="#ffb8d8", ink=INK):
    """Oval vanity mirror with a glass shine, centred on (cx, cy)."""
    s.ellipse(cx, cy, rx, ry, fill=s.linear([(0, "#ffd6ea"), (1, "#ff7fb6")]), stroke=ink, stroke_width=max(3, rx * 0.04))
    s.ellipse(cx, cy, rx * 0.84, ry * 0.86, fill=s.linear([(0, "#e9fbff"), (0.6, "#bfe8ff"), (1, "#9fd2ff")]),
              stroke=ink, stroke_width=max(2, rx * 0.025))
    s.path(f"M{fmt(cx - rx * 0.55)},{fmt(cy + ry * 0.1)} L{fmt(cx - rx * 0.1)},{fmt(cy - ry * 0.6)} L{fmt(cx + rx * 0.1)},{fmt(cy - ry * 0.6)} "
           f"L{fmt(cx - rx * 0.4)},{fmt(cy + ry * 0.3)} Z", fill="#ffffff", opacity=0.7)
    s.path(f"M{fmt(cx - rx * 0.2)},{fmt(cy + ry * 0.35)} L{fmt(cx + rx * 0.3)},{fmt(cy - ry * 0.35)} L{fmt(cx + rx * 0.4)},{fmt(cy - ry * 0.3)} "
           f"L{fmt(cx - rx * 0.1)},{fmt(cy + ry * 0.4)} Z", fill="#ffffff", opacity=0.5)
    for k in range(10):
        a = math.radians(k * 36)
        s.circle(cx + rx * 0.93 * math.cos(a), cy + ry * 0.93 * math.sin(a), max(2, rx * 0.045), fill="#ffffff", opacity=0.9)


def sunburst(s, cx, cy, r, rays, col="#ffffff", opacity=0.12, rot=0):
    for i in range(rays):
        a0 = math.radians(rot + i * 360 / rays)
        a1 = math.radians(rot + (i + 0.5) * 360 / rays)
        s.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
                  fill=col, opacity=opacity)


def confetti(s, rnd, box, count, colours, avoid=None):
    x0, y0, x1, y1 = box
    for _ in range(count):
        for _try in range(20):
            x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
            if not avoid or not any(ax0 < x < ax1 and ay0 < y < ay1 for ax0, ay0, ax1, ay1 in avoid):
                break
        col = rnd.choice(colours)
        k = rnd.random()
        if k < 0.4:
            s.circle(x, y, rnd.uniform(3, 6), fill=col)
        elif k < 0.8:
            w, h = rnd.uniform(8, 14), rnd.uniform(4, 6)
            s.rect(x - w / 2, y - h / 2, w, h, rx=2, fill=col, transform=f"rotate({rnd.randint(0, 180)},{fmt(x)},{fmt(y)})")
        else:
            s.path(heart_path(x, y, rnd.uniform(4, 7)), fill=col)


def seeded(name):
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))

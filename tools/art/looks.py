"""The make-up catalogue: every item of the nine make-up categories, the layer it puts on the girl and
its grid icon, drawn from the same entry so the two always agree.

Every layer is drawn on the girls' shared 360 x 660 canvas to the anchors in girls.ANCHORS, so the
make-up close-up (the layers shown larger) and a full-figure screen use the very same files, index for
index. The items come from assets/art/makeup.json; the item tables for the scenes
(assets/scenes/tables/makeup.json) are written from them.
"""

import json
import math
import os

import girls
from girls import ANCHORS, EYE_RX, EYE_RY, W, H
from svg import Svg, fmt, smooth_path, heart_path, rrect_path, star_pts, pts_path, lighten, darken, mix
from parts import INK, glossy_circle, sparkle, panel, item_panel, panel_height, gold_star, seeded, scatter_sparkles, bokeh, mirror, lipstick, heart
import props

ICON = 110  # grid icons and category buttons are ICON x ICON

# ---- the catalogue ---------------------------------------------------------------------------------

def _own_hair(girl):
    g = girls.GIRLS[girl]
    keys = ("hair", "hair_light", "hair_dark", "hair_ink")
    return dict(name=f"{girl}", shape=g["style"], own=girl, **{k: g[k] for k in keys})


def read_catalogue():
    """The make-up items from assets/art/makeup.json: (table key, picture prefix, items) in the
    screen's category order, each item the dict its drawing reads. An item with "own" is that
    girl's own hair, in her colours and style."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(root, "assets", "art", "makeup.json"), encoding="utf-8") as f:
        doc = json.load(f)
    return [(c["key"], c["prefix"], [_own_hair(i["own"]) if "own" in i else i for i in c["items"]])
            for c in doc["categories"]]


# Category keys as the tables name them, with the sprite prefix of their layers and icons.
CATEGORIES = read_catalogue()
_BY_KEY = {key: items for key, _prefix, items in CATEGORIES}
LENSES = _BY_KEY["eye"]
BLUSH = _BY_KEY["cheek"]
SHADOWS = _BY_KEY["shade"]
LIPSTICKS = _BY_KEY["lips"]
# Entries 4, 8 and 9 are Sophia's, Olivia's and Emma's own hair: a girl's own style is where the
# dress-up screen starts her.
HAIRS = _BY_KEY["hair"]
NECKLACES = _BY_KEY["necklace"]
GIFTS = _BY_KEY["gift"]
EARRINGS = _BY_KEY["earring"]
LASHES = _BY_KEY["lashes"]

# ---- the girl's layers in the close-up -----------------------------------------------------------


def eye_centres():
    return ((-1, ANCHORS["eye_left"]), (1, ANCHORS["eye_right"]))


def lens_layer(s, lens):
    girls.irises(s, lens)
    # A lens catches the light: a small star-shaped glint next to the round one.
    for _side, (cx, cy) in eye_centres():
        sparkle(s, cx + 7, cy - 5, 4.5, glow=False, opacity=0.9)


def blush_layer(s, b):
    col = b["colour"]
    for side, (cx, cy) in ((-1, ANCHORS["cheek_left"]), (1, ANCHORS["cheek_right"])):
        s.ellipse(cx, cy, 27, 16, fill=s.radial([(0, col, 0.8), (0.6, col, 0.45), (1, col, 0)]))
        if b["style"] == "shine":
            s.ellipse(cx - 6, cy - 4, 8, 3.5, fill="#ffffff", opacity=0.55)
        elif b["style"] == "glitter":
            for dx, dy, r in ((-10, -3, 3.5), (6, -6, 2.8), (10, 4, 3.2), (-3, 6, 2.5), (0, -1, 2.2)):
                sparkle(s, cx + dx, cy + dy, r * 1.4, glow=False, opacity=0.95)
        elif b["style"] == "hearts":
            for dx, dy, k in ((-9, -2, 4.2), (7, -4, 3.6), (1, 6, 3.2)):
                s.path(heart_path(cx + dx, cy + dy, k), fill=darken(col, 0.05), opacity=0.85)


def shadow_shape(cx, cy, side):
    """The lid above one eye, from the inner corner over the lash line to the outer corner."""
    o = side  # outwards
    return (f"M{fmt(cx - o * 25)},{fmt(cy - 5)} Q{fmt(cx - o * 15)},{fmt(cy - 31)} {fmt(cx + o * 2)},{fmt(cy - 29)} "
            f"Q{fmt(cx + o * 19)},{fmt(cy - 26)} {fmt(cx + o * 29)},{fmt(cy - 10)} "
            f"Q{fmt(cx + o * 30)},{fmt(cy - 34)} {fmt(cx + o * 4)},{fmt(cy - 42)} "
            f"Q{fmt(cx - o * 22)},{fmt(cy - 42)} {fmt(cx - o * 25)},{fmt(cy - 5)} Z")


def shadow_layer(s, sh):
    col = sh["colour"]
    for side, (cx, cy) in eye_centres():
        if sh["style"] == "duo":
            fill = s.linear([(0, sh["second"], 0.95), (1, col, 0.9)], x1="0%" if side > 0 else "100%", y1="0%",
                            x2="100%" if side > 0 else "0%", y2="0%")
        else:
            fill = s.linear([(0, col, 0.25), (0.55, col, 0.75), (1, darken(col, 0.15), 0.95)])
        s.path(shadow_shape(cx, cy, side), fill=fill)
        s.path(f"M{fmt(cx - side * 18)},{fmt(cy - 33)} Q{fmt(cx)},{fmt(cy - 38)} {fmt(cx + side * 16)},{fmt(cy - 32)}",
               fill="none", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.45)
        if sh["style"] == "shimmer":
            for dx, dy, r in ((-10, -33, 3), (6, -36, 2.5), (16, -25, 2.8), (-2, -31, 2)):
                sparkle(s, cx + side * dx, cy + dy, r * 1.5, glow=False)


def lips_layer(s, lp):
    col = lp["colour"]
    girls.lips_shape(s, None, lighten(col, 0.08), darken(col, 0.22))
    cx, cy = ANCHORS["lips"]
    s.ellipse(cx + 7, cy + 7, 3, 1.5, fill="#ffffff", opacity=0.5)
    s.ellipse(cx - 7, cy - 4, 3, 1.2, fill="#ffffff", opacity=0.35)


def hair_bob(s, g):
    """A chin-length bob with a blunt fringe and a side clip."""
    pts = [(116, 232), (86, 254), (74, 200), (74, 140), (90, 82), (130, 42), (180, 30), (230, 42), (270, 82),
           (286, 140), (286, 200), (274, 254), (244, 232), (252, 190), (256, 140), (252, 110), (228, 104),
           (204, 110), (180, 104), (156, 110), (132, 104), (108, 110), (104, 140), (108, 190)]
    main = s.linear([(0, g["hair_light"]), (0.3, g["hair"]), (1, g["hair_dark"])])
    s.path(smooth_path(pts, tension=0.45), fill=main, stroke=g["hair_ink"], stroke_width=3.5, stroke_linejoin="round")
    for d in ("M150,48 Q140,80 138,104", "M180,36 Q182,70 180,102", "M212,48 Q224,80 226,104", "M92,150 Q88,200 96,246",
              "M268,150 Q272,200 264,246"):
        s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round", opacity=0.8)
    s.path("M112,74 Q150,44 196,42", fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round", opacity=0.4)
    clip = g.get("clip", "#ff5fa2")
    s.path(rrect_path(96, 116, 30, 10, 5), fill=clip, stroke=INK, stroke_width=2.5, transform="rotate(-30,111,121)")
    s.circle(111, 121, 4, fill="#ffffff", opacity=0.8)


def hair_ponytail(s, g):
    """Hair swept back into a high ponytail that falls over the right shoulder."""
    main = s.linear([(0, g["hair_light"]), (0.3, g["hair"]), (1, g["hair_dark"])])
    line = dict(stroke=g["hair_ink"], stroke_width=3.5, stroke_linejoin="round")
    tail = [(252, 62), (300, 92), (318, 170), (308, 260), (292, 340), (270, 380), (258, 336), (270, 256), (276, 172),
            (258, 110)]
    s.path(smooth_path(tail, tension=0.6), fill=main, **line)
    for d in ("M270,90 Q300,170 284,330", "M262,110 Q286,200 276,300"):
        s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round")
    cap = [(112, 200), (90, 206), (80, 150), (90, 88), (130, 46), (180, 32), (232, 46), (268, 88), (280, 150),
           (270, 206), (248, 200), (254, 150), (248, 112), (222, 96), (190, 104), (160, 114), (130, 118), (112, 126),
           (106, 160)]
    s.path(smooth_path(cap, tension=0.5), fill=main, **line)
    for d in ("M120,90 Q170,60 240,70", "M110,120 Q170,90 250,96", "M96,150 Q92,180 100,200"):
        s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round", opacity=0.8)
    s.path("M122,70 Q160,44 206,44", fill="none", stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.4)
    tie = g.get("tie", "#45b4ff")
    s.ellipse(262, 74, 14, 10, fill=tie, stroke=INK, stroke_width=3, transform="rotate(35,262,74)")
    s.circle(258, 70, 3, fill="#ffffff", opacity=0.8)


def hair_bun(s, g):
    """A top bun with a flower pin and two soft strands framing the face."""
    main = s.linear([(0, g["hair_light"]), (0.3, g["hair"]), (1, g["hair_dark"])])
    line = dict(stroke=g["hair_ink"], stroke_width=3.5, stroke_linejoin="round")
    s.circle(180, 38, 38, fill=s.radial([(0, g["hair_light"]), (0.6, g["hair"]), (1, g["hair_dark"])], cx="40%", cy="35%"),
             **line)
    s.path("M154,30 Q180,10 206,30 M150,48 Q180,28 210,48", fill="none", stroke=g["hair_dark"], stroke_width=3,
           stroke_linecap="round")
    cap = [(110, 196), (92, 200), (84, 150), (92, 92), (128, 56), (180, 48), (232, 56), (268, 92), (276, 150),
           (268, 200), (250, 196), (254, 150), (246, 110), (220, 94), (192, 88), (180, 100), (168, 88), (140, 94),
           (114, 110), (106, 150)]
    s.path(smooth_path(cap, tension=0.5), fill=main, **line)
    for d in ("M180,60 Q176,80 180,98", "M150,66 Q126,86 118,110", "M210,66 Q234,86 242,110"):
        s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round", opacity=0.8)
    for side in (-1, 1):
        x = 180 + side * 72
        s.path(f"M{fmt(x)},{fmt(140)} Q{fmt(x + side * 14)},{fmt(190)} {fmt(x - side * 2)},{fmt(236)} "
               f"Q{fmt(x + side * 8)},{fmt(196)} {fmt(x - side * 6)},{fmt(150)} Z", fill=main, **line)
    s.path("M126,80 Q160,56 200,56", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round", opacity=0.4)
    tie = g.get("tie", "#ff5fa2")
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.circle(212 + 9 * math.cos(a), 22 + 9 * math.sin(a), 7.5, fill=tie, stroke=INK, stroke_width=2.5)
    s.circle(212, 22, 5.5, fill="#ffe27a", stroke=INK, stroke_width=2.5)


HAIR_SHAPES = {"long": girls.hair_long, "curly": girls.hair_curly, "pigtails": girls.hair_pigtails, "bob": hair_bob,
               "ponytail": hair_ponytail, "bun": hair_bun}


def hair_layer(s, h):
    if h.get("own"):
        girls.HAIR[girls.GIRLS[h["own"]]["style"]](s, girls.GIRLS[h["own"]])
    else:
        HAIR_SHAPES[h["shape"]](s, h)


CHAINS = {"gold": ("#ffd23f", "#c98a0c"), "silver": ("#eef2ff", "#9aa4c0")}


def necklace_curve(t):
    """A point on the necklace's curve around the base of the neck, t from 0 to 1."""
    x0, x1, top, low = 158, 202, 272, 302
    x = x0 + (x1 - x0) * t
    return x, top + (low - top) * (1 - (2 * t - 1) ** 2)


def charm(s, kind, cx, cy, r, col):
    if kind == "heart":
        s.path(heart_path(cx, cy, r), fill=s.linear([(0, lighten(col, 0.3)), (1, col)]), stroke=INK, stroke_width=2)
    elif kind == "star":
        s.polygon(star_pts(cx, cy, r * 1.2, r * 0.55), fill=s.linear([(0, "#fff6a8"), (1, col)]), stroke=INK,
                  stroke_width=2, stroke_linejoin="round")
    elif kind == "drop":
        s.path(f"M{fmt(cx)},{fmt(cy - r * 1.1)} Q{fmt(cx + r)},{fmt(cy + r * 0.2)} {fmt(cx)},{fmt(cy + r)} "
               f"Q{fmt(cx - r)},{fmt(cy + r * 0.2)} {fmt(cx)},{fmt(cy - r * 1.1)} Z",
               fill=s.linear([(0, lighten(col, 0.4)), (1, col)]), stroke=INK, stroke_width=2)
    s.ellipse(cx - r * 0.3, cy - r * 0.25, r * 0.28, r * 0.18, fill="#ffffff", opacity=0.85)


def necklace_layer(s, n):
    style = n["style"]
    if style == "choker":
        s.path("M161,258 Q180,268 199,258", fill="none", stroke=INK, stroke_width=9, stroke_linecap="round")
        s.path("M161,258 Q180,268 199,258", fill="none", stroke=n["colour"], stroke_width=5.5, stroke_linecap="round")
        for x, y in ((170, 262), (180, 264), (190, 262)):
            s.polygon([(x, y - 4), (x + 3.5, y), (x, y + 4), (x - 3.5, y)], fill="#dffaff", stroke=INK, stroke_width=1.5)
        charm(s, "heart", 180, 274, 6, "#ff4f9a")
        return
    if style in ("pearls", "beads"):
        rainbow = ("#ff5f7a", "#ffa43d", "#ffd23f", "#4fd16a", "#45b4ff", "#9d63ff")
        n_beads = 13
        for i in range(n_beads):
            x, y = necklace_curve(i / (n_beads - 1))
            col = "#fffaf4" if style == "pearls" else rainbow[i % len(rainbow)]
            r = 3.8 if style == "pearls" else 3.4
            if i == n_beads // 2:
                r += 1.5
            s.circle(x, y, r, fill=s.radial([(0, "#ffffff"), (1, col if style == "beads" else "#e8dccf")], cx="35%", cy="35%"),
                     stroke=INK, stroke_width=1.5)
        return
    light, dark = CHAINS[n["chain"]]
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in (necklace_curve(i / 20) for i in range(21)))
    s.path(d, fill="none", stroke=dark, stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=light, stroke_width=1.8, stroke_linecap="round", stroke_linejoin="round")
    x, y = necklace_curve(0.5)
    s.circle(x, y + 1, 2.5, fill=light, stroke=dark, stroke_width=1.2)
    charm(s, n["charm"], x, y + 10, 8, n["colour"])


HAND = ANCHORS["hand_right"]


def gift_layer(s, gft):
    """The gift in her right hand (as seen on screen); the hand stays visible where she holds it."""
    hx, hy = HAND
    kind = gft["name"]
    if kind == "teddy":
        cx, cy = hx + 6, hy - 34
        fur, dark = "#d69a5c", "#9c6430"
        for ex in (-15, 15):
            s.circle(cx + ex, cy - 30, 9, fill=fur, stroke=INK, stroke_width=3)
            s.circle(cx + ex, cy - 30, 4.5, fill="#ffc6a0")
        s.ellipse(cx, cy + 14, 24, 22, fill=fur, stroke=INK, stroke_width=3)
        s.ellipse(cx, cy + 18, 13, 12, fill="#ffe0c0")
        s.circle(cx, cy - 16, 20, fill=fur, stroke=INK, stroke_width=3)
        s.ellipse(cx, cy - 10, 9, 7, fill="#ffe0c0", stroke=INK, stroke_width=2)
        s.ellipse(cx, cy - 13, 3.5, 2.5, fill=INK)
        for ex in (-7, 7):
            s.circle(cx + ex, cy - 21, 2.8, fill=INK)
        s.path(f"M{fmt(cx - 12)},{fmt(cy)} L{fmt(cx)},{fmt(cy + 6)} L{fmt(cx + 12)},{fmt(cy)} L{fmt(cx + 12)},{fmt(cy + 10)} "
               f"L{fmt(cx)},{fmt(cy + 5)} L{fmt(cx - 12)},{fmt(cy + 10)} Z", fill="#ff5fa2", stroke=INK, stroke_width=2)
        for ex in (-22, 22):
            s.ellipse(cx + ex, cy + 30, 9, 7, fill=fur, stroke=INK, stroke_width=2.5)
    elif kind == "bouquet":
        s.path(f"M{fmt(hx - 4)},{fmt(hy + 6)} L{fmt(hx - 26)},{fmt(hy - 56)} L{fmt(hx + 30)},{fmt(hy - 60)} Z",
               fill=s.linear([(0, "#e6f7ff"), (1, "#9fd2ff")]), stroke=INK, stroke_width=3, stroke_linejoin="round")
        for fx, fy, col in ((hx - 16, hy - 72, "#ff5f7a"), (hx + 14, hy - 78, "#ff8fc0"), (hx, hy - 62, "#ffd23f"),
                            (hx - 2, hy - 90, "#ff5fa2"), (hx + 24, hy - 60, "#c07cff"), (hx - 26, hy - 58, "#ffa43d")):
            props.flower(s, fx, fy, 10, col)
        for lx, ly, a in ((hx - 30, hy - 66, -30), (hx + 32, hy - 70, 30)):
            s.ellipse(lx, ly, 9, 4.5, fill="#4fd16a", stroke=INK, stroke_width=2, transform=f"rotate({a},{fmt(lx)},{fmt(ly)})")
        s.path(f"M{fmt(hx - 14)},{fmt(hy - 26)} Q{fmt(hx)},{fmt(hy - 18)} {fmt(hx + 16)},{fmt(hy - 28)}", fill="none",
               stroke="#ff5fa2", stroke_width=5, stroke_linecap="round")
    elif kind == "balloon":
        bx, by = hx + 22, hy - 120
        s.path(f"M{fmt(hx)},{fmt(hy - 4)} Q{fmt(hx + 20)},{fmt(hy - 50)} {fmt(bx)},{fmt(by + 30)}", fill="none", stroke=INK,
               stroke_width=2.2)
        s.path(heart_path(bx, by, 28), fill=s.radial([(0, "#ff9cc4"), (1, "#e8205a")], cx="35%", cy="30%"), stroke=INK,
               stroke_width=3)
        s.polygon([(bx - 4, by + 31), (bx + 4, by + 31), (bx, by + 25)], fill="#e8205a", stroke=INK, stroke_width=2)
        s.ellipse(bx - 12, by - 8, 6, 9, fill="#ffffff", opacity=0.6, transform=f"rotate(-30,{fmt(bx - 12)},{fmt(by - 8)})")
    elif kind == "present":
        x0, y0, w, h = hx - 26, hy - 56, 56, 46
        s.path(rrect_path(x0, y0 + 10, w, h, 5), fill=s.linear([(0, "#b98cff"), (1, "#7238d6")]), stroke=INK, stroke_width=3)
        s.path(rrect_path(x0 - 4, y0, w + 8, 14, 4), fill=s.linear([(0, "#d9c2ff"), (1, "#9d63ff")]), stroke=INK,
               stroke_width=3)
        s.rect(x0 + w / 2 - 5, y0, 10, h + 10, fill="#ffd23f", stroke=INK, stroke_width=2)
        for side in (-1, 1):
            bx = x0 + w / 2
            s.path(f"M{fmt(bx)},{fmt(y0)} Q{fmt(bx + side * 22)},{fmt(y0 - 22)} {fmt(bx + side * 16)},{fmt(y0 - 2)} Z",
                   fill="#ffd23f", stroke=INK, stroke_width=2.5, stroke_linejoin="round")
        s.circle(x0 + w / 2, y0 - 1, 5, fill="#ffe27a", stroke=INK, stroke_width=2)
        for dx, dy in ((10, 26), (42, 42), (14, 48)):
            s.circle(x0 + dx, y0 + dy, 3, fill="#ffffff", opacity=0.7)
    elif kind == "icecream":
        s.path(f"M{fmt(hx - 16)},{fmt(hy - 44)} L{fmt(hx)},{fmt(hy + 4)} L{fmt(hx + 16)},{fmt(hy - 44)} Z",
               fill=s.linear([(0, "#ffd9a0"), (1, "#e0a050")]), stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.path(f"M{fmt(hx - 10)},{fmt(hy - 38)} L{fmt(hx + 6)},{fmt(hy - 14)} M{fmt(hx + 10)},{fmt(hy - 38)} L{fmt(hx - 6)},{fmt(hy - 14)}",
               stroke="#b87a30", stroke_width=2)
        for sx, sy, col in ((hx, hy - 52, "#ffb8d8"), (hx, hy - 74, "#b6f5d8")):
            s.path(f"M{fmt(sx - 19)},{fmt(sy + 6)} Q{fmt(sx - 22)},{fmt(sy - 18)} {fmt(sx)},{fmt(sy - 18)} "
                   f"Q{fmt(sx + 22)},{fmt(sy - 18)} {fmt(sx + 19)},{fmt(sy + 6)} Q{fmt(sx)},{fmt(sy + 12)} {fmt(sx - 19)},{fmt(sy + 6)} Z",
                   fill=col, stroke=INK, stroke_width=3)
        s.circle(hx, hy - 96, 6, fill="#e8203c", stroke=INK, stroke_width=2.5)
        for dx, dy, col in ((-8, -56, "#ff5fa2"), (6, -50, "#45b4ff"), (-4, -78, "#ffd23f"), (8, -80, "#ff5fa2")):
            s.rect(hx + dx, hy + dy, 5, 2.5, rx=1, fill=col)
    elif kind == "wand":
        sx, sy = hx + 30, hy - 90
        s.line(hx - 2, hy + 4, sx, sy + 10, stroke=INK, stroke_width=7, stroke_linecap="round")
        s.line(hx - 2, hy + 4, sx, sy + 10, stroke="#ffb8d8", stroke_width=3.5, stroke_linecap="round")
        gold_star(s, sx, sy, 22, width=3)
        for dx, dy, r in ((-26, -14, 6), (22, -22, 5), (24, 16, 4)):
            sparkle(s, sx + dx, sy + dy, r, glow=False, fill="#fff6a8")


def earring_shape(s, style, x, y, k, col):
    """One earring hanging from the point (x, y), k times its size on the girl."""
    if style == "hoop":
        s.circle(x, y + 9 * k, 9 * k, fill="none", stroke=INK, stroke_width=5 * k)
        s.circle(x, y + 9 * k, 9 * k, fill="none", stroke=col, stroke_width=2.8 * k)
        return
    s.circle(x, y, 2.2 * k, fill="#ffd23f", stroke=INK, stroke_width=1.2 * k)
    if style == "pearl":
        s.line(x, y, x, y + 6 * k, stroke="#c98a0c", stroke_width=1.5 * k)
        s.circle(x, y + 11 * k, 5.5 * k, fill=s.radial([(0, "#ffffff"), (1, "#e8dccf")], cx="35%", cy="35%"), stroke=INK,
                 stroke_width=1.6 * k)
    elif style == "heart":
        s.line(x, y, x, y + 5 * k, stroke="#c98a0c", stroke_width=1.5 * k)
        s.path(heart_path(x, y + 11 * k, 6 * k), fill=col, stroke=INK, stroke_width=1.6 * k)
        s.circle(x - 2 * k, y + 9 * k, 1.3 * k, fill="#ffffff", opacity=0.85)
    elif style == "star":
        s.line(x, y, x, y + 7 * k, stroke="#c98a0c", stroke_width=1.5 * k)
        s.polygon(star_pts(x, y + 13 * k, 7 * k, 3.2 * k), fill=col, stroke=INK, stroke_width=1.6 * k, stroke_linejoin="round")
    elif style == "drop":
        s.line(x, y, x, y + 4 * k, stroke="#9aa4c0", stroke_width=1.5 * k)
        cy = y + 12 * k
        s.path(f"M{fmt(x)},{fmt(cy - 8 * k)} L{fmt(x + 5 * k)},{fmt(cy)} L{fmt(x)},{fmt(cy + 8 * k)} L{fmt(x - 5 * k)},{fmt(cy)} Z",
               fill=s.linear([(0, "#ffffff"), (1, col)]), stroke=INK, stroke_width=1.6 * k, stroke_linejoin="round")
    elif style == "cherry":
        s.path(f"M{fmt(x)},{fmt(y)} Q{fmt(x - 4 * k)},{fmt(y + 6 * k)} {fmt(x - 4 * k)},{fmt(y + 12 * k)} "
               f"M{fmt(x)},{fmt(y)} Q{fmt(x + 5 * k)},{fmt(y + 6 * k)} {fmt(x + 5 * k)},{fmt(y + 13 * k)}", fill="none",
               stroke="#2fa34a", stroke_width=1.6 * k)
        for cx, cy in ((x - 4 * k, y + 15 * k), (x + 5 * k, y + 16 * k)):
            s.circle(cx, cy, 4.2 * k, fill=col, stroke=INK, stroke_width=1.5 * k)
            s.circle(cx - 1.3 * k, cy - 1.3 * k, 1.1 * k, fill="#ffffff", opacity=0.85)


def earring_layer(s, e):
    for key in ("earlobe_left", "earlobe_right"):
        x, y = ANCHORS[key]
        earring_shape(s, e["style"], x, y, 1.0, e["colour"])


def lash_layer(s, lash):
    col = lash.get("colour", "#241019")
    thick = lash.get("thick", False)
    for side, (cx, cy) in eye_centres():
        top = cy - EYE_RY
        d = (f"M{fmt(cx - side * (EYE_RX + 2))},{fmt(cy - 2)} Q{fmt(cx - side * 14)},{fmt(top - 3)} {fmt(cx + side * 2)},{fmt(top - 1)} "
             f"Q{fmt(cx + side * 18)},{fmt(top + 2)} {fmt(cx + side * (EYE_RX + 4))},{fmt(cy - 8)}")
        s.path(d, fill="none", stroke=col, stroke_width=8 if thick else 5.5, stroke_linecap="round")
        # Lashes from the middle of the lid to the outer corner, longer towards the corner.
        n = lash["count"]
        for i in range(n):
            t = 0.15 + 0.85 * (i / max(1, n - 1))
            ang = -math.pi / 2 + side * (math.pi / 2) * 0.92 * t
            nx, ny = math.cos(ang), math.sin(ang)
            bx, by = cx + (EYE_RX + 1) * nx, cy + (EYE_RY + 1) * ny
            ln = lash["length"] * (0.7 + 0.5 * t)
            tx, ty = bx + nx * ln + side * ln * 0.3, by + ny * ln - ln * 0.15
            qx = bx + nx * ln * 0.6 - side * ln * lash["curl"] * 0.35
            qy = by + ny * ln * 0.6 - ln * lash["curl"] * 0.25
            s.path(f"M{fmt(bx)},{fmt(by)} Q{fmt(qx)},{fmt(qy)} {fmt(tx)},{fmt(ty)}", fill="none", stroke=col,
                   stroke_width=3.2 if thick else 2.6, stroke_linecap="round")
            if lash.get("glitter") and i % 2 == 0:
                sparkle(s, tx, ty, 3.5, glow=False, fill="#fff6a8")
        if lash.get("wing"):
            ox, oy = cx + side * (EYE_RX + 3), cy - 8
            s.path(f"M{fmt(ox - side * 8)},{fmt(oy + 3)} L{fmt(ox + side * 12)},{fmt(oy - 8)} L{fmt(ox)},{fmt(oy + 2)} Z",
                   fill=col, stroke=col, stroke_width=2.5, stroke_linejoin="round")
        else:
            ox, oy = cx + side * (EYE_RX + 3), cy - 8
            s.path(f"M{fmt(ox)},{fmt(oy)} l{fmt(side * 6)},{fmt(-5)}", stroke=col, stroke_width=3.5, stroke_linecap="round")
        s.path(f"M{fmt(cx - side * 12)},{fmt(cy + EYE_RY - 1)} Q{fmt(cx)},{fmt(cy + EYE_RY + 2)} {fmt(cx + side * 12)},{fmt(cy + EYE_RY - 2)}",
               fill="none", stroke="#7a4a55", stroke_width=2, stroke_linecap="round", opacity=0.7)
        if lash.get("lower"):
            for k in range(4):
                t = 0.35 + 0.18 * k
                ang = math.pi / 2 - side * (math.pi / 2) * t
                bx, by = cx + (EYE_RX - 1) * math.cos(ang), cy + (EYE_RY - 1) * math.sin(ang)
                s.line(bx, by, bx + side * 2 + math.cos(ang) * 4, by + 5, stroke=col, stroke_width=2, stroke_linecap="round")


LAYERS = {"lens": lens_layer, "blush": blush_layer, "shadow": shadow_layer, "lips": lips_layer, "hair": hair_layer,
          "necklace": necklace_layer, "gift": gift_layer, "earring": earring_layer, "lashes": lash_layer}

# ---- icons -----------------------------------------------------------------------------------------


def tile(s):
    """The item button face: a cream rounded tile with a pink rim."""
    s.path(rrect_path(5, 9, 100, 99, 22), fill="#d13a7d", stroke=INK, stroke_width=3.5)
    s.path(rrect_path(5, 4, 100, 98, 22), fill=s.linear([(0, "#fffaf3"), (1, "#ffe0ee")]), stroke=INK, stroke_width=3.5)
    s.path(rrect_path(12, 10, 86, 22, 11), fill="#ffffff", opacity=0.6)


def zoomed(s, cx, cy, k, at=(ICON / 2, ICON / 2)):
    """A group that shows the girl canvas around (cx, cy) k times larger, centred at `at`."""
    return s.group(transform=f"translate({fmt(at[0] - cx * k)},{fmt(at[1] - cy * k)}) scale({fmt(k)})")


NEUTRAL_EYE = dict(iris="#8a5a3c", iris_dark="#4f2a14", iris_light="#d9a878")
ICON_SKIN = ("#ffe2d1", "#f6c1a8", "#c47f67")


def skin_patch(s):
    """Soft skin behind an eye icon, inside the tile."""
    skin = ICON_SKIN[0]
    s.circle(55, 54, 44, fill=s.radial([(0, skin), (0.75, skin, 0.9), (1, skin, 0)]))


def one_eye(s, lens=None, lash=None, shadow=None):
    cx, cy = ANCHORS["eye_left"]
    girls.eye_whites(s)
    girls.irises(s, lens or NEUTRAL_EYE)
    if lens:
        sparkle(s, cx + 7, cy - 5, 4.5, glow=False, opacity=0.9)
    if shadow:
        shadow_layer(s, shadow)
    if lash:
        lash_layer(s, lash)
    else:
        girls.lash_lines(s)


# The eye icons show the left eye; the right one lies beyond the icon's edge.
def icon_lens(s, lens):
    skin_patch(s)
    with zoomed(s, 144, 158, 1.4, at=(55, 56)):
        one_eye(s, lens=lens)


def shadow_pan(s, cx, cy, rx, ry, sh):
    """One pressed eye shadow in its pan: matte, shimmering or two-tone, as the item is."""
    col = sh["colour"]
    s.path(rrect_path(cx - rx - 3, cy - ry - 3, 2 * rx + 6, 2 * ry + 6, min(rx, ry) * 0.5 + 3), fill="#c9ced9", stroke=INK,
           stroke_width=2.5)
    if sh.get("style") == "duo":
        fill = s.linear([(0, sh["second"]), (0.5, sh["second"]), (0.5, col), (1, col)], x2="100%", y2="100%")
    else:
        fill = s.radial([(0, lighten(col, 0.35)), (0.7, col), (1, darken(col, 0.15))], cx="35%", cy="30%", r="80%")
    s.path(rrect_path(cx - rx, cy - ry, 2 * rx, 2 * ry, min(rx, ry) * 0.5), fill=fill, stroke=INK, stroke_width=2)
    s.path(f"M{fmt(cx - rx * 0.6)},{fmt(cy - ry * 0.55)} Q{fmt(cx)},{fmt(cy - ry * 0.8)} {fmt(cx + rx * 0.5)},{fmt(cy - ry * 0.6)}",
           fill="none", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.6)
    if sh.get("style") == "shimmer":
        for dx, dy, r in ((-0.4, 0.1, 5), (0.35, -0.2, 4), (0.2, 0.45, 3.5)):
            sparkle(s, cx + dx * rx, cy + dy * ry, r, glow=False)


def shadow_applicator(s, tip, end, col):
    """A sponge-tipped applicator from its tip (in the colour it picked up) to the end of its handle."""
    (tx, ty), (ex, ey) = tip, end
    s.line(tx, ty, ex, ey, stroke=INK, stroke_width=8, stroke_linecap="round")
    s.line(tx, ty, ex, ey, stroke="#d9c2ff", stroke_width=4, stroke_linecap="round")
    ang = math.degrees(math.atan2(ey - ty, ex - tx))
    s.ellipse(tx, ty, 10, 6, fill=col, stroke=INK, stroke_width=2.5, transform=f"rotate({fmt(ang)},{fmt(tx)},{fmt(ty)})")


def shadow_case(s, x, y, w, h):
    """An eye-shadow palette's case, open, seen from above."""
    s.path(rrect_path(x, y + 5, w, h, 12), fill="#b07ad6", stroke=INK, stroke_width=3)
    s.path(rrect_path(x, y, w, h, 12), fill=s.linear([(0, "#fdf4ff"), (1, "#e6d2ff")]), stroke=INK, stroke_width=3)


def icon_shadow(s, sh):
    """The shadow as a palette: its own colour in the big pan, two lighter and deeper ones beside it,
    and an applicator that has just picked it up."""
    shadow_case(s, 14, 30, 82, 58)
    shadow_pan(s, 40, 59, 17, 19, sh)
    col = sh["colour"]
    for k, tint in enumerate((lighten(col, 0.55), darken(col, 0.35))):
        shadow_pan(s, 76, 46 + k * 26, 10, 8, dict(colour=tint, style="matte"))
    shadow_applicator(s, (70, 26), (96, 8), col)


def mascara_wand(s, brush, end, k=1.0):
    """A mascara wand: the bristled brush at one end, the pink cap it screws into at the other."""
    (bx, by), (ex, ey) = brush, end
    ang = math.degrees(math.atan2(ey - by, ex - bx))
    length = math.hypot(ex - bx, ey - by)
    with s.group(transform=f"translate({fmt(bx)},{fmt(by)}) rotate({fmt(ang)}) scale({fmt(k)})"):
        ln = length / k
        s.path(rrect_path(ln * 0.45, -6, ln * 0.55, 12, 5), fill=s.linear([(0, "#ffb8d8"), (1, "#d13a7d")]), stroke=INK,
               stroke_width=2.5)
        s.rect(ln * 0.42, -7, 6, 14, rx=2, fill="#ffd23f", stroke=INK, stroke_width=2)
        s.line(ln * 0.18, 0, ln * 0.42, 0, stroke="#9aa4c0", stroke_width=3)
        s.path(rrect_path(-2, -4.5, ln * 0.22, 9, 4.5), fill="#241019", stroke=INK, stroke_width=1.5)
        for i in range(6):
            x = ln * 0.02 + i * ln * 0.034
            s.line(x, -8, x + 1.5, 8, stroke="#241019", stroke_width=2, stroke_linecap="round")


def icon_lashes(s, lash):
    """The lashes on an eye close up, with the mascara wand that paints them."""
    skin_patch(s)
    with zoomed(s, 146, 150, 1.3, at=(57, 50)):
        one_eye(s, lash=lash)
    mascara_wand(s, (20, 95), (90, 91), 0.7)


def icon_blush(s, b):
    col = b["colour"]
    cx, cy, r = 55, 58, 38
    s.ellipse(cx, cy + 5, r, r * 0.92, fill="#d13a7d", stroke=INK, stroke_width=3)
    s.circle(cx, cy, r, fill=s.linear([(0, "#fff4fb"), (1, "#ffc6df")]), stroke=INK, stroke_width=3)
    s.circle(cx, cy, r * 0.74, fill=s.radial([(0, lighten(col, 0.35)), (0.7, col), (1, darken(col, 0.15))]), stroke=INK,
             stroke_width=2.5)
    if b["style"] == "hearts":
        for dx, dy, k in ((-8, -4, 6), (9, 2, 5), (-2, 11, 4.5)):
            s.path(heart_path(cx + dx, cy + dy, k), fill=darken(col, 0.12))
    elif b["style"] == "glitter":
        for dx, dy, rr in ((-10, -6, 5), (8, -9, 4), (10, 8, 4.5), (-6, 10, 3.5)):
            sparkle(s, cx + dx, cy + dy, rr, glow=False)
    s.ellipse(cx - 9, cy - 12, 10, 5, fill="#ffffff", opacity=0.55, transform=f"rotate(-25,{cx - 9},{cy - 12})")


def icon_lips(s, lp):
    with zoomed(s, 180, 214, 2.3, at=(55, 58)):
        lips_layer(s, lp)


def tile_front(s):
    """The tile's bottom edge again, over icons that run off the bottom (long hair): down to the canvas edge, so
    nothing shows below the tile."""
    s.path("M7.4,96 H102.6 A22,22 0 0 1 83,108 H27 A22,22 0 0 1 7.4,96 Z", fill="#d13a7d", stroke=INK, stroke_width=3.5,
           stroke_linejoin="round")


def icon_hair(s, h):
    with zoomed(s, 180, 150, 0.28, at=(55, 52)):
        skin, shade, ink = ICON_SKIN
        s.path(girls.face_path(), fill=skin, stroke=ink, stroke_width=5)
        for ex in (148, 212):
            s.ellipse(ex, 164, 10, 13, fill="#3a2030")
        s.path("M166,212 Q180,222 194,212", fill="none", stroke="#e0527a", stroke_width=6, stroke_linecap="round")
        hair_layer(s, h)
    tile_front(s)


def icon_necklace(s, n):
    with zoomed(s, 180, 268 if n["style"] == "choker" else 292, 1.6, at=(55, 56)):
        necklace_layer(s, n)


GIFT_VIEW = {"teddy": (268, 450, 1.2), "bouquet": (262, 440, 0.85), "balloon": (276, 412, 0.6), "present": (266, 452, 1.2),
             "icecream": (262, 438, 0.85), "wand": (280, 432, 0.75)}


def icon_gift(s, gft):
    cx, cy, k = GIFT_VIEW[gft["name"]]
    with zoomed(s, cx, cy, k, at=(55, 58)):
        gift_layer(s, gft)


def icon_earring(s, e):
    for x in (32, 78):
        earring_shape(s, e["style"], x, 24, 2.6, e["colour"])


ICONS = {"lens": icon_lens, "blush": icon_blush, "shadow": icon_shadow, "lips": icon_lips, "hair": icon_hair,
         "necklace": icon_necklace, "gift": icon_gift, "earring": icon_earring, "lashes": icon_lashes}

# ---- tools -----------------------------------------------------------------------------------------

# Every tool picture is drawn with its working tip at the middle of its canvas, so a tool placed at a
# point of the girl works at that point.
TOOL = 200


def blush_brush():
    s = Svg(TOOL, TOOL)
    c = TOOL / 2
    with s.group(transform=f"rotate(-40,{c},{c})"):
        s.path(rrect_path(c - 7, c + 40, 14, 70, 7), fill=s.linear([(0, "#ff8fc0"), (1, "#d13a7d")], x2="100%", y2="0%"),
               stroke=INK, stroke_width=3)
        s.path(rrect_path(c - 10, c + 22, 20, 22, 4), fill=s.linear([(0, "#ffe27a"), (0.5, "#fff6c8"), (1, "#e9a520")],
                                                                  x2="100%", y2="0%"), stroke=INK, stroke_width=3)
        s.path(f"M{c - 10},{c + 24} Q{c - 24},{c - 4} {c},{c - 4} Q{c + 24},{c - 4} {c + 10},{c + 24} Z",
               fill=s.linear([(0, "#ffc6df"), (0.4, "#fff4e8"), (1, "#e8d2c0")]), stroke=INK, stroke_width=3,
               stroke_linejoin="round")
        s.path(f"M{c - 6},{c + 18} Q{c - 8},{c + 4} {c - 2},{c - 2} M{c + 5},{c + 18} Q{c + 7},{c + 6} {c + 3},{c - 2}",
               fill="none", stroke="#d8b8a8", stroke_width=2, stroke_linecap="round")
    return s


def shadow_tool():
    s = Svg(TOOL, TOOL)
    c = TOOL / 2
    with s.group(transform=f"rotate(-35,{c},{c})"):
        s.path(rrect_path(c - 5, c + 14, 10, 86, 5), fill=s.linear([(0, "#d9c2ff"), (1, "#9d63ff")], x2="100%", y2="0%"),
               stroke=INK, stroke_width=3)
        s.ellipse(c, c + 4, 11, 17, fill=s.linear([(0, "#3b3656"), (1, "#1f1b32")]), stroke=INK, stroke_width=3)
        s.ellipse(c - 3, c - 2, 3, 7, fill="#ffffff", opacity=0.35)
    return s


def mascara():
    s = Svg(TOOL, TOOL)
    c = TOOL / 2
    with s.group(transform=f"rotate(-50,{c},{c})"):
        s.path(rrect_path(c - 8, c + 34, 16, 66, 6), fill=s.linear([(0, "#ff8fc0"), (1, "#b8296a")], x2="100%", y2="0%"),
               stroke=INK, stroke_width=3)
        s.rect(c - 9, c + 30, 18, 8, rx=2, fill="#ffd23f", stroke=INK, stroke_width=2)
        s.line(c, c + 30, c, c + 12, stroke="#9aa4c0", stroke_width=3.5)
        s.path(rrect_path(c - 5, c - 16, 10, 30, 5), fill="#241019", stroke=INK, stroke_width=2)
        for k in range(7):
            y = c - 13 + k * 4
            s.line(c - 8, y, c + 8, y + 1.5, stroke="#241019", stroke_width=2, stroke_linecap="round")
    return s


def lipstick_tool(lp):
    """The lipstick of one colour, its tip at the middle of the canvas and the case to the lower right."""
    s = Svg(TOOL, TOOL)
    h, tilt = 86, -38
    c = TOOL / 2
    bx = c + h * math.sin(math.radians(-tilt)) * 0.98
    by = c + h * math.cos(math.radians(-tilt)) * 0.98
    lipstick(s, bx, by, h, col=lp["colour"], tilt=tilt)
    return s


# ---- the screen's own pictures -----------------------------------------------------------------------


def category_button(kind, col):
    s = Svg(ICON, ICON)
    glossy_circle(s, ICON / 2, ICON / 2, ICON / 2 - 3, col, lip=6)
    with s.group(transform=f"translate({fmt(ICON * 0.14)},{fmt(ICON * 0.1)}) scale(0.72)"):
        CATEGORY_ICON[kind](s)
    return s


def both_eyes(s, **kw):
    with zoomed(s, 180, 154, 0.85, at=(55, 58)):
        girls.eye_whites(s)
        girls.irises(s, kw.get("lens", NEUTRAL_EYE))
        if kw.get("shadow"):
            shadow_layer(s, kw["shadow"])
        if kw.get("lash"):
            lash_layer(s, kw["lash"])
        else:
            girls.lash_lines(s)


def hair_badge(s):
    with zoomed(s, 180, 150, 0.33, at=(55, 56)):
        skin = ICON_SKIN[0]
        s.path(girls.face_path(), fill=skin, stroke=ICON_SKIN[2], stroke_width=5)
        for ex in (148, 212):
            s.ellipse(ex, 164, 10, 13, fill="#3a2030")
        s.path("M166,212 Q180,222 194,212", fill="none", stroke="#e0527a", stroke_width=6, stroke_linecap="round")
        hair_layer(s, HAIRS[0])


def shadow_palette_badge(s):
    """The shadow category: an open palette of six shadows and an applicator."""
    shadow_case(s, 8, 34, 94, 60)
    for i, sh in enumerate(SHADOWS[:6]):
        row, col = divmod(i, 3)
        shadow_pan(s, 26 + col * 29, 52 + row * 26, 10, 8, sh)
    shadow_applicator(s, (66, 30), (92, 6), SHADOWS[1]["colour"])


def lashed_eye_badge(s):
    """The lashes category: one wide eye with long, bold curled lashes, and a mascara wand."""
    cx, cy = 54, 50
    s.path(f"M{cx - 38},{cy + 2} Q{cx},{cy - 34} {cx + 38},{cy} Q{cx},{cy + 30} {cx - 38},{cy + 2} Z", fill="#ffffff",
           stroke="#3a2030", stroke_width=3)
    iris = LENSES[2]
    s.circle(cx, cy + 1, 17, fill=s.radial([(0, iris["iris_light"]), (0.55, iris["iris"]), (1, iris["iris_dark"])], cy="70%",
                                         r="65%"), stroke="#2a1420", stroke_width=2.5)
    s.circle(cx, cy + 2, 8, fill="#1b0f1a")
    s.circle(cx - 6, cy - 5, 5, fill="#ffffff")
    s.path(f"M{cx - 40},{cy + 2} Q{cx},{cy - 36} {cx + 40},{cy - 2}", fill="none", stroke="#241019", stroke_width=7,
           stroke_linecap="round")
    # Lashes along the lid, each standing out from it and curling towards the outer corner, the
    # longest there.
    p0, c, p2 = (cx - 40, cy + 2), (cx, cy - 36), (cx + 40, cy - 2)
    for i in range(6):
        t = 0.22 + 0.74 * i / 5
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (c[0] - p0[0]) + 2 * t * (p2[0] - c[0])
        dy = 2 * (1 - t) * (c[1] - p0[1]) + 2 * t * (p2[1] - c[1])
        n = math.hypot(dx, dy)
        nx, ny = dy / n, -dx / n  # the outward normal (up, out of the eye)
        ln = 14 + 10 * t
        tx, ty = x + nx * ln + ln * 0.45, y + ny * ln
        s.path(f"M{fmt(x)},{fmt(y)} Q{fmt(x + nx * ln * 0.7)},{fmt(y + ny * ln * 0.7)} {fmt(tx)},{fmt(ty)}", fill="none",
               stroke="#241019", stroke_width=5, stroke_linecap="round")
    mascara_wand(s, (20, 92), (94, 80), 0.85)


CATEGORY_ICON = {
    "lens": lambda s: both_eyes(s, lens=LENSES[0]),
    "blush": lambda s: icon_blush(s, BLUSH[1]),
    "shadow": lambda s: shadow_palette_badge(s),
    "lips": lambda s: lipstick(s, 55, 100, 88, col=LIPSTICKS[1]["colour"], tilt=12),
    "hair": hair_badge,
    "necklace": lambda s: icon_necklace(s, NECKLACES[1]),
    "gift": lambda s: icon_gift(s, GIFTS[3]),
    "earring": lambda s: icon_earring(s, EARRINGS[2]),
    "lashes": lambda s: lashed_eye_badge(s),
}
CATEGORY_COLOUR = {"lens": "blue", "blush": "pink", "shadow": "purple", "lips": "red", "hair": "yellow",
                   "necklace": "teal", "gift": "orange", "earring": "pink", "lashes": "green"}


def background():
    rnd = seeded("makeup")
    s = Svg(1280, 720)
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#ffe6f3"), (1, "#ffc6e2")]))
    # Striped wallpaper with little hearts.
    for x in range(0, 1280, 64):
        s.rect(x, 0, 32, 720, fill="#ffffff", opacity=0.35)
    for x in range(16, 1280, 64):
        for y in range(40, 560, 90):
            s.path(heart_path(x + 16, y + (x // 64 % 2) * 45, 6), fill="#ff9cc8", opacity=0.45)
    bokeh(s, rnd, (0, 0, 1280, 560), 14, ("#ffffff", "#fff0a8"), 20, 60, 0.4)
    # A big vanity mirror with bulbs behind the girl.
    cx, cy = 395, 330
    s.path(rrect_path(cx - 270, cy - 300, 540, 640, 240), fill=s.linear([(0, "#fff4fb"), (1, "#ffb8d8")]), stroke=INK,
           stroke_width=6)
    s.path(rrect_path(cx - 236, cy - 266, 472, 600, 210), fill=s.linear([(0, "#eafbff"), (0.6, "#c8ecff"), (1, "#a8d8ff")]),
           stroke=INK, stroke_width=4)
    s.path(f"M{cx - 200},{cy + 40} L{cx - 60},{cy - 230} L{cx - 10},{cy - 230} L{cx - 160},{cy + 60} Z", fill="#ffffff",
           opacity=0.45)
    s.path(f"M{cx + 90},{cy - 200} L{cx + 150},{cy - 200} L{cx + 20},{cy + 60} L{cx - 20},{cy + 60} Z", fill="#ffffff",
           opacity=0.3)
    for k in range(14):
        a = math.pi + k * math.pi / 13
        bx, by = cx + 252 * math.cos(a), (cy - 60) + 282 * math.sin(a)
        s.circle(bx, by, 13, fill=s.radial([(0, "#ffffff"), (0.5, "#fff6c8"), (1, "#ffd23f")]), stroke=INK, stroke_width=2.5)
    for side in (-1, 1):
        for k in range(4):
            s.circle(cx + side * 252, cy - 20 + k * 80, 13, fill=s.radial([(0, "#ffffff"), (0.5, "#fff6c8"), (1, "#ffd23f")]),
                     stroke=INK, stroke_width=2.5)
    # The dressing table along the bottom.
    s.rect(0, 640, 1280, 80, fill=s.linear([(0, "#ffffff"), (0.2, "#ffd6ea"), (1, "#ff9cc8")]))
    s.line(0, 640, 1280, 640, stroke=INK, stroke_width=5)
    s.path("M0,656 H1280", stroke="#ffffff", stroke_width=4, opacity=0.7)
    # Cosmetics at the left end of the table, clear of the girl and the item grids.
    props.perfume(s, 60, 640, 40, "#c07cff")
    lipstick(s, 102, 640, 44, col="#ff3f8a")
    # Lace trim along the table's front edge.
    for x in range(0, 1280, 40):
        s.path(f"M{x},656 Q{x + 20},676 {x + 40},656", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.8)
    scatter_sparkles(s, rnd, (20, 20, 1260, 600), 18, 6, 14, opacity=0.8)
    return s


# An item panel: its top edge 129 pixels above the first row of tiles (the title between), its bottom edge
# 90 below the last row; its top edge stays where it is whatever the number of rows.
PANEL_ABOVE, PANEL_BELOW, PANEL_TOP = 129, 90, 3.04


def grid_panel(rows):
    return item_panel(rows, CELL * 100, PANEL_ABOVE, PANEL_BELOW, r=40, rim="purple")


def panel_rows(items):
    return -(-len(items) // GRID_COLUMNS)


def ribbon_header():
    s = Svg(360, 90)
    from parts import ribbon
    ribbon(s, 180, 40, 250, 62, "pink")
    return s


def leave_dialog():
    s = Svg(660, 440)
    panel(s, 10, 20, 640, 410, rim="pink", header="purple")
    # A little mirror with a tear: do you really want to go?
    mirror(s, 330, 175, 56, 64)
    s.path("M306,170 Q312,178 318,170 M342,170 Q348,178 354,170", fill="none", stroke=INK, stroke_width=3.5,
           stroke_linecap="round")
    s.path("M316,200 Q330,192 344,200", fill="none", stroke=INK, stroke_width=3.5, stroke_linecap="round")
    s.path("M352,180 Q358,192 352,198 Q346,192 352,180 Z", fill="#8fd6ff", stroke=INK, stroke_width=2)
    return s


def build():
    out = [("makeup_bg", background()), ("header", ribbon_header()),
           ("leave_dialog", leave_dialog()), ("blush_brush", blush_brush()), ("shadow_tool", shadow_tool()),
           ("mascara", mascara())]
    for key, prefix, items in CATEGORIES:
        for i, item in enumerate(items, start=1):
            layer = Svg(W, H)
            LAYERS[prefix](layer, item)
            out.append((f"{prefix}_{i}", layer))
            ic = Svg(ICON, ICON)
            tile(ic)
            ICONS[prefix](ic, item)
            out.append((f"icon_{prefix}_{i}", ic))
    for rows in sorted({panel_rows(items) for _key, _prefix, items in CATEGORIES}):
        out.append((f"grid_panel_{rows}", grid_panel(rows)))
    for i, lp in enumerate(LIPSTICKS, start=1):
        out.append((f"lipstick_{i}", lipstick_tool(lp)))
    for _key, prefix, _items in CATEGORIES:
        out.append((f"cat_{prefix}", category_button(prefix, CATEGORY_COLOUR[prefix])))
    return out


# ---- the item tables -------------------------------------------------------------------------------

GRID_COLUMNS = 3
CELL = 1.22  # grid cell in world units (a unit is 100 design pixels)
GRID_TOP = 1.75  # the first row's centre above the grid's middle


def cell(index):
    row, col = divmod(index, GRID_COLUMNS)
    return round((col - (GRID_COLUMNS - 1) / 2) * CELL, 3), round(GRID_TOP - row * CELL, 3)


def tables():
    """One table per category: a row per item, in the order of its buttons "1" to "N"."""
    out = {}
    for key, prefix, items in CATEGORIES:
        rows = []
        for i, item in enumerate(items):
            x, y = cell(i)
            row = {"name": str(i + 1), "item": item["name"], "icon": f"makeup/icon_{prefix}_{i + 1}",
                   "layer": f"makeup/{prefix}_{i + 1}", "x": x, "y": y}
            if key == "lips":
                row["tool"] = f"makeup/lipstick_{i + 1}"
            rows.append(row)
        out[key] = rows
        out[f"{key}_panel"] = [panel_row("makeup", panel_rows(items), PANEL_ABOVE, PANEL_BELOW, PANEL_TOP)]
    return out


def panel_row(group, rows, above, below, top):
    """The one row of a category's panel table: its picture for that many rows of tiles and where it lies in
    the grid, so that its top edge is at `top` (world units above the grid's middle); w and h its size."""
    h = panel_height(rows, CELL * 100, above, below)
    return {"name": "Panel", "sprite": f"{group}/grid_panel_{rows}", "x": 0.0,
            "y": round(top + 0.06 - (h + 20) / 200, 3), "w": 4.08, "h": round(h / 100, 2)}


PURPOSE = {
    "makeup_bg": "Make-up background: wallpaper, a big bulb-lit vanity mirror behind the girl (centre x 395) and a "
                 "dressing table along the bottom (top edge y 640).",
    "header": "Pink ribbon for the screen's title; the text is drawn on it.",
    "leave_dialog": "Leave dialog: ribbon header, a sad mirror at (330,175); question text and Yes / No buttons below.",
    "blush_brush": "Blush brush; its tip is at the middle of the canvas (the tools' working point), handle to the lower left.",
    "shadow_tool": "Eye-shadow sponge; tip at the middle of the canvas.",
    "mascara": "Mascara wand; brush at the middle of the canvas.",
}

KIND = {"lens": "Eye lens", "blush": "Cheek shade", "shadow": "Eye shade", "lips": "Lipstick", "hair": "Hair",
        "necklace": "Necklace", "gift": "Gift", "earring": "Earrings", "lashes": "Lashes"}


def purpose(name):
    if name in PURPOSE:
        return PURPOSE[name]
    parts = name.split("_")
    if name.startswith("grid_panel_"):
        return f"Panel behind an item grid of {parts[2]} rows of 3 tiles, its title above them."
    if parts[0] == "cat":
        return f"Round category button: {KIND[parts[1]].lower()}."
    if parts[0] == "lipstick":
        return f"Lipstick tool of lipstick {parts[1]}, tip at the middle of the canvas."
    if parts[0] == "icon":
        prefix, n = parts[1], int(parts[2])
        item = dict(CATEGORIES_BY_PREFIX[prefix])[n - 1]
        return f"Grid tile of {KIND[prefix].lower()} {n} ({item['name']})."
    prefix, n = parts[0], int(parts[1])
    item = dict(CATEGORIES_BY_PREFIX[prefix])[n - 1]
    return f"{KIND[prefix]} {n} ({item['name']}) on the girl canvas."


CATEGORIES_BY_PREFIX = {prefix: list(enumerate(items)) for _key, prefix, items in CATEGORIES}

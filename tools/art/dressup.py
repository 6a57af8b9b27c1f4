"""The dress-up catalogue and screen: dresses, shoes and bags (each a layer on the girls' shared 360 x 660
canvas and a grid icon drawn from the same entry), the girl's own parts the screen moves (the body without
arms, the two arms, the glamour hand of the magazine cover), the boutique background and the grid panel.

The items come from assets/art/dressup.json, and the item tables for the scene
(assets/scenes/tables/dressup.json) are written from them, so the grid buttons and the sprite lists can
never disagree. Hair and gifts come from the make-up catalogue (assets/art/makeup.json, via looks.py),
index for index, because the dress-up applies the make-up choices to the same lists.
"""

import json
import math
import os

import girls
import looks
from girls import ANCHORS, W, H
from svg import Svg, fmt, smooth_path, heart_path, rrect_path, star_pts, pts_path, lighten, darken, mix
from parts import INK, glossy_circle, sparkle, seeded, scatter_sparkles, bokeh, heart, gold_star, panel, icon, item_panel
import props

ICON = 110

# ---- the catalogue ---------------------------------------------------------------------------------

def read_catalogue():
    """The dress-up's own items from assets/art/dressup.json: (table key, picture prefix, items),
    each item the dict its drawing reads."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(root, "assets", "art", "dressup.json"), encoding="utf-8") as f:
        doc = json.load(f)
    return [(c["key"], c["prefix"], c["items"]) for c in doc["categories"]]


CATEGORIES = read_catalogue()
_BY_KEY = {key: items for key, _prefix, items in CATEGORIES}
DRESSES = _BY_KEY["dress"]
SHOES = _BY_KEY["shoe"]
BAGS = _BY_KEY["bag"]

# The girl's base list, by the dress-up's index table.
BASE = ("figure", "lashes", "iris", "lips", "eyes_closed", "outfit", "arm_left", "hand_glam", "arm_right")

# Where the arms turn: their pictures are centred on these points so that a turn swings them.
SHOULDERS = {-1: (128, 290), 1: (232, 290)}
ARM_W, ARM_H = 200, 480
GLAM = 130  # the glamour hand's square canvas, centred on the right hand

# ---- the girl's own parts ---------------------------------------------------------------------------


def figure(g):
    """Her body without arms (they are parts of their own), with eye whites and brows."""
    s = Svg(W, H)
    girls.body_parts(s, g, arms=False)
    girls.eye_whites(s)
    b = girls.brows(g)
    s.body += b.body
    s.defs += b.defs
    return s


def arm_picture(g, side):
    s = Svg(ARM_W, ARM_H)
    sx, sy = SHOULDERS[side]
    with s.group(transform=f"translate({fmt(ARM_W / 2 - sx)},{fmt(ARM_H / 2 - sy)})"):
        girls.arm(s, g, side)
    return s


def glam_hand(g):
    """Her right hand on the magazine cover: a ring, a bangle and a wink of light, over the plain hand."""
    s = Svg(GLAM, GLAM)
    hx, hy = ANCHORS["hand_right"]
    with s.group(transform=f"translate({fmt(GLAM / 2 - hx)},{fmt(GLAM / 2 - hy)})"):
        ink = g["skin_ink"]
        s.path(smooth_path([(hx - 13, hy - 20), (hx + 13, hy - 20), (hx + 15, hy + 2), (hx + 8, hy + 16), (hx - 8, hy + 16),
                            (hx - 15, hy + 2)], tension=0.8), fill=g["skin"], stroke=ink, stroke_width=3.5)
        for k in range(4):
            fx = hx - 9 + k * 6
            s.path(f"M{fmt(fx)},{fmt(hy + 8)} q1,10 0,14", fill="none", stroke=ink, stroke_width=2.2, stroke_linecap="round")
            s.ellipse(fx, hy + 21, 2.4, 3, fill="#ff4f9e", stroke=INK, stroke_width=1)
        s.path(f"M{fmt(hx - 16)},{fmt(hy - 24)} Q{fmt(hx)},{fmt(hy - 16)} {fmt(hx + 16)},{fmt(hy - 24)}", fill="none",
               stroke=INK, stroke_width=8, stroke_linecap="round")
        s.path(f"M{fmt(hx - 16)},{fmt(hy - 24)} Q{fmt(hx)},{fmt(hy - 16)} {fmt(hx + 16)},{fmt(hy - 24)}", fill="none",
               stroke="#ffd23f", stroke_width=4.5, stroke_linecap="round")
        s.circle(hx + 3, hy + 12, 4, fill="#8fe4ff", stroke=INK, stroke_width=1.5)
        sparkle(s, hx + 24, hy - 34, 13, glow=True)
        sparkle(s, hx - 26, hy - 8, 8, glow=False, fill="#fff6a8")
    return s


# ---- dresses ---------------------------------------------------------------------------------------

def bodice(s, col, top=300, waist=404, neck="sweetheart"):
    """The top of a dress over the torso, straps included."""
    body = s.linear([(0, lighten(col, 0.35)), (0.55, col), (1, darken(col, 0.15))])
    line = dict(stroke=INK, stroke_width=3.5, stroke_linejoin="round")
    for x0, x1 in ((146, 150), (214, 210)):
        s.path(f"M{x0},270 L{x1},{top + 8}", stroke=INK, stroke_width=8, stroke_linecap="round", fill="none")
        s.path(f"M{x0},270 L{x1},{top + 8}", stroke=lighten(col, 0.2), stroke_width=4.5, stroke_linecap="round", fill="none")
    if neck == "sweetheart":
        edge = [(132, top + 12), (154, top - 2), (180, top + 12), (206, top - 2), (228, top + 12)]
    else:
        edge = [(132, top + 6), (180, top + 14), (228, top + 6)]
    d = smooth_path(edge + [(234, top + 60), (226, waist), (134, waist), (126, top + 60)], tension=0.35)
    s.path(d, fill=body, **line)
    s.path(f"M140,{top + 30} Q146,{top + 70} 142,{waist - 10}", fill="none", stroke="#ffffff", stroke_width=5,
           stroke_linecap="round", opacity=0.45)


def skirt(s, col, waist, hem, flare, scallops=7, layers=1, trim=None):
    body = s.linear([(0, lighten(col, 0.3)), (0.5, col), (1, darken(col, 0.18))])
    for layer in range(layers, 0, -1):
        f = flare * (1 + 0.12 * (layer - 1))
        y1 = hem + 14 * (layer - 1)
        xl, xr = 180 - f, 180 + f
        d = f"M134,{waist} L226,{waist} Q{fmt(180 + f * 0.72)},{fmt((waist + y1) / 2)} {fmt(xr)},{fmt(y1)}"
        for i in range(scallops):
            x0 = xr - (xr - xl) * i / scallops
            x1 = xr - (xr - xl) * (i + 1) / scallops
            d += f" Q{fmt((x0 + x1) / 2)},{fmt(y1 + 14)} {fmt(x1)},{fmt(y1)}"
        d += f" Q{fmt(180 - f * 0.72)},{fmt((waist + y1) / 2)} 134,{waist} Z"
        shade = body if layer == 1 else s.linear([(0, lighten(col, 0.5)), (1, lighten(col, 0.1))])
        s.path(d, fill=shade, stroke=INK, stroke_width=3.5, stroke_linejoin="round")
    for k in (-0.5, 0, 0.5):
        s.path(f"M{fmt(180 + k * 30)},{waist + 10} Q{fmt(180 + k * flare * 0.9)},{fmt((waist + hem) / 2)} {fmt(180 + k * flare * 1.5)},{fmt(hem - 4)}",
               fill="none", stroke=darken(col, 0.15), stroke_width=2.5, stroke_linecap="round", opacity=0.8)
    if trim:
        s.path(f"M{fmt(180 - flare)},{fmt(hem)} H{fmt(180 + flare)}", stroke=trim, stroke_width=5, opacity=0.8,
               stroke_linecap="round")


def belt(s, y, col, bow=True):
    s.path(rrect_path(132, y - 8, 96, 16, 6), fill=col, stroke=INK, stroke_width=3)
    if bow:
        for side in (-1, 1):
            s.path(f"M180,{y} L{180 + side * 20},{y - 12} L{180 + side * 20},{y + 12} Z", fill=col, stroke=INK, stroke_width=3,
                   stroke_linejoin="round")
        s.circle(180, y, 6, fill=lighten(col, 0.4), stroke=INK, stroke_width=2.5)


def decorate(s, d, waist, hem, flare):
    rnd = seeded(d["name"])
    if d["deco"] == "stars":
        for _ in range(12):
            t = rnd.uniform(0.15, 0.95)
            y = waist + (hem - waist) * t
            x = 180 + rnd.uniform(-1, 1) * (flare * 0.2 + (flare - 40) * t * 0.8)
            s.path(pts_path(star_pts(x, y, 7, 3)), fill="#fff6a8", stroke=INK, stroke_width=1.5)
    elif d["deco"] == "dots":
        for _ in range(16):
            t = rnd.uniform(0.1, 0.92)
            y = waist + (hem - waist) * t
            x = 180 + rnd.uniform(-1, 1) * (30 + (flare - 30) * t * 0.9)
            s.circle(x, y, 4.5, fill="#ffffff", opacity=0.95)
    elif d["deco"] == "glitter":
        scatter_sparkles(s, rnd, (150, waist + 6, 210, hem - 6), 8, 4, 8, ("#ffffff", "#fff6a8"))
    elif d["deco"] == "hearts":
        for _ in range(9):
            t = rnd.uniform(0.15, 0.9)
            y = waist + (hem - waist) * t
            x = 180 + rnd.uniform(-1, 1) * (30 + (flare - 30) * t * 0.8)
            s.path(heart_path(x, y, 6), fill="#ffffff", stroke=INK, stroke_width=1.2)
    elif d["deco"] == "flowers":
        for _ in range(7):
            t = rnd.uniform(0.2, 0.85)
            y = waist + (hem - waist) * t
            x = 180 + rnd.uniform(-1, 1) * (30 + (flare - 30) * t * 0.8)
            props.flower(s, x, y, 5, "#ffffff", "#ff8fc0")


def dress_layer(s, d):
    col, trim, style = d["colour"], d["trim"], d["style"]
    if style == "gown":
        waist, hem, flare = 396, 608, 118
        skirt(s, lighten(col, 0.25), waist, hem, flare, scallops=9, layers=2, trim=trim)
        decorate(s, d, waist, hem, flare)
        bodice(s, col, waist=waist + 6)
        belt(s, waist, trim)
        s.path(heart_path(180, 320, 7), fill="#ffffff", stroke=INK, stroke_width=2)
    elif style == "sundress":
        waist, hem, flare = 392, 522, 92
        skirt(s, col, waist, hem, flare, scallops=6)
        decorate(s, d, waist, hem, flare)
        bodice(s, col, neck="straight", waist=waist + 6)
        s.path(rrect_path(134, waist - 7, 92, 14, 6), fill=trim, stroke=INK, stroke_width=3)
        for x in (164, 196):
            s.circle(x, 330, 4, fill=trim, stroke=INK, stroke_width=1.5)
    elif style == "party":
        waist, hem, flare = 400, 500, 78
        skirt(s, col, waist, hem, flare, scallops=5, layers=2)
        decorate(s, d, waist, hem, flare)
        bodice(s, col, waist=waist + 6)
        scatter_sparkles(s, seeded("party-top"), (146, 314, 214, 392), 6, 4, 7, ("#ffffff", "#fff6a8"))
        belt(s, waist, trim, bow=False)
        gold_star(s, 180, waist, 11, width=2.5)
    elif style == "ruffles":
        waist, hem = 398, 540
        for k, (y, f) in enumerate(((hem, 98), (hem - 40, 86), (hem - 80, 74))):
            skirt(s, lighten(col, 0.12 * k), waist, y, f, scallops=8)
            s.path(f"M{fmt(180 - f)},{y} H{fmt(180 + f)}", stroke=d["trim"], stroke_width=4, opacity=0.7, stroke_linecap="round")
        bodice(s, col, waist=waist + 6)
        for x in range(150, 216, 13):
            s.circle(x, 306, 5.5, fill=d["trim"], stroke=INK, stroke_width=1.5)
        belt(s, waist, darken(col, 0.2), bow=True)
    elif style == "aline":
        waist, hem, flare = 398, 548, 96
        skirt(s, col, waist, hem, flare, scallops=1)
        decorate(s, d, waist, hem, flare)
        bodice(s, col, neck="straight", waist=waist + 6)
        s.path(f"M134,{hem - 22} Q180,{hem - 12} 226,{hem - 22}", fill="none", stroke=trim, stroke_width=4)
        belt(s, waist, "#ffffff")
        s.path(heart_path(180, 346, 14), fill="#ffffff", stroke=INK, stroke_width=2.5)
    else:  # tutu
        waist, hem, flare = 404, 478, 112
        skirt(s, lighten(col, 0.35), waist, hem + 10, flare + 8, scallops=12, layers=3)
        skirt(s, col, waist, hem, flare, scallops=12)
        decorate(s, d, waist, hem, flare)
        bodice(s, col, waist=waist + 6)
        for x, y in ((160, 330), (198, 350), (176, 376)):
            props.flower(s, x, y, 6, d["trim"])
        belt(s, waist, d["trim"])


def dress_icon(s, d):
    with s.group(transform="translate(55,57) scale(0.27) translate(-180,-445)"):
        dress_layer(s, d)


# ---- shoes -----------------------------------------------------------------------------------------

def shoe_one(s, sh, side, fx):
    """One shoe on her right foot (as seen on screen), from the front and a little to the side: the
    toe turned out, the sole at y 647-651, the heel peeping out behind on the inner side."""
    col = sh["colour"]
    dark, deep, light = darken(col, 0.2), darken(col, 0.38), lighten(col, 0.4)
    fill = s.linear([(0, light), (0.55, col), (1, dark)])
    line = dict(stroke=INK, stroke_width=3, stroke_linejoin="round")
    style = sh["style"]

    def heel(top, w):
        s.path(f"M{fmt(fx - 14)},{top} L{fmt(fx - 14 + w)},{top} L{fmt(fx - 11 + w * 0.5)},655 L{fmt(fx - 13)},655 Z",
               fill=deep, **line)

    def toe_box(top, dip):
        """The front of the shoe over the toes: its top edge (the throat) dips to show the foot."""
        d = (f"M{fmt(fx - 14)},{top} Q{fmt(fx + 1)},{top + dip} {fmt(fx + 15)},{top - 1} "
             f"Q{fmt(fx + 21)},{top + 6} {fmt(fx + 21)},638 Q{fmt(fx + 21)},651 {fmt(fx + 9)},652 "
             f"L{fmt(fx - 6)},652 Q{fmt(fx - 16)},651 {fmt(fx - 16)},640 Q{fmt(fx - 16)},{top + 4} {fmt(fx - 14)},{top} Z")
        s.path(d, fill=fill, **line)
        s.path(f"M{fmt(fx - 14)},648 Q{fmt(fx + 3)},654 {fmt(fx + 19)},647", fill="none", stroke=deep, stroke_width=3,
               stroke_linecap="round")
        s.path(f"M{fmt(fx + 6)},{top + dip + 4} Q{fmt(fx + 15)},{top + dip + 4} {fmt(fx + 16)},{top + dip + 10}", fill="none",
               stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.75)

    if style == "boot":
        # The shaft follows her leg down to the ankle; a fur cuff on top, a rounded toe and a sole.
        d = (f"M{fmt(fx - 17)},580 L{fmt(fx + 14)},580 L{fmt(fx + 10)},616 Q{fmt(fx + 22)},626 {fmt(fx + 22)},640 "
             f"Q{fmt(fx + 22)},652 {fmt(fx + 9)},653 L{fmt(fx - 7)},653 Q{fmt(fx - 17)},652 {fmt(fx - 16)},640 "
             f"L{fmt(fx - 13)},616 Z")
        s.path(d, fill=s.linear([(0, light), (0.5, col), (1, dark)], x2="100%", y2="0%"), **line)
        s.path(f"M{fmt(fx - 15)},647 Q{fmt(fx + 3)},655 {fmt(fx + 20)},647", fill="none", stroke=deep, stroke_width=4,
               stroke_linecap="round")
        s.path(f"M{fmt(fx - 8)},588 L{fmt(fx - 6)},640", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.5)
        s.path(f"M{fmt(fx + 6)},630 Q{fmt(fx + 15)},630 {fmt(fx + 17)},638", fill="none", stroke="#ffffff", stroke_width=2.5,
               stroke_linecap="round", opacity=0.7)
        cuff = f"M{fmt(fx - 20)},584 " + " ".join(
            f"Q{fmt(fx - 20 + i * 7 + 3.5)},{590 if i % 2 else 589} {fmt(fx - 20 + (i + 1) * 7)},585" for i in range(5))
        cuff += f" L{fmt(fx + 17)},574 " + " ".join(
            f"Q{fmt(fx + 17 - i * 7 - 3.5)},{568} {fmt(fx + 17 - (i + 1) * 7)},572" for i in range(5)) + " Z"
        s.path(cuff, fill="#fff8f0", **line)
        s.circle(fx + 12, 592, 3.5, fill="#fff8f0", stroke=INK, stroke_width=2)
        return
    if style == "sneaker":
        # White trainer: a tongue over the instep, crossed laces, a pink toe cap and a thick sole.
        d = (f"M{fmt(fx - 13)},616 Q{fmt(fx)},604 {fmt(fx + 13)},616 Q{fmt(fx + 22)},626 {fmt(fx + 22)},640 "
             f"Q{fmt(fx + 21)},648 {fmt(fx + 9)},648 L{fmt(fx - 6)},648 Q{fmt(fx - 16)},648 {fmt(fx - 16)},638 "
             f"Q{fmt(fx - 16)},624 {fmt(fx - 13)},616 Z")
        s.path(d, fill=s.linear([(0, "#ffffff"), (1, "#ece4f4")]), **line)
        s.path(f"M{fmt(fx - 12)},638 Q{fmt(fx + 3)},630 {fmt(fx + 21)},637 Q{fmt(fx + 21)},647 {fmt(fx + 9)},647 "
               f"L{fmt(fx - 6)},647 Q{fmt(fx - 14)},646 {fmt(fx - 12)},638 Z", fill="#ff8fc0", stroke=INK, stroke_width=2.5)
        s.path(rrect_path(fx - 17, 645, 40, 9, 4.5), fill="#ffffff", stroke=INK, stroke_width=2.5)
        s.path(f"M{fmt(fx - 14)},649.5 H{fmt(fx + 20)}", stroke="#ff5fa2", stroke_width=2.5, stroke_linecap="round")
        for k in range(3):
            y = 614 + k * 6
            s.line(fx - 4, y, fx + 8, y + 5, stroke="#ff5fa2", stroke_width=2.5, stroke_linecap="round")
            s.line(fx + 8, y, fx - 4, y + 5, stroke="#ff5fa2", stroke_width=2.5, stroke_linecap="round")
        return
    if style == "sandal":
        # Her toes show: a slim sole under them, a band over the toes with a gem, an ankle strap
        # joined to it by a T-strap, and a thin heel behind.
        heel(628, 5)
        s.path(f"M{fmt(fx - 15)},645 Q{fmt(fx + 3)},652 {fmt(fx + 21)},644 L{fmt(fx + 20)},650 "
               f"Q{fmt(fx + 3)},657 {fmt(fx - 14)},651 Z", fill=dark, **line)
        strap = dict(fill="none", stroke_linecap="round")
        for d in (f"M{fmt(fx - 13)},636 Q{fmt(fx + 3)},642 {fmt(fx + 18)},634",
                  f"M{fmt(fx - 11)},616 Q{fmt(fx)},620 {fmt(fx + 11)},616",
                  f"M{fmt(fx + 1)},619 L{fmt(fx + 3)},637"):
            s.path(d, stroke=INK, stroke_width=7, **strap)
            s.path(d, stroke=col, stroke_width=3.5, **strap)
        s.path(f"M{fmt(fx + 3)},633 l5,5 l-5,6 l-5,-6 Z", fill="#8fe4ff", stroke=INK, stroke_width=1.8,
               stroke_linejoin="round")
        s.circle(fx + 10, 616.5, 2.5, fill="#ffd23f", stroke=INK, stroke_width=1.5)
        return
    if style == "heel":
        # A pump: a slim heel, a low throat showing the top of her foot, a pointed toe.
        heel(630, 6)
        toe_box(628, 6)
    elif style == "strap":
        # Mary Jane: a block heel, a round toe box and a strap across the instep with its buckle.
        s.path(rrect_path(fx - 16, 634, 8, 20, 2), fill=deep, **line)
        toe_box(626, 5)
        d = f"M{fmt(fx - 13)},619 Q{fmt(fx)},623 {fmt(fx + 13)},618"
        s.path(d, fill="none", stroke=INK, stroke_width=8, stroke_linecap="round")
        s.path(d, fill="none", stroke=col, stroke_width=4.5, stroke_linecap="round")
        s.path(rrect_path(fx + 7, 615, 7, 7, 1.5), fill="#ffd23f", stroke=INK, stroke_width=1.5)
    else:
        # Ballet flat: a low shoe hugging the toes, a thin sole and a bow on the throat.
        toe_box(631, 4)
    if sh["deco"] == "bow":
        for k in (-1, 1):
            s.path(f"M{fmt(fx + 2)},634 l{fmt(k * 7)},-5 l0,10 Z", fill="#ffffff", stroke=INK, stroke_width=1.8,
                   stroke_linejoin="round")
        s.circle(fx + 2, 634, 2.5, fill="#ff5fa2", stroke=INK, stroke_width=1.5)
    if sh["deco"] == "glitter":
        scatter_sparkles(s, seeded(f"shoe{side}"), (fx - 10, 634, fx + 14, 648), 4, 2.5, 4.5, ("#ffffff",))


def shoe_layer(s, sh):
    # Drawn for the right foot; the left one is its mirror image, toes pointing out.
    shoe_one(s, sh, 1, ANCHORS["foot_right"][0])
    fx = ANCHORS["foot_left"][0]
    with s.group(transform=f"translate({fmt(2 * fx)},0) scale(-1,1)"):
        shoe_one(s, sh, 1, fx)


def shoe_icon(s, sh):
    """The shoe from the side on its tile, with a margin all round."""
    props.side_shoe_in(s, sh["style"], sh["colour"], sh["deco"], ICON / 2, ICON / 2 + 1, 74)


# ---- bags ------------------------------------------------------------------------------------------

BAG_HAND = ANCHORS["hand_left"]


def bag_layer(s, b):
    """The bag hanging from her left hand (as seen on screen); its handle runs behind her fingers."""
    hx, hy = BAG_HAND
    col, style = b["colour"], b["style"]
    fill = s.linear([(0, lighten(col, 0.35)), (1, darken(col, 0.12))])
    line = dict(stroke=INK, stroke_width=3, stroke_linejoin="round")
    top = hy + 14
    handle = f"M{fmt(hx - 18)},{fmt(top + 26)} Q{fmt(hx - 18)},{fmt(hy - 12)} {fmt(hx)},{fmt(hy - 12)} Q{fmt(hx + 18)},{fmt(hy - 12)} {fmt(hx + 18)},{fmt(top + 26)}"
    s.path(handle, fill="none", stroke=INK, stroke_width=7, stroke_linecap="round")
    s.path(handle, fill="none", stroke=lighten(col, 0.3), stroke_width=3.5, stroke_linecap="round")
    if style == "heart":
        s.path(heart_path(hx, top + 48, 34), fill=fill, **line)
        s.path(heart_path(hx - 8, top + 38, 9), fill="#ffffff", opacity=0.5)
        s.circle(hx, top + 30, 5, fill="#ffd23f", stroke=INK, stroke_width=2)
    elif style == "handbag":
        props.handbag(s, hx, top + 78, 74, col)
    elif style == "clutch":
        s.path(rrect_path(hx - 34, top + 22, 68, 44, 10), fill=fill, **line)
        s.path(f"M{fmt(hx - 34)},{fmt(top + 34)} Q{fmt(hx)},{fmt(top + 58)} {fmt(hx + 34)},{fmt(top + 34)}", fill="none",
               stroke=INK, stroke_width=3)
        gold_star(s, hx, top + 46, 11, width=2)
    elif style == "basket":
        s.path(f"M{fmt(hx - 34)},{fmt(top + 24)} H{fmt(hx + 34)} L{fmt(hx + 26)},{fmt(top + 76)} H{fmt(hx - 26)} Z", fill=fill, **line)
        for k in range(1, 4):
            y = top + 24 + k * 13
            s.path(f"M{fmt(hx - 33 + k * 2)},{fmt(y)} H{fmt(hx + 33 - k * 2)}", stroke=darken(col, 0.3), stroke_width=2)
        for k in range(-2, 3):
            s.line(hx + k * 12, top + 26, hx + k * 10, top + 74, stroke=darken(col, 0.25), stroke_width=1.5)
        for fx, c in ((hx - 18, "#ff8fc0"), (hx, "#fff6a8"), (hx + 18, "#b48cff")):
            props.flower(s, fx, top + 20, 6, c)
    elif style == "round":
        s.circle(hx, top + 52, 30, fill=fill, **line)
        s.circle(hx, top + 52, 20, fill="none", stroke=lighten(col, 0.4), stroke_width=3, stroke_dasharray="5 4")
        for side in (-1, 1):
            s.path(f"M{fmt(hx)},{fmt(top + 28)} L{fmt(hx + side * 16)},{fmt(top + 18)} L{fmt(hx + side * 16)},{fmt(top + 38)} Z",
                   fill="#ff8fc0", stroke=INK, stroke_width=2.5, stroke_linejoin="round")
        s.circle(hx, top + 28, 5, fill="#ffd6ec", stroke=INK, stroke_width=2)
    else:  # berry
        d = smooth_path([(hx - 30, top + 28), (hx + 30, top + 28), (hx + 28, top + 56), (hx, top + 84), (hx - 28, top + 56)],
                        tension=0.7)
        s.path(d, fill=s.radial([(0, "#ff9a9a"), (1, col)], cx="40%", cy="35%"), **line)
        for dx, dy in ((-14, 40), (6, 38), (16, 54), (-6, 58), (2, 72), (-18, 56)):
            s.ellipse(hx + dx, top + dy, 2, 3, fill="#fff6a8")
        for k in range(5):
            a = math.radians(200 + k * 35)
            s.ellipse(hx + 18 * math.cos(a), top + 28 + 6 * math.sin(a), 10, 5, fill="#4fd16a", stroke=INK, stroke_width=2,
                      transform=f"rotate({fmt(k * 35 - 70)},{fmt(hx + 18 * math.cos(a))},{fmt(top + 28 + 6 * math.sin(a))})")


def bag_icon(s, b):
    hx, hy = BAG_HAND
    with s.group(transform=f"translate(55,56) scale(0.82) translate({fmt(-hx)},{fmt(-hy - 44)})"):
        bag_layer(s, b)


# ---- the screen --------------------------------------------------------------------------------------

def tile(s, col="#ffffff"):
    """The rounded tile behind an item in its grid."""
    s.path(rrect_path(5, 9, ICON - 10, ICON - 10, 22), fill=INK, opacity=0.22)
    s.path(rrect_path(5, 5, ICON - 10, ICON - 10, 22), fill=s.linear([(0, "#ffffff"), (1, "#ffe3f1")]), stroke=INK,
           stroke_width=3.5)
    s.path(rrect_path(12, 11, ICON - 24, 18, 9), fill="#ffffff", opacity=0.6)


CATEGORY_COLOUR = {"hair": "purple", "dress": "pink", "shoes": "blue", "bag": "orange", "gift": "green"}


def category_button(kind):
    s = Svg(ICON, ICON)
    glossy_circle(s, ICON / 2, ICON / 2, ICON / 2 - 3, CATEGORY_COLOUR[kind], lip=6)
    cx, cy = ICON / 2, ICON / 2 - 4
    if kind == "hair":
        s.path(f"M{cx - 26},{cy + 24} Q{cx - 34},{cy - 30} {cx},{cy - 28} Q{cx + 34},{cy - 30} {cx + 26},{cy + 24} "
               f"Q{cx + 14},{cy + 6} {cx + 14},{cy - 8} Q{cx},{cy - 14} {cx - 14},{cy - 8} Q{cx - 14},{cy + 6} {cx - 26},{cy + 24} Z",
               fill="#ffd45e", stroke=INK, stroke_width=3.5, stroke_linejoin="round")
        s.ellipse(cx, cy + 2, 13, 15, fill="#ffe1cc", stroke=INK, stroke_width=3)
        s.path(heart_path(cx + 16, cy - 20, 7), fill="#ff5fa2", stroke=INK, stroke_width=2)
    elif kind == "dress":
        with s.group(transform=f"translate({cx},{cy + 2}) scale(0.2) translate(-180,-430)"):
            dress_layer(s, DRESSES[0])
    elif kind == "shoes":
        props.shoe(s, cx, cy + 22, 62, "#ff5fa2")
    elif kind == "bag":
        props.handbag(s, cx, cy + 26, 52, "#ffd23f")
    else:
        s.path(rrect_path(cx - 20, cy - 4, 40, 30, 5), fill="#ff8fc0", stroke=INK, stroke_width=3)
        s.path(rrect_path(cx - 24, cy - 14, 48, 12, 4), fill="#ffb8d8", stroke=INK, stroke_width=3)
        s.rect(cx - 4, cy - 14, 8, 40, fill="#ffd23f", stroke=INK, stroke_width=2)
        for side in (-1, 1):
            s.path(f"M{cx},{cy - 14} Q{cx + side * 18},{cy - 32} {cx + side * 12},{cy - 14} Z", fill="#ffd23f", stroke=INK,
                   stroke_width=2.5)
    return s


# The grids that show the make-up catalogue's lists (their items come from tables/makeup.json).
FROM_MAKEUP = ("hair", "gift")

# An item panel: its top edge 99 pixels above the first row of tiles, its bottom edge 80 below the last row;
# its top edge stays where it is whatever the number of rows.
PANEL_ABOVE, PANEL_BELOW, PANEL_TOP = 99, 80, 2.74


def grid_panel(rows):
    return item_panel(rows, CELL * 100, PANEL_ABOVE, PANEL_BELOW, r=40, rim="purple", fill_top="#fffaff",
                      fill_bottom="#f1e6ff")


def wall_dress(s, x, y, col, scale=0.5):
    props.hanger(s, x, y - 42 * scale * 2, 120 * scale)
    with s.group(transform=f"translate({fmt(x)},{fmt(y)}) scale({fmt(scale)}) translate(-180,-300)"):
        dress_layer(s, dict(name=f"wall{col}", style="aline", colour=col, trim="#ffffff", deco="dots"))


def background():
    """A boutique dressing room: striped wallpaper, a wardrobe rail on the left, a big mirror, a podium."""
    rnd = seeded("dressup_bg")
    s = Svg(1280, 720)
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#ffe3f2"), (1, "#f3d2ff")]))
    for x in range(0, 1280, 64):
        s.rect(x, 0, 32, 560, fill="#ffffff", opacity=0.28)
    bokeh(s, rnd, (0, 0, 1280, 520), 16, ("#ffffff", "#ffd6ea", "#e4d4ff"), 20, 70, 0.45)
    # Crown moulding and a scalloped pelmet.
    s.rect(0, 0, 1280, 36, fill=s.linear([(0, "#ff9fcb"), (1, "#ff6fb0")]))
    d = "M0,36"
    for i in range(20):
        x0, x1 = i * 64, (i + 1) * 64
        d += f" Q{x0 + 32},70 {x1},36"
    s.path(d + " V0 H0 Z", fill="#ff6fb0", stroke=INK, stroke_width=4)
    for i in range(20):
        s.circle(i * 64 + 32, 56, 6, fill="#ffd23f", stroke=INK, stroke_width=2.5)
    # Floor with a soft rug.
    s.rect(0, 560, 1280, 160, fill=s.linear([(0, "#e7b7ff"), (1, "#c993f0")]))
    s.path("M0,560 H1280", stroke=INK, stroke_width=5)
    for x in range(-40, 1300, 90):
        s.path(f"M{x},560 L{x - 60},720", stroke="#ffffff", stroke_width=3, opacity=0.25)
    # A big bulb-lit mirror framing the girl, who stands in front of it on her podium.
    mx, top, bottom, half = 420, 70, 640, 190
    s.path(rrect_path(mx - half, top, 2 * half, bottom - top, half), fill=s.linear([(0, "#ffd6ea"), (1, "#ff8fc0")]),
           stroke=INK, stroke_width=6)
    s.path(rrect_path(mx - half + 22, top + 22, 2 * half - 44, bottom - top - 22, half - 22),
           fill=s.linear([(0, "#eefcff"), (0.6, "#c9ecff"), (1, "#a6d8ff")]), stroke=INK, stroke_width=4)
    s.path(f"M{mx - 150},330 L{mx - 40},130 L{mx - 5},130 L{mx - 115},350 Z", fill="#ffffff", opacity=0.55)
    s.path(f"M{mx + 70},420 L{mx + 150},260 L{mx + 165},268 L{mx + 85},430 Z", fill="#ffffff", opacity=0.4)
    for k in range(9):
        a = math.pi + k * math.pi / 8
        s.circle(mx + (half - 11) * math.cos(a), top + half + (half - 11) * math.sin(a), 7, fill="#ffffff", stroke=INK,
                 stroke_width=2)
    for side in (-1, 1):
        for k in range(4):
            s.circle(mx + side * (half - 11), top + half + 40 + k * 90, 7, fill="#ffffff", stroke=INK, stroke_width=2)
    # A wall-hung wardrobe rail with clothes beside the mirror. It ends above the middle of the
    # wall: the Photo Shoot and Map buttons stand below it once the girl is dressed.
    rx0, rx1 = 640, 820
    s.path(rrect_path(rx0, 120, rx1 - rx0, 14, 7), fill="#d9dfe8", stroke=INK, stroke_width=4)
    for x in (rx0 + 14, rx1 - 14):
        s.path(rrect_path(x - 6, 120, 12, 236, 6), fill="#ffd23f", stroke=INK, stroke_width=4)
        s.path(rrect_path(x - 14, 340, 28, 16, 6), fill="#ffb8d8", stroke=INK, stroke_width=3)
    for i, col in enumerate(("#45b4ff", "#ffc93c", "#2fd3a4")):
        wall_dress(s, rx0 + 42 + i * 48, 250 + (i % 2) * 8, col, 0.36)
    # The podium the girl stands on.
    cx = 420
    s.ellipse(cx, 706, 190, 30, fill=INK, opacity=0.25)
    s.path(f"M{cx - 180},684 V702 A180,30 0 0 0 {cx + 180},702 V684 Z", fill="#b47cf0", stroke=INK, stroke_width=4)
    s.ellipse(cx, 684, 180, 28, fill=s.linear([(0, "#fff4fb"), (1, "#f7d0ff")]), stroke=INK, stroke_width=4)
    s.ellipse(cx, 684, 150, 21, fill="none", stroke="#ff8fc0", stroke_width=3, stroke_dasharray="12 8")
    # A spotlight glow over the podium.
    s.path(f"M{cx - 60},0 L{cx + 60},0 L{cx + 200},684 L{cx - 200},684 Z", fill=s.linear([(0, "#ffffff", 0.45), (1, "#ffffff", 0.0)]))
    scatter_sparkles(s, rnd, (40, 60, 1240, 540), 16, 6, 14, avoid=[(220, 60, 620, 650), (630, 110, 830, 370)])
    return s


def build():
    counts = [len(items) for _key, _prefix, items in CATEGORIES] + [len(looks._BY_KEY[k]) for k in FROM_MAKEUP]
    out = [("dressup_bg", background())]
    for rows in sorted({looks.panel_rows(range(n)) for n in counts}):
        out.append((f"grid_panel_{rows}", grid_panel(rows)))
    for kind in CATEGORY_COLOUR:
        out.append((f"cat_{kind}", category_button(kind)))
    layers = {"dress": dress_layer, "shoes": shoe_layer, "bag": bag_layer}
    icons = {"dress": dress_icon, "shoes": shoe_icon, "bag": bag_icon}
    for _key, prefix, items in CATEGORIES:
        for i, item in enumerate(items, start=1):
            layer = Svg(W, H)
            layers[prefix](layer, item)
            out.append((f"{prefix}_{i}", layer))
            ic = Svg(ICON, ICON)
            tile(ic)
            icons[prefix](ic, item)
            out.append((f"icon_{prefix}_{i}", ic))
    return out


def build_girl_parts():
    """The girls' parts the dress-up moves on its own, drawn into the girls' group."""
    out = []
    drawn = {n for n, _pic in girls.build()}
    for name in girls.NAMES:
        g = girls.GIRLS[name]
        out.append((f"{name}_figure", figure(g)))
        if f"{name}_outfit" not in drawn:  # the plain camisole and shorts, as the dress layer
            outfit = Svg(W, H)
            girls.base_outfit(outfit, g)
            out.append((f"{name}_outfit", outfit))
        out.append((f"{name}_arm_left", arm_picture(g, -1)))
        out.append((f"{name}_arm_right", arm_picture(g, 1)))
        out.append((f"{name}_hand_glam", glam_hand(g)))
    return out


# ---- the item tables -------------------------------------------------------------------------------

GRID_COLUMNS = 3
CELL = 1.22
GRID_TOP = 1.75


def cell(index):
    row, col = divmod(index, GRID_COLUMNS)
    return round((col - (GRID_COLUMNS - 1) / 2) * CELL, 3), round(GRID_TOP - row * CELL, 3)


def base_layer(girl, part):
    """The sprite of a base part: the girl's own pictures, and the lashes all three share."""
    if part == "lashes":
        return "girls/lashes"
    return f"girls/{girl}_{part}"


def tables():
    out = {}
    for key, prefix, items in CATEGORIES:
        rows = []
        for i, item in enumerate(items):
            x, y = cell(i)
            rows.append({"name": str(i + 1), "item": item["name"], "icon": f"dressup/icon_{prefix}_{i + 1}",
                         "layer": f"dressup/{prefix}_{i + 1}", "x": x, "y": y})
        out[key] = rows
        out[f"{key}_panel"] = [looks.panel_row("dressup", looks.panel_rows(items), PANEL_ABOVE, PANEL_BELOW, PANEL_TOP)]
    for key in FROM_MAKEUP:
        rows = looks.panel_rows(looks._BY_KEY[key])
        out[f"{key}_panel"] = [looks.panel_row("dressup", rows, PANEL_ABOVE, PANEL_BELOW, PANEL_TOP)]
    for girl in girls.NAMES:
        out[girl] = [{"part": part, "layer": base_layer(girl, part)} for part in BASE]
    return out


PURPOSE = {
    "dressup_bg": "Dress-up background: boutique dressing room, a big mirror framing the girl (x 230-610), a wardrobe "
                  "rail beside it (x 640-820), the girl's podium centred at x 420 (top at y 684).",
}

KIND = {"dress": "Dress", "shoes": "Shoes", "bag": "Bag"}


def purpose(name):
    if name in PURPOSE:
        return PURPOSE[name]
    if name.startswith("grid_panel_"):
        return f"Panel behind a dress-up item grid of {name.rsplit('_', 1)[1]} rows of 3 tiles."
    if name.startswith("cat_"):
        return f"Category button: {name[4:]} (round, {CATEGORY_COLOUR[name[4:]]})."
    for _key, prefix, items in CATEGORIES:
        if name.startswith(f"icon_{prefix}_"):
            i = int(name.rsplit("_", 1)[1])
            return f"{KIND[prefix]} {i} ({items[i - 1]['name']}): grid icon on its tile."
        if name.startswith(f"{prefix}_"):
            i = int(name.rsplit("_", 1)[1])
            return f"{KIND[prefix]} {i} ({items[i - 1]['name']}) on the girls' canvas."
    raise SystemExit(f"no description for dressup/{name}: add it to tools/art/dressup.py")


GIRL_PARTS = {
    "outfit": "camisole and shorts alone (her plain look, worn as a dress layer)",
    "figure": "body without arms, with eye whites and brows (the dress-up's base body)",
    "arm_left": f"arm on the left of the screen, {ARM_W}x{ARM_H} centred on the shoulder {SHOULDERS[-1]} of the girl canvas",
    "arm_right": f"arm on the right of the screen, {ARM_W}x{ARM_H} centred on the shoulder {SHOULDERS[1]} of the girl canvas",
    "hand_glam": f"right hand with ring, bangle and sparkle for the magazine cover, {GLAM}x{GLAM} centred on hand_right",
}

"""The store and the checkout: the shelf items (one catalogue draws every picture of an item and
writes the item tables the screens are built from), the store, the list, the till, the belt,
the card and the bag."""

import json
import os
import math

from svg import Svg, fmt, rrect_path, heart_path, smooth_path, ellipse_path, lighten, darken, mix
from parts import INK, sparkle, glossy_rrect, glossy_circle, lipstick, seeded, scatter_sparkles, bokeh, confetti, panel
import props

ITEM = 200  # every item is drawn on a square canvas of this many pixels, standing on y 186
BELT = 150  # the same item as it lies on the belt
MONITOR = 120  # ... and as the till's monitor shows it


# ---- shoes ------------------------------------------------------------------------------------------

def high_heel(s, col):
    """A party shoe with a high heel and a bow, toe to the right."""
    props.side_shoe(s, "heel", col, "bow")


def bow(s, cx, cy, r, col):
    for side in (-1, 1):
        s.path(f"M{fmt(cx)},{fmt(cy)} Q{fmt(cx + side * r * 1.2)},{fmt(cy - r * 1.0)} {fmt(cx + side * r * 1.3)},{fmt(cy - r * 0.1)} "
               f"Q{fmt(cx + side * r * 1.2)},{fmt(cy + r * 0.9)} {fmt(cx)},{fmt(cy)} Z", fill=col, stroke=INK,
               stroke_width=max(2.5, r * 0.16), stroke_linejoin="round")
    s.circle(cx, cy, r * 0.32, fill=darken(col, 0.1) if col != "#ffffff" else "#ffd6ea", stroke=INK,
             stroke_width=max(2.5, r * 0.14))


def sneaker(s, col):
    """A trainer with a thick white sole and white laces, toe to the right."""
    light, dark = lighten(col, 0.4), darken(col, 0.2)
    s.path("M18,150 Q18,176 36,180 L168,180 Q190,178 188,158 L186,146 Z", fill="#ffffff", stroke=INK, stroke_width=5,
           stroke_linejoin="round")
    for x in range(40, 180, 22):
        s.line(x, 168, x + 10, 168, stroke="#d9d2e6", stroke_width=5, stroke_linecap="round")
    d = ("M22,150 Q16,104 30,84 Q44,70 62,76 Q74,80 84,94 L118,112 Q160,120 176,132 Q190,142 186,150 Z")
    s.path(d, fill=s.linear([(0, light), (0.55, col), (1, dark)]), stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M140,118 Q172,124 184,146 L150,148 Q142,130 140,118 Z", fill="#ffffff", stroke=INK, stroke_width=4,
           stroke_linejoin="round")
    s.path("M28,96 Q36,82 52,80", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.7)
    for i in range(4):
        x = 80 + i * 15
        s.line(x, 96 + i * 5, x + 14, 110 + i * 4, stroke="#ffffff", stroke_width=6, stroke_linecap="round")
        s.line(x, 96 + i * 5, x + 14, 110 + i * 4, stroke=INK, stroke_width=1.5, stroke_linecap="round", opacity=0.4)
    s.path("M36,124 Q70,110 104,138", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round")
    s.path("M36,124 Q70,110 104,138", fill="none", stroke=INK, stroke_width=2, stroke_linecap="round", opacity=0.3)
    s.path(rrect_path(14, 96, 18, 30, 8), fill=dark, stroke=INK, stroke_width=4)


def rain_boot(s, col):
    """A tall rubber boot with a flower on it."""
    light, dark = lighten(col, 0.45), darken(col, 0.2)
    d = ("M52,26 H112 Q118,26 118,34 V118 Q150,124 168,138 Q184,152 180,170 L178,178 H46 Q44,120 46,60 Q46,26 52,26 Z")
    s.path(d, fill=s.linear([(0, light), (0.5, col), (1, dark)], x2="100%", y2="0%"), stroke=INK, stroke_width=5,
           stroke_linejoin="round")
    s.path(rrect_path(44, 18, 80, 24, 10), fill=darken(col, 0.1), stroke=INK, stroke_width=5)
    s.path("M42,170 H182 Q186,186 172,188 H48 Q38,186 42,170 Z", fill="#7a4a8a", stroke=INK, stroke_width=5,
           stroke_linejoin="round")
    for x in range(56, 176, 18):
        s.line(x, 180, x + 8, 180, stroke="#b68ac4", stroke_width=4, stroke_linecap="round")
    s.path("M60,52 V150", stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.55)
    props.flower(s, 88, 86, 11, "#ff8fc0", "#ffffff")
    props.flower(s, 100, 124, 7, "#ffffff", "#ff5fa2")


def ballet_flat(s, col):
    """A ballet flat from the side: a thin sole, a low opening and a bow at the throat. A little
    smaller than its canvas and to its left, as its shelf place is the last before the cabinet's side."""
    with s.group(transform="translate(96,186) scale(0.86) translate(-110,-186)"):
        props.side_shoe(s, "flat", col, "bow")


# ---- make-up ---------------------------------------------------------------------------------------

def draw_lipstick(s, col):
    lipstick(s, 100, 186, 172, col, tilt=0)


def draw_polish(s, col):
    props.nail_polish(s, 100, 186, 96, col)
    s.path(heart_path(100, 140, 12), fill="#ffffff", opacity=0.85)


def draw_perfume(s, col):
    props.perfume(s, 100, 186, 118, col)
    # A spray bulb with a tassel.
    s.path("M112,46 Q140,40 150,54", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
    s.circle(160, 62, 14, fill=s.radial([(0, "#ffd6ea"), (1, "#ff5fa2")]), stroke=INK, stroke_width=4)
    s.path("M160,76 L156,98 M160,76 L164,98", stroke="#ffd23f", stroke_width=4, stroke_linecap="round")


def blush_compact(s, col):
    """An open compact: the mirror lid stands up behind the powder, a puff rests in front."""
    s.ellipse(100, 64, 70, 56, fill=s.linear([(0, lighten(col, 0.3)), (1, darken(col, 0.15))]), stroke=INK,
              stroke_width=5)
    s.ellipse(100, 64, 56, 43, fill=s.linear([(0, "#e9fbff"), (1, "#9fd2ff")]), stroke=INK, stroke_width=4)
    s.path("M66,74 L92,36 L104,36 L76,80 Z", fill="#ffffff", opacity=0.7)
    s.path("M30,132 Q30,176 100,178 Q170,176 170,132 Z", fill=darken(col, 0.2), stroke=INK, stroke_width=5,
           stroke_linejoin="round")
    s.ellipse(100, 132, 70, 30, fill=s.linear([(0, lighten(col, 0.35)), (1, col)]), stroke=INK, stroke_width=5)
    s.ellipse(100, 132, 54, 21, fill=s.radial([(0, "#ffd0dc"), (0.7, "#ff8fb0"), (1, "#f06d98")]), stroke=INK,
              stroke_width=3.5)
    s.path(heart_path(100, 132, 9), fill="#ffb6cc", opacity=0.9)
    s.ellipse(82, 126, 14, 5, fill="#ffffff", opacity=0.55)


def palette(s, col):
    """An eye-shadow palette with six colours and a little brush."""
    s.path(rrect_path(18, 62, 164, 118, 20), fill=darken(col, 0.25), stroke=INK, stroke_width=5)
    s.path(rrect_path(18, 56, 164, 116, 20), fill=s.linear([(0, lighten(col, 0.35)), (1, col)]), stroke=INK,
           stroke_width=5)
    colours = ("#ff5fa2", "#9d63ff", "#45b4ff", "#4fd16a", "#ffc93c", "#ff9a3d")
    for i, c in enumerate(colours):
        x = 50 + (i % 3) * 50
        y = 90 + (i // 3) * 48
        s.ellipse(x, y, 20, 17, fill=darken(c, 0.2), stroke=INK, stroke_width=3.5)
        s.ellipse(x, y - 2, 17, 14, fill=s.radial([(0, lighten(c, 0.45)), (1, c)], cx="40%", cy="35%"))
        s.ellipse(x - 6, y - 7, 6, 3, fill="#ffffff", opacity=0.7)
    s.path(rrect_path(26, 62, 148, 10, 5), fill="#ffffff", opacity=0.35)
    props.brush(s, 150, 190, 64, 40, "#ffd23f")


# ---- dresses ---------------------------------------------------------------------------------------

def hanger_top(s):
    props.hanger(s, 100, 8, 84)


def party_dress(s, col):
    hanger_top(s)
    props.dress(s, 100, 36, 150, col)


def ball_gown(s, col):
    """A long princess gown with puffed sleeves and a wide skirt to the floor."""
    hanger_top(s)
    light, dark = lighten(col, 0.4), darken(col, 0.2)
    body = s.linear([(0, light), (0.5, col), (1, dark)])
    skirt = "M76,90 L124,90 Q150,130 178,182 Q100,196 22,182 Q50,130 76,90 Z"
    s.path(skirt, fill=body, stroke=INK, stroke_width=5, stroke_linejoin="round")
    for k in (-0.6, -0.2, 0.2, 0.6):
        s.path(f"M{fmt(100 + k * 22)},96 Q{fmt(100 + k * 50)},140 {fmt(100 + k * 88)},184", fill="none",
               stroke=darken(col, 0.15), stroke_width=3.5, stroke_linecap="round")
    s.path("M22,182 Q100,196 178,182", fill="none", stroke=INK, stroke_width=5)
    for i, (x, y) in enumerate(((60, 160), (140, 158), (96, 140), (118, 176), (74, 128), (130, 124))):
        sparkle(s, x, y, 6 + (i % 2) * 2, glow=False)
    bod = "M74,38 Q86,46 100,46 Q114,46 126,38 L128,92 H72 Z"
    s.path(bod, fill=body, stroke=INK, stroke_width=5, stroke_linejoin="round")
    for side in (-1, 1):
        x = 100 + side * 30
        s.ellipse(x, 44, 16, 13, fill=light, stroke=INK, stroke_width=4)
    s.path(rrect_path(70, 84, 60, 12, 6), fill="#ffd23f", stroke=INK, stroke_width=4)
    s.circle(100, 90, 6, fill="#ff5fa2", stroke=INK, stroke_width=3)
    s.path("M84,52 Q82,66 86,78", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.7)


def sun_dress(s, col):
    """A summer dress on thin straps, with flowers on its skirt."""
    hanger_top(s)
    light, dark = lighten(col, 0.4), darken(col, 0.15)
    body = s.linear([(0, light), (0.55, col), (1, dark)])
    for x in (82, 118):
        s.line(x, 36, x + (x - 100) * 0.1, 62, stroke=INK, stroke_width=7, stroke_linecap="round")
        s.line(x, 36, x + (x - 100) * 0.1, 62, stroke=col, stroke_width=3, stroke_linecap="round")
    d = ("M76,62 Q100,70 124,62 L128,96 Q160,140 166,176 Q134,186 100,186 Q66,186 34,176 Q40,140 72,96 Z")
    s.path(d, fill=body, stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M72,96 Q100,104 128,96", fill="none", stroke=INK, stroke_width=4)
    s.path("M36,170 Q100,184 164,170", fill="none", stroke="#ffffff", stroke_width=4, stroke_dasharray="8 7",
           stroke_linecap="round")
    for x, y, r, c in ((70, 130, 8, "#ff8fc0"), (118, 124, 7, "#ffffff"), (96, 154, 8, "#ff5fa2"), (140, 160, 6, "#ffffff"),
                       (56, 164, 6, "#ffffff"), (92, 118, 5, "#ff8fc0")):
        props.flower(s, x, y, r, c, "#ff9a3d")
    s.path("M84,70 Q82,80 84,90", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.7)


def tutu_dress(s, col):
    """A ballet dress: a fitted top and a short skirt of stiff layers."""
    hanger_top(s)
    light, dark = lighten(col, 0.45), darken(col, 0.2)
    # Three stiff layers, the widest at the back, each with a scalloped hem.
    for top, w, depth, c in ((88, 80, 72, lighten(col, 0.55)), (86, 68, 60, lighten(col, 0.3)), (84, 54, 46, col)):
        n = 7
        d = f"M{fmt(100 - w * 0.35)},{fmt(top)} Q{fmt(100 - w)},{fmt(top + depth * 0.45)} {fmt(100 - w)},{fmt(top + depth * 0.8)}"
        for i in range(n):
            x0 = 100 - w + 2 * w * i / n
            x1 = 100 - w + 2 * w * (i + 1) / n
            d += f" Q{fmt((x0 + x1) / 2)},{fmt(top + depth * 1.05)} {fmt(x1)},{fmt(top + depth * 0.8)}"
        d += f" Q{fmt(100 + w)},{fmt(top + depth * 0.45)} {fmt(100 + w * 0.35)},{fmt(top)} Z"
        s.path(d, fill=c, stroke=INK, stroke_width=4, stroke_linejoin="round")
        s.path(f"M{fmt(100 - w * 0.7)},{fmt(top + depth * 0.55)} Q100,{fmt(top + depth * 0.72)} {fmt(100 + w * 0.7)},{fmt(top + depth * 0.55)}",
               fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.6)
    bod = "M78,38 Q100,48 122,38 L126,84 Q100,92 74,84 Z"
    s.path(bod, fill=s.linear([(0, light), (1, dark)]), stroke=INK, stroke_width=5, stroke_linejoin="round")
    for x in (78, 122):
        s.line(x + (0.5 if x < 100 else -0.5), 38, x, 28, stroke=INK, stroke_width=6, stroke_linecap="round")
    s.path(rrect_path(72, 80, 56, 12, 6), fill="#ffffff", stroke=INK, stroke_width=4)
    props.flower(s, 112, 86, 7, "#ff8fc0", "#ffd23f")
    for x, y in ((86, 54), (108, 62), (96, 72), (116, 48)):
        s.circle(x, y, 2.6, fill="#ffffff", opacity=0.9)
    for x, y in ((44, 150), (156, 146), (76, 132), (128, 138)):
        sparkle(s, x, y, 6, glow=False)


# ---- bags ------------------------------------------------------------------------------------------

def draw_handbag(s, col):
    props.handbag(s, 100, 180, 168, col)
    s.ellipse(100, 186, 80, 6, fill=INK, opacity=0.15)


def backpack(s, col):
    """A school backpack with a front pocket and a carry loop."""
    light, dark = lighten(col, 0.4), darken(col, 0.2)
    s.path("M86,30 Q100,10 114,30", fill="none", stroke=INK, stroke_width=12, stroke_linecap="round")
    s.path("M86,30 Q100,10 114,30", fill="none", stroke=dark, stroke_width=5, stroke_linecap="round")
    for side in (-1, 1):
        s.path(f"M{fmt(100 + side * 56)},70 Q{fmt(100 + side * 80)},110 {fmt(100 + side * 62)},170", fill="none",
               stroke=INK, stroke_width=14, stroke_linecap="round")
        s.path(f"M{fmt(100 + side * 56)},70 Q{fmt(100 + side * 80)},110 {fmt(100 + side * 62)},170", fill="none",
               stroke=dark, stroke_width=7, stroke_linecap="round")
    s.path("M42,74 Q42,28 100,28 Q158,28 158,74 V164 Q158,184 138,184 H62 Q42,184 42,164 Z",
           fill=s.linear([(0, light), (0.5, col), (1, dark)]), stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M58,70 Q58,44 100,44 Q142,44 142,70", fill="none", stroke=INK, stroke_width=3.5, stroke_dasharray="7 6",
           opacity=0.5)
    s.path(rrect_path(60, 110, 80, 62, 16), fill=s.linear([(0, lighten(col, 0.55)), (1, lighten(col, 0.15))]),
           stroke=INK, stroke_width=5)
    s.line(64, 124, 136, 124, stroke=INK, stroke_width=4)
    s.path(rrect_path(94, 118, 12, 18, 4), fill="#ffd23f", stroke=INK, stroke_width=3)
    s.path(heart_path(100, 150, 11), fill="#ff5fa2", stroke=INK, stroke_width=3)
    s.path("M54,70 Q56,52 72,44", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.6)


def heart_purse(s, col):
    """A heart-shaped purse on a gold chain."""
    for i in range(11):
        a = math.pi + i * math.pi / 10
        x, y = 100 + 62 * math.cos(a), 86 + 70 * math.sin(a)
        s.ellipse(x, y, 6, 4.5, fill="#ffd23f", stroke=INK, stroke_width=2.5,
                  transform=f"rotate({fmt(math.degrees(a) + 90)},{fmt(x)},{fmt(y)})")
    d = heart_path(100, 126, 62)
    s.path(d, fill=s.radial([(0, lighten(col, 0.45)), (0.6, col), (1, darken(col, 0.2))], cx="40%", cy="35%"),
           stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M46,108 Q100,130 154,108", fill="none", stroke=darken(col, 0.25), stroke_width=4, stroke_linecap="round")
    s.path(rrect_path(86, 104, 28, 20, 8), fill="#ffd23f", stroke=INK, stroke_width=4)
    s.circle(100, 114, 4, fill=INK)
    s.ellipse(70, 92, 14, 8, fill="#ffffff", opacity=0.6, transform="rotate(-30,70,92)")
    for x, y in ((76, 140), (124, 140), (100, 160)):
        s.circle(x, y, 3, fill="#ffffff", opacity=0.8)


# ---- gifts -----------------------------------------------------------------------------------------

def gift_box(s, col):
    """A wrapped present with a big bow."""
    light, dark = lighten(col, 0.4), darken(col, 0.2)
    ribbon = "#ffd23f"
    s.path(rrect_path(34, 92, 132, 92, 10), fill=s.linear([(0, col), (1, dark)]), stroke=INK, stroke_width=5)
    s.path(rrect_path(24, 70, 152, 32, 10), fill=s.linear([(0, light), (1, col)]), stroke=INK, stroke_width=5)
    s.rect(88, 102, 24, 82, fill=ribbon, stroke=INK, stroke_width=4)
    s.rect(86, 70, 28, 32, fill=ribbon, stroke=INK, stroke_width=4)
    for side in (-1, 1):
        s.path(f"M100,68 Q{fmt(100 + side * 54)},20 {fmt(100 + side * 44)},66 Z", fill=ribbon, stroke=INK,
               stroke_width=4.5, stroke_linejoin="round")
        s.path(f"M100,68 Q{fmt(100 + side * 30)},44 {fmt(100 + side * 34)},62", fill="none", stroke="#f09a12",
               stroke_width=3, stroke_linecap="round")
    s.circle(100, 66, 10, fill="#ffb21c", stroke=INK, stroke_width=4)
    for x, y in ((54, 130), (140, 150), (60, 166), (134, 118)):
        s.circle(x, y, 5, fill="#ffffff", opacity=0.85)
    s.path("M32,78 H80", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.6)


def teddy(s, col):
    """A sitting teddy bear with a bow tie."""
    light, dark = lighten(col, 0.35), darken(col, 0.2)
    fur = s.radial([(0, light), (0.7, col), (1, dark)], cx="40%", cy="35%")
    for side in (-1, 1):
        s.ellipse(100 + side * 44, 166, 26, 20, fill=fur, stroke=INK, stroke_width=5)  # feet
        s.ellipse(100 + side * 44, 168, 13, 10, fill="#ffe1c2", stroke=INK, stroke_width=3)
    s.ellipse(100, 136, 52, 48, fill=fur, stroke=INK, stroke_width=5)  # body
    s.ellipse(100, 144, 30, 28, fill="#ffe1c2", stroke=INK, stroke_width=3.5)
    for side in (-1, 1):
        s.ellipse(100 + side * 54, 128, 16, 28, fill=fur, stroke=INK, stroke_width=5,
                  transform=f"rotate({-side * 25},{100 + side * 54},128)")  # arms
        s.circle(100 + side * 36, 28, 20, fill=fur, stroke=INK, stroke_width=5)  # ears
        s.circle(100 + side * 36, 28, 10, fill="#ffc2d2", stroke=INK, stroke_width=3)
    s.circle(100, 62, 44, fill=fur, stroke=INK, stroke_width=5)  # head
    s.ellipse(100, 78, 22, 16, fill="#ffe1c2", stroke=INK, stroke_width=3.5)
    s.ellipse(100, 71, 8, 6, fill=INK)
    s.path("M92,84 Q100,90 108,84", fill="none", stroke=INK, stroke_width=3.5, stroke_linecap="round")
    for side in (-1, 1):
        s.circle(100 + side * 17, 56, 5.5, fill=INK)
        s.circle(100 + side * 17 - 2, 54, 2, fill="#ffffff")
        s.circle(100 + side * 30, 74, 6, fill="#ff8fb8", opacity=0.7)
    bow(s, 100, 104, 16, "#ff5fa2")


def heart_balloon(s, col):
    """A shiny heart balloon on a curly string."""
    s.path("M100,140 Q86,154 102,164 Q118,174 100,186", fill="none", stroke=INK, stroke_width=3.5, stroke_linecap="round")
    d = heart_path(100, 80, 66)
    s.path(d, fill=s.radial([(0, lighten(col, 0.55)), (0.55, col), (1, darken(col, 0.25))], cx="35%", cy="30%"),
           stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M92,140 L108,140 L100,130 Z", fill=darken(col, 0.2), stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.ellipse(66, 50, 14, 22, fill="#ffffff", opacity=0.7, transform="rotate(35,66,50)")
    s.circle(86, 36, 5, fill="#ffffff", opacity=0.8)


def bouquet(s, col):
    """Flowers on green stems, wrapped in a paper cone with a ribbon."""
    for x0, x1, y1 in ((100, 64, 60), (100, 100, 40), (100, 136, 60), (100, 82, 84), (100, 120, 82)):
        s.path(f"M{x0},150 Q{(x0 + x1) / 2},{(150 + y1) / 2 + 8} {x1},{y1}", fill="none", stroke="#2fa34a", stroke_width=5,
               stroke_linecap="round")
    for side in (-1, 1):
        s.path(f"M100,118 Q{100 + side * 40},96 {100 + side * 52},106 Q{100 + side * 30},122 100,122 Z", fill="#4fd16a",
               stroke=INK, stroke_width=3.5, stroke_linejoin="round")
    for (x, y, r, c) in ((64, 60, 16, col), (100, 40, 18, "#ffd23f"), (136, 60, 16, "#9d63ff"), (82, 84, 13, "#ffffff"),
                         (120, 82, 14, lighten(col, 0.3))):
        props.flower(s, x, y, r, c, "#ffb21c" if c != "#ffd23f" else "#ff5fa2")
    paper = s.linear([(0, "#fff4e8"), (1, "#ffd9c2")], x2="100%", y2="0%")
    s.path("M52,104 L148,104 L112,188 L88,188 Z", fill=paper, stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path("M70,108 L96,184 M130,108 L104,184", stroke="#f0b89c", stroke_width=3, stroke_linecap="round")
    bow(s, 100, 140, 18, col)


# ---- the catalogue ---------------------------------------------------------------------------------

# Each shelf in list order; the index of an item on its shelf is its name in the scene ("0", "1", ...).
# "what" says what a child sees. "scale" is the item's size on the shelf.
# How each item is drawn, by the name the catalogue gives it.
DRAWINGS = {
    "high_heel": high_heel, "sneaker": sneaker, "rain_boot": rain_boot, "ballet_flat": ballet_flat,
    "lipstick": draw_lipstick, "polish": draw_polish, "perfume": draw_perfume, "blush_compact": blush_compact,
    "palette": palette, "party_dress": party_dress, "ball_gown": ball_gown, "sun_dress": sun_dress,
    "tutu_dress": tutu_dress, "handbag": draw_handbag, "backpack": backpack, "heart_purse": heart_purse,
    "gift_box": gift_box, "teddy": teddy, "heart_balloon": heart_balloon, "bouquet": bouquet,
}


def read_catalogue():
    """The store's items from assets/art/shop.json: (shelf, picture stem, scale on the shelf,
    [(what, drawing, colour)]) shelf by shelf in list order."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(root, "assets", "art", "shop.json"), encoding="utf-8") as f:
        doc = json.load(f)
    out = []
    for shelf in doc["shelves"]:
        entries = []
        for item in shelf["items"]:
            if item["draw"] not in DRAWINGS:
                raise SystemExit(f"assets/art/shop.json: {item['item']}: no drawing {item['draw']!r} in tools/art/shop.py")
            entries.append((item["item"], DRAWINGS[item["draw"]], item["colour"]))
        out.append((shelf["shelf"], shelf["stem"], shelf["scale"], entries))
    return out


CATALOGUE = read_catalogue()


def item_picture(draw, col, size):
    s = Svg(size, size)
    k = size / ITEM
    if k == 1:
        draw(s, col)
    else:
        with s.group(transform=f"scale({fmt(k)})"):
            draw(s, col)
    return s


def monitor_picture(draw, col):
    """The item as the till's screen shows it: on a glowing tile."""
    s = Svg(MONITOR, MONITOR)
    s.path(rrect_path(4, 4, MONITOR - 8, MONITOR - 8, 18), fill=s.radial([(0, "#ffffff"), (1, "#d9f2ff")]),
           stroke="#8fd6ff", stroke_width=4)
    k = (MONITOR - 20) / ITEM
    with s.group(transform=f"translate(10,8) scale({fmt(k)})"):
        draw(s, col)
    return s


def items():
    out = []
    for _shelf, stem, _scale, entries in CATALOGUE:
        for k, (_what, draw, col) in enumerate(entries):
            out.append((f"{stem}_{k}", item_picture(draw, col, ITEM)))
            out.append((f"belt_{stem}_{k}", item_picture(draw, col, BELT)))
            out.append((f"monitor_{stem}_{k}", monitor_picture(draw, col)))
    return out


# ---- the store ---------------------------------------------------------------------------------------

# Where things stand on the store's background, in design pixels (top left 0 0). The shelf boards
# and the rail are drawn into the background at these places and the items stand on them.
CABINET = (20, 56, 530, 652)  # x0, y0, x1, y1
BOARDS = {"shoes": 236, "makeup": 420, "bags": 628}  # top of each board in the cabinet
RAIL = (548, 996, 92)  # x0, x1, y of the clothes rail
STAND = (560, 984, 412, 628)  # the gift stand: x0, x1, top of its upper and lower tier
LIST = (1008, 20, 1268, 706)  # the shopping list's paper
LIST_COLUMNS = (1076, 1198)
LIST_ROWS = (178, 282, 386, 490, 594)
SLOT = 98  # the frame of a list slot


def spots():
    """Centre of every shelf item, in design pixels, shelf by shelf."""
    out = {}
    x0, _y0, x1, _y1 = CABINET
    for shelf, stem, scale, entries in CATALOGUE:
        n = len(entries)
        if shelf in BOARDS:
            w = (x1 - x0) / n
            ground = BOARDS[shelf]
            out[shelf] = [(x0 + w * (i + 0.5), ground - (186 - 100) * scale) for i in range(n)]
        elif shelf == "dresses":
            r0, r1, y = RAIL
            w = (r1 - r0) / n
            out[shelf] = [(r0 + w * (i + 0.5), y + (100 - 12) * scale) for i in range(n)]
        else:  # gifts: two on each tier of the stand
            s0, s1, up, low = STAND
            xs = (s0 + (s1 - s0) * 0.27, s0 + (s1 - s0) * 0.73)
            out[shelf] = [(xs[i % 2], (up if i < 2 else low) - (186 - 100) * scale) for i in range(n)]
    return out


def wood(s, x, y, w, h, col="#f6c9a0", ink=INK, rx=6):
    s.path(rrect_path(x, y, w, h, rx), fill=s.linear([(0, lighten(col, 0.3)), (1, darken(col, 0.12))]), stroke=ink,
           stroke_width=4)


def store_background():
    rnd = seeded("store")
    s = Svg(1280, 720)
    # Wallpaper with soft stripes and little hearts, a moulding at the top, a wooden floor.
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#ffe6f2"), (1, "#ffd0e6")]))
    for x in range(0, 1280, 64):
        s.rect(x, 0, 32, 660, fill="#ffffff", opacity=0.28)
    for i in range(26):
        x, y = 32 + (i * 97) % 1250, 40 + (i * 53) % 560
        s.path(heart_path(x, y, 6), fill="#ffb8d8", opacity=0.6)
    s.rect(0, 0, 1280, 20, fill="#ff9ccc", stroke=INK, stroke_width=4)
    for x in range(0, 1280, 40):
        s.circle(x + 20, 22, 9, fill="#ffb8d8", stroke=INK, stroke_width=3)
    s.rect(0, 652, 1280, 68, fill=s.linear([(0, "#e8a77a"), (1, "#c98a5a")]))
    s.line(0, 652, 1280, 652, stroke=INK, stroke_width=5)
    for x in range(-40, 1300, 120):
        s.line(x, 652, x + 30, 720, stroke="#b8754a", stroke_width=3, opacity=0.7)
    s.rect(0, 640, 1280, 14, fill="#ffffff", stroke=INK, stroke_width=3)
    # Hanging lamps.
    for x in (772,):
        s.line(x, 20, x, 40, stroke=INK, stroke_width=3)
        s.path(f"M{x - 26},58 Q{x},30 {x + 26},58 Z", fill="#ffd23f", stroke=INK, stroke_width=3.5, stroke_linejoin="round")
        s.circle(x, 60, 7, fill="#fffbe0", stroke=INK, stroke_width=2.5)
    cabinet(s)
    clothes_rail(s)
    gift_stand(s)
    bokeh(s, rnd, (560, 260, 1000, 400), 5, ("#ffffff", "#fff0a8"), 14, 30, 0.4)
    return s


def cabinet(s):
    x0, y0, x1, y1 = CABINET
    s.path(rrect_path(x0 + 6, y0 + 10, x1 - x0, y1 - y0, 18), fill=INK, opacity=0.2)
    s.path(rrect_path(x0, y0, x1 - x0, y1 - y0, 18), fill=s.linear([(0, "#fff8fc"), (1, "#ffe0ef")]), stroke=INK,
           stroke_width=5)
    s.path(rrect_path(x0 + 14, y0 + 50, x1 - x0 - 28, y1 - y0 - 60, 10), fill=s.linear([(0, "#ffd6ea"), (1, "#ffc2e0")]),
           stroke=INK, stroke_width=3.5)
    # The crown of the cabinet: a pink scalloped board.
    s.path(rrect_path(x0 - 6, y0 - 4, x1 - x0 + 12, 44, 14), fill=s.linear([(0, "#ff8fc0"), (1, "#e0508f")]), stroke=INK,
           stroke_width=5)
    for i in range(12):
        x = x0 + 20 + i * (x1 - x0 - 40) / 11
        s.circle(x, y0 + 40, 8, fill="#ffffff", stroke=INK, stroke_width=3)
    for board in BOARDS.values():
        # A soft glow on the back wall behind each row, then the board with its front edge.
        s.ellipse((x0 + x1) / 2, board - 60, (x1 - x0) * 0.45, 60, fill=s.radial([(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))
        wood(s, x0 + 8, board, x1 - x0 - 16, 18, "#fff4e8", rx=6)
        s.rect(x0 + 8, board + 14, x1 - x0 - 16, 6, fill="#f0b89c", opacity=0.8)
    for y in (BOARDS["shoes"] + 30, BOARDS["makeup"] + 30):
        s.line(x0 + 22, y, x1 - 22, y, stroke="#ffffff", stroke_width=3, opacity=0.5)
    # Feet.
    for x in (x0 + 30, x1 - 30):
        s.path(rrect_path(x - 14, y1 - 2, 28, 12, 5), fill="#e0508f", stroke=INK, stroke_width=3)


def clothes_rail(s):
    r0, r1, y = RAIL
    for x in (r0 + 8, r1 - 8):
        s.path(rrect_path(x - 6, y - 10, 12, 652 - y + 8, 6), fill=s.linear([(0, "#ffffff"), (1, "#b9b2c9")], x2="100%",
                                                                           y2="0%"), stroke=INK, stroke_width=3.5)
        s.ellipse(x, 650, 30, 9, fill="#b9b2c9", stroke=INK, stroke_width=3.5)
    s.path(rrect_path(r0 - 6, y - 6, r1 - r0 + 12, 12, 6), fill=s.linear([(0, "#ffffff"), (1, "#a99fc0")]), stroke=INK,
           stroke_width=3.5)
    for x in (r0 - 2, r1 + 2):
        s.circle(x, y, 9, fill="#ffd23f", stroke=INK, stroke_width=3)


def gift_stand(s):
    s0, s1, up, low = STAND
    # Two round display tables, one above the other, on a shared pole.
    cx = (s0 + s1) / 2
    s.path(rrect_path(cx - 9, up, 18, 652 - up, 6), fill=s.linear([(0, "#ffffff"), (1, "#d6c2ff")], x2="100%", y2="0%"),
           stroke=INK, stroke_width=3.5)
    s.ellipse(cx, 650, 70, 12, fill="#b98cff", stroke=INK, stroke_width=3.5)
    for top in (up, low):
        s.path(f"M{s0},{top} V{top + 14} A{(s1 - s0) / 2},18 0 0 0 {s1},{top + 14} V{top} Z",
               fill=s.linear([(0, "#b98cff"), (1, "#7238d6")]), stroke=INK, stroke_width=4)
        s.ellipse(cx, top, (s1 - s0) / 2, 18, fill=s.linear([(0, "#f6eeff"), (1, "#d9c2ff")]), stroke=INK, stroke_width=4)
        s.ellipse(cx, top, (s1 - s0) / 2 - 22, 10, fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="10 8")


def list_paper():
    x0, y0, x1, y1 = LIST
    w, h = x1 - x0 + 12, y1 - y0 + 14
    s = Svg(w, h)
    s.path(rrect_path(8, 12, w - 12, h - 14, 16), fill=INK, opacity=0.2)
    s.path(rrect_path(2, 4, w - 12, h - 16, 16), fill=s.linear([(0, "#fffdf5"), (1, "#fff3de")]), stroke=INK, stroke_width=5)
    for y in range(110, h - 20, 26):
        s.line(18, y, w - 26, y, stroke="#bfe0ff", stroke_width=2)
    s.line(40, 70, 40, h - 18, stroke="#ffb8c8", stroke_width=2.5)
    # Spiral rings along the top.
    for i in range(7):
        x = 26 + i * (w - 60) / 6
        s.ellipse(x, 8, 7, 14, fill="none", stroke="#a99fc0", stroke_width=5)
        s.circle(x, 18, 4, fill=INK, opacity=0.6)
    # The header band where "Shopping List" is written.
    s.path(rrect_path(14, 34, w - 36, 64, 14), fill=s.linear([(0, "#ffb8d8"), (1, "#ff5fa2")]), stroke=INK, stroke_width=4)
    # One frame per slot.
    for row, y in enumerate(LIST_ROWS):
        for col, x in enumerate(LIST_COLUMNS):
            cx, cy = x - x0 + 2, y - y0 + 4
            s.path(rrect_path(cx - SLOT / 2, cy - SLOT / 2, SLOT, SLOT, 16), fill="#ffffff", stroke="#d6c2ff",
                   stroke_width=4)
            s.path(rrect_path(cx - SLOT / 2 + 6, cy - SLOT / 2 + 6, SLOT - 12, SLOT - 12, 12), fill="none",
                   stroke="#f0e6ff", stroke_width=2, stroke_dasharray="6 5")
    s.path(heart_path(w - 40, h - 40, 10), fill="#ff8fc0", stroke=INK, stroke_width=2.5)
    return s


def leave_dialog():
    """Asks whether to leave the game: a panel with a ribbon and a shopping bag with a tear."""
    s = Svg(660, 460)
    panel(s, 6, 40, 648, 414, rim="purple", header="pink", header_h=80)
    s.circle(330, 176, 58, fill=s.radial([(0, "#fff0f8"), (1, "#ffc2e0")]), stroke=INK, stroke_width=4)
    props.shopping_bag(s, 330, 214, 62, "#ff5fa2", heart=False)
    for x in (318, 342):
        s.circle(x, 190, 4.5, fill=INK)
    s.path("M320,204 Q330,198 340,204", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    s.path("M344,196 Q350,206 344,210 Q338,206 344,196 Z", fill="#8fd6ff", stroke=INK, stroke_width=2)
    for x, y, r in ((80, 120, 14), (580, 130, 16), (60, 400, 10), (600, 410, 12)):
        sparkle(s, x, y, r)
    return s


def done_panel():
    """The end of shopping: a full shopping bag on a plaque; the buttons go below it."""
    s = Svg(560, 300)
    panel(s, 6, 30, 548, 264, rim="yellow", header="pink", header_h=76)
    props.shopping_bag(s, 230, 214, 96, "#9d63ff")
    props.shopping_bag(s, 330, 222, 84, "#ff5fa2")
    for x, y, r in ((130, 130, 14), (430, 126, 16), (470, 230, 10), (96, 236, 12), (280, 96, 10)):
        sparkle(s, x, y, r, fill="#fff6a8")
    return s


def store():
    return [("store_bg", store_background()), ("list_paper", list_paper()), ("leave_dialog", leave_dialog()),
            ("done_panel", done_panel())]


# ---- the checkout ------------------------------------------------------------------------------------

# The till in design pixels: the belt runs from the left edge to its roller, under the scanner;
# the register stands on the right with its monitor, card reader and the bag.
BELT_Y = 480  # centre of the belt band
BELT_END = 800  # the roller's centre x; the register covers the belt beyond it
SEGMENT = 1656  # pixels of one belt segment (1241 belt units at 1/75 unit each, and a pixel's overlap)
SLAT = 72  # ridges of the belt, a whole number of them per segment
SCAN_X = 680  # where an item stops under the scanner
SCAN_WINDOW_Y = 300  # the bottom of the scanner's glass
BAG = (1100, 600)  # bottom centre of the shopping bag on the register desk
READER = (950, 420)  # the card reader (its picture's centre); its slot is 62 px above
MONITOR_AT = (985, 150)  # centre of the monitor's screen
# The row of hearts on the counter front, one per item on the list, left of the scan button.
HEART_COUNT = 10
HEART_LEFT, HEART_PITCH, HEART_Y = 64, 56, 640  # centre of the first heart, the step, the row's centre y
HEART_SIZE = 54


def till_background():
    rnd = seeded("till")
    s = Svg(1280, 720)
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#e3f6ff"), (1, "#c9ecff")]))
    for x in range(0, 1280, 80):
        s.rect(x, 0, 40, 720, fill="#ffffff", opacity=0.3)
    s.rect(0, 0, 1280, 18, fill="#45b4ff", stroke=INK, stroke_width=4)
    # Shelves of goods behind the till, softly out of focus.
    for y in (150, 290):
        wood(s, 30, y, 560, 16, "#fff4e8")
        for i in range(9):
            x = 60 + i * 60
            col = ("#ff8fc0", "#9d63ff", "#ffd23f", "#2fd3c4", "#ff9a3d", "#45b4ff")[(i + y // 10) % 6]
            h = 44 + (i * 7 + y) % 30
            s.path(rrect_path(x - 18, y - h, 36, h, 8), fill=lighten(col, 0.35), stroke=INK, stroke_width=2.5, opacity=0.75)
            s.rect(x - 12, y - h + 10, 24, 10, rx=3, fill="#ffffff", opacity=0.7)
    # A window with a sunny street.
    s.path(rrect_path(620, 40, 170, 200, 16), fill=s.linear([(0, "#9fdcff"), (0.7, "#d9f2ff"), (0.71, "#b6f0a8"), (1, "#6ed08a")]),
           stroke=INK, stroke_width=5)
    props.cloud(s, 680, 90, 70)
    props.tree(s, 740, 230, 70)
    s.line(705, 40, 705, 240, stroke=INK, stroke_width=4)
    s.line(620, 140, 790, 140, stroke=INK, stroke_width=4)
    bokeh(s, rnd, (0, 20, 800, 380), 8, ("#ffffff",), 20, 50, 0.35)
    # The monitor on its pole.
    mx, my = MONITOR_AT
    s.path(rrect_path(mx - 12, my + 100, 24, 200, 8), fill=s.linear([(0, "#ffffff"), (1, "#a99fc0")], x2="100%", y2="0%"),
           stroke=INK, stroke_width=4)
    s.path(rrect_path(mx - 130, my - 110, 260, 230, 26), fill=s.linear([(0, "#b98cff"), (1, "#7238d6")]), stroke=INK,
           stroke_width=5)
    s.path(rrect_path(mx - 112, my - 94, 224, 150, 14), fill=s.radial([(0, "#ffffff"), (1, "#bfe8ff")]), stroke=INK,
           stroke_width=4)
    s.path(rrect_path(mx - 100, my + 66, 200, 42, 10), fill="#1f3a2e", stroke=INK, stroke_width=4)
    s.path(rrect_path(mx - 94, my + 71, 188, 32, 8), fill=s.linear([(0, "#5ed66a"), (1, "#2fa34a")]))
    s.path(f"M{mx - 100},{my - 80} L{mx - 60},{my - 94} L{mx - 110},{my + 20} Z", fill="#ffffff", opacity=0.5)
    return s


def till_counter():
    """The front of the checkout desk and the register desk, drawn over the belt's edges."""
    s = Svg(1280, 720)
    top = BELT_Y + 62
    # The counter front along the whole bottom.
    s.path(f"M-10,{top} H1290 V730 H-10 Z", fill=s.linear([(0, "#ff8fc0"), (1, "#d13a7d")]), stroke=INK, stroke_width=5)
    s.rect(-10, top, 1300, 16, fill="#ffffff", stroke=INK, stroke_width=4)
    # The tray along the counter front that the row of hearts sits in, one heart per item on the list.
    x0, x1 = heart_x(0) - HEART_PITCH / 2 - 6, heart_x(HEART_COUNT - 1) + HEART_PITCH / 2 + 6
    s.path(rrect_path(x0, HEART_Y - 38, x1 - x0, 76, 24), fill=darken("#d13a7d", 0.15), opacity=0.55)
    s.path(rrect_path(x0, HEART_Y - 38, x1 - x0, 76, 24), fill="none", stroke="#ffb8d8", stroke_width=3, opacity=0.9)
    # The register: a desk on the right that covers the belt past its roller.
    x0 = BELT_END + 44
    s.path(f"M{x0},{BELT_Y - 90} H1290 V{top + 2} H{x0} Z", fill=s.linear([(0, "#fff4e8"), (1, "#ffd9c2")]), stroke=INK,
           stroke_width=5)
    s.path(f"M{x0 - 14},{BELT_Y - 104} H1290 V{BELT_Y - 84} H{x0 - 14} Z", fill=s.linear([(0, "#b98cff"), (1, "#7238d6")]),
           stroke=INK, stroke_width=5)
    # Till keys next to the bag.
    for r in range(3):
        for c in range(3):
            x, y = x0 + 26 + c * 30, BELT_Y - 60 + r * 30
            s.path(rrect_path(x, y, 24, 22, 6), fill="#ffffff", stroke=INK, stroke_width=2.5)
    s.path(rrect_path(x0 + 24, BELT_Y + 34, 92, 20, 8), fill="#ffd23f", stroke=INK, stroke_width=3)
    # The card reader's slot, seen into: the card goes down into it. The reader itself (its body and
    # the slot's front lip) is a picture of its own, drawn over the card.
    rx, ry = READER
    s.path(rrect_path(rx - 66, ry - 62, 132, 22, 10), fill="#1c1424", stroke=INK, stroke_width=4)
    return s


def heart_x(i):
    """The centre x of heart i of the counter's row."""
    return HEART_LEFT + i * HEART_PITCH


def heart_slot():
    """An empty place in the counter's heart row: a sunken heart, waiting for its item."""
    s = Svg(HEART_SIZE, HEART_SIZE)
    c = HEART_SIZE / 2
    s.path(heart_path(c, c + 2, 19), fill="#b8296a", opacity=0.55)
    s.path(heart_path(c, c, 19), fill="#f7a8cd", stroke="#ffe3f1", stroke_width=3, stroke_linejoin="round",
           stroke_dasharray="5 4")
    return s


def heart_full():
    """A filled place in the heart row: a glossy red heart with a sparkle, one per scanned item."""
    s = Svg(HEART_SIZE, HEART_SIZE)
    c = HEART_SIZE / 2
    s.path(heart_path(c, c + 3, 20), fill=INK, opacity=0.3)
    s.path(heart_path(c, c, 20), fill=s.radial([(0, "#ffb8c8"), (0.5, "#ff4d6d"), (1, "#c21d45")], cx="35%", cy="30%", r="80%"),
           stroke=INK, stroke_width=3.5, stroke_linejoin="round")
    s.ellipse(c - 8, c - 7, 6, 4, fill="#ffffff", opacity=0.85, transform=f"rotate(-30,{fmt(c - 8)},{fmt(c - 7)})")
    sparkle(s, c + 13, c - 12, 6, glow=False)
    return s


def card_reader():
    """The card reader on the register desk: the slot's front lip on top, its screen and keys below.
    Drawn over the card, so a card swiped down goes into the slot."""
    s = Svg(150, 140)
    # Canvas origin is READER - (75, 65).
    s.path(rrect_path(14, 18, 122, 116, 18), fill=s.linear([(0, "#5a4b6e"), (1, "#33273f")]), stroke=INK, stroke_width=4)
    s.path(rrect_path(38, 34, 74, 34, 8), fill=s.linear([(0, "#8fd6ff"), (1, "#45b4ff")]), stroke=INK, stroke_width=3)
    s.path(heart_path(75, 51, 7), fill="#ffffff", opacity=0.8)
    for r in range(2):
        for c in range(4):
            s.circle(48 + c * 18, 86 + r * 20, 6, fill="#e6e9f2", stroke=INK, stroke_width=2)
    s.path(rrect_path(8, 10, 134, 16, 8), fill=s.linear([(0, "#8a7a9e"), (1, "#5a4b6e")]), stroke=INK, stroke_width=4)
    s.path(rrect_path(16, 13, 60, 5, 2.5), fill="#ffffff", opacity=0.45)
    return s


def belt_segment():
    h = 130
    s = Svg(SEGMENT, h)
    s.rect(0, 6, SEGMENT, 76, fill=s.linear([(0, "#8a8aa0"), (1, "#5d5d73")]))
    for x in range(0, SEGMENT, SLAT):
        s.rect(x + 4, 8, SLAT - 14, 72, rx=6, fill="#7a7a90")
        s.rect(x + 6, 10, SLAT - 18, 8, rx=4, fill="#a8a8bc", opacity=0.8)
    s.rect(0, 82, SEGMENT, 40, fill=s.linear([(0, "#4a4a5e"), (1, "#2f2f3e")]))
    for x in range(0, SEGMENT, SLAT):
        s.rect(x, 86, 4, 32, fill="#23232f")
    s.line(0, 4, SEGMENT, 4, stroke=INK, stroke_width=5)
    s.line(0, 82, SEGMENT, 82, stroke="#33273f", stroke_width=3)
    s.line(0, 124, SEGMENT, 124, stroke=INK, stroke_width=5)
    return s


def roller():
    s = Svg(110, 150)
    s.path(rrect_path(10, 6, 90, 138, 40), fill=s.linear([(0, "#e6e9f2"), (0.5, "#ffffff"), (1, "#9a9ab0")], x2="100%",
                                                               y2="0%"), stroke=INK, stroke_width=5)
    s.ellipse(55, 75, 24, 24, fill="#c9c2d9", stroke=INK, stroke_width=4)
    s.circle(55, 75, 8, fill="#7a6496", stroke=INK, stroke_width=3)
    for k in range(4):
        a = math.radians(k * 90 + 45)
        s.line(55 + 10 * math.cos(a), 75 + 10 * math.sin(a), 55 + 22 * math.cos(a), 75 + 22 * math.sin(a), stroke=INK,
               stroke_width=3)
    return s


def scanner():
    """The scanner head hanging over the belt on an arm from the register."""
    w, h = 300, 150
    s = Svg(w, h)
    # Arm to the right, head on the left with its glass facing down.
    s.path(rrect_path(110, 24, 186, 34, 16), fill=s.linear([(0, "#ffffff"), (1, "#b9b2c9")]), stroke=INK, stroke_width=4)
    s.path("M20,40 Q20,14 50,14 H150 Q178,14 178,40 V112 Q178,130 160,130 H38 Q20,130 20,112 Z",
           fill=s.linear([(0, "#ff8fc0"), (1, "#d13a7d")]), stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path(rrect_path(34, 26, 130, 22, 10), fill="#ffffff", opacity=0.35)
    s.path(rrect_path(38, 112, 122, 30, 10), fill=s.linear([(0, "#ff9a9a"), (1, "#ff3f5a")]), stroke=INK, stroke_width=4)
    s.path(rrect_path(46, 118, 60, 8, 4), fill="#ffffff", opacity=0.7)
    s.circle(150, 70, 10, fill="#4fd16a", stroke=INK, stroke_width=3)
    s.circle(126, 70, 10, fill="#ffd23f", stroke=INK, stroke_width=3)
    for i in range(5):
        s.rect(42 + i * 13, 60, 6 if i % 2 else 9, 26, fill=INK, opacity=0.8)
    return s


def laser_beam():
    """The red fan of light from the scanner's glass down to the item, with the bright scan line."""
    w, h = 200, 180
    s = Svg(w, h)
    s.polygon([(70, 0), (130, 0), (196, h - 10), (4, h - 10)], fill=s.linear([(0, "#ff3f5a", 0.55), (1, "#ff6679", 0.15)]))
    s.polygon([(92, 0), (108, 0), (150, h - 10), (50, h - 10)], fill=s.linear([(0, "#ffffff", 0.5), (1, "#ffc0c6", 0.1)]))
    s.rect(2, h - 16, w - 4, 12, rx=6, fill="#ff2f4f", opacity=0.9)
    s.rect(10, h - 13, w - 20, 6, rx=3, fill="#ffffff", opacity=0.9)
    return s


def laser_button():
    s = Svg(150, 150)
    glossy_circle(s, 75, 75, 70, "red", lip=10, outline=5)
    # A barcode on the button's face; the word is written under it.
    for i, wdt in enumerate((6, 3, 8, 3, 5, 3, 8, 4, 6)):
        s.rect(38 + sum((6, 3, 8, 3, 5, 3, 8, 4, 6)[:i]) + i * 3, 38, wdt, 34, fill="#ffffff", opacity=0.95)
    return s


def hand_pointer():
    """A pointing hand (finger up and to the left) for hints."""
    s = Svg(130, 150)
    with s.group(transform="rotate(-25,65,75)"):
        s.path(rrect_path(52, 6, 30, 80, 15), fill="#ffe1cc", stroke=INK, stroke_width=5)
        s.path("M30,70 Q30,58 44,58 H98 Q114,58 114,74 V112 Q114,144 80,144 H62 Q30,144 30,112 Z", fill="#ffe1cc", stroke=INK,
               stroke_width=5, stroke_linejoin="round")
        for x in (70, 88):
            s.line(x, 66, x, 84, stroke=INK, stroke_width=3.5, stroke_linecap="round")
        s.path("M30,92 Q14,86 16,104 Q20,118 36,118", fill="#ffe1cc", stroke=INK, stroke_width=5, stroke_linejoin="round")
        s.path(rrect_path(58, 12, 14, 16, 6), fill="#ffffff", opacity=0.8)
        s.path(rrect_path(36, 132, 74, 16, 6), fill="#45b4ff", stroke=INK, stroke_width=4)
    return s


def bag_back():
    """The far side of the shopping bag and its handles: drawn behind the item that goes in."""
    s = Svg(240, 260)
    col = "#ff5fa2"
    s.path("M78,70 Q78,16 120,16 Q162,16 162,70", fill="none", stroke=INK, stroke_width=12, stroke_linecap="round")
    s.path("M78,70 Q78,16 120,16 Q162,16 162,70", fill="none", stroke="#ffd23f", stroke_width=5, stroke_linecap="round")
    s.path("M30,80 L210,80 L200,250 H40 Z", fill=darken(col, 0.3), stroke=INK, stroke_width=5, stroke_linejoin="round")
    return s


def bag_front():
    """The near side of the shopping bag: the item sinks behind it."""
    s = Svg(240, 260)
    col = "#ff5fa2"
    s.path("M24,100 L216,100 L206,252 H34 Z", fill=s.linear([(0, lighten(col, 0.25)), (1, darken(col, 0.12))]), stroke=INK,
           stroke_width=5, stroke_linejoin="round")
    s.path("M24,100 L216,100 L214,120 H26 Z", fill=darken(col, 0.15), stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.path(heart_path(120, 180, 30), fill="#ffffff", stroke=INK, stroke_width=4)
    s.path(heart_path(120, 180, 16), fill="#ffb8d8")
    for x, y in ((60, 150), (180, 220), (70, 226)):
        s.circle(x, y, 5, fill="#ffffff", opacity=0.8)
    return s


def card(back=False):
    s = Svg(320, 204)
    s.path(rrect_path(8, 12, 304, 188, 22), fill=INK, opacity=0.25)
    body = s.linear([(0, "#d9c2ff"), (0.5, "#9d63ff"), (1, "#ff5fa2")], x2="100%", y2="100%")
    s.path(rrect_path(4, 4, 304, 188, 22), fill=body, stroke=INK, stroke_width=5)
    if back:
        s.rect(6, 34, 300, 40, fill="#2a1e33")
        s.path(rrect_path(26, 96, 180, 34, 6), fill="#fff4e8", stroke=INK, stroke_width=3)
        for i in range(6):
            s.line(36 + i * 26, 106, 50 + i * 26, 120, stroke="#f0b89c", stroke_width=3, stroke_linecap="round")
        s.path(rrect_path(220, 96, 60, 34, 6), fill="#ffffff", stroke=INK, stroke_width=3)
        s.path(heart_path(250, 160, 14), fill="#ffffff", opacity=0.8)
        return s
    s.path("M4,120 Q120,70 308,140 V170 Q308,192 286,192 H26 Q4,192 4,170 Z", fill="#ffffff", opacity=0.18)
    s.path(rrect_path(36, 64, 58, 44, 8), fill=s.linear([(0, "#fff6a8"), (1, "#ffb21c")]), stroke=INK, stroke_width=3)
    s.line(36, 86, 94, 86, stroke="#c77a06", stroke_width=2.5)
    s.line(65, 64, 65, 108, stroke="#c77a06", stroke_width=2.5)
    for g in range(4):
        for d in range(4):
            s.circle(40 + g * 64 + d * 12, 140, 4.5, fill="#ffffff", opacity=0.9)
    s.path(rrect_path(36, 160, 120, 12, 6), fill="#ffffff", opacity=0.7)
    s.circle(250, 50, 22, fill="#ffd23f", opacity=0.9, stroke=INK, stroke_width=3)
    s.circle(276, 50, 22, fill="#ff5fa2", opacity=0.85, stroke=INK, stroke_width=3)
    s.path(heart_path(262, 50, 8), fill="#ffffff")
    sparkle(s, 214, 120, 10, glow=False)
    return s


def paid_stamp():
    """A round green badge with a tick; the word is written across its ribbon."""
    s = Svg(340, 300)
    glossy_circle(s, 170, 130, 120, "green", lip=12, outline=6)
    s.circle(170, 124, 92, fill="none", stroke="#ffffff", stroke_width=5, stroke_dasharray="14 10", opacity=0.7)
    from parts import tick_path, ribbon
    s.path(tick_path(170, 110, 56), fill="#ffffff", stroke=INK, stroke_width=6, stroke_linejoin="round")
    ribbon(s, 170, 228, 250, 66, "pink")
    for x, y, r in ((40, 40, 16), (300, 50, 14), (30, 200, 10), (312, 190, 12)):
        sparkle(s, x, y, r, fill="#fff6a8")
    return s


def till():
    return [("till_bg", till_background()), ("till_counter", till_counter()), ("belt", belt_segment()),
            ("roller", roller()), ("scanner", scanner()), ("laser", laser_beam()), ("laser_button", laser_button()),
            ("hand", hand_pointer()), ("bag_back", bag_back()), ("bag_front", bag_front()), ("card_front", card()),
            ("card_back", card(back=True)), ("card_reader", card_reader()), ("paid", paid_stamp()),
            ("heart_slot", heart_slot()), ("heart_full", heart_full())]


def build():
    return items() + store() + till()


# ---- what the screens are built from --------------------------------------------------------------

# The price shown for each place on the list (two shoes, two make-up items, two dresses, two bags,
# two gifts).
PRICES = ["$12.99", "$9.50", "$4.25", "$6.75", "$19.99", "$15.50", "$11.00", "$8.99", "$5.49", "$3.99"]


# The part of an item's canvas that takes its taps, in units of the canvas (2 x 2 for all of it).
HIT = {"shoes": (1.8, 1.3), "makeup": (1.7, 1.8), "dresses": (1.25, 1.9), "bags": (1.8, 1.8), "gifts": (1.8, 1.8)}
FOUND = 1.15  # a found item grows by this much


def world(px, py):
    """Design pixels (top left 0 0) to world units (centre 0 0, y up, 100 pixels a unit)."""
    return round((px - 640) / 100, 3), round((360 - py) / 100, 3)


def tables():
    """The rows of assets/scenes/tables/shopping.json: one table per shelf, the list slots and the prices."""
    out = {"comment": "Generated by tools/art/make_art.py from the item catalogue in assets/art/shop.json; do not edit."}
    where = spots()
    for shelf, stem, scale, entries in CATALOGUE:
        rows = []
        for k, (what, _draw, _col) in enumerate(entries):
            x, y = world(*where[shelf][k])
            rows.append({"name": str(k), "item": what, "sprite": f"shop/{stem}_{k}", "belt": f"shop/belt_{stem}_{k}",
                         "monitor": f"shop/monitor_{stem}_{k}", "x": x, "y": y, "scale": scale,
                         "found": round(scale * FOUND, 3), "hitW": HIT[shelf][0], "hitH": HIT[shelf][1]})
        out[shelf] = rows
    slots = []
    for row, py in enumerate(LIST_ROWS):
        for col, px in enumerate(LIST_COLUMNS):
            x, y = world(px, py)
            slots.append({"name": f"Slot{len(slots)}", "path": f"./Grid/List/Slot{len(slots)}", "x": x, "y": y})
    out["slots"] = slots
    hearts = []
    for i in range(HEART_COUNT):
        x, y = world(heart_x(i), HEART_Y)
        hearts.append({"name": f"Heart{i}", "full": f"./Hearts/Heart{i}/Full", "x": x, "y": y})
    out["hearts"] = hearts
    out["prices"] = [{"price": p} for p in PRICES]
    return out


PURPOSE = {
    "store_bg": "Store background: wallpaper, floor, the cabinet with three boards (shoes, make-up, bags), the dress "
                "rail and the two-tier gift stand; items stand where tables/shopping.json puts them.",
    "list_paper": "The shopping list's notepad (top left at 1006,16): a header band for its title and ten slot frames.",
    "leave_dialog": "Leave-the-game dialog of the store and the till: ribbon header, sad shopping bag; text and Yes / No below.",
    "done_panel": "Shopping done: a plaque with full shopping bags; its title is written on the ribbon.",
    "till_bg": "Checkout background: wall with shelves and a window, the monitor on its pole (screen centre 985,131, "
               "price strip at 985,237).",
    "till_counter": "Checkout desk over the belt: the counter front (top y 542) and the register desk from x 844 with "
                    "its keys and the inside of the card reader's slot (950,369); same canvas as till_bg.",
    "card_reader": "Card reader with the slot's front lip; centre it at (950,425) over till_counter, drawn above the "
                   "card so that a swiped card goes into the slot.",
    "belt": "One conveyor belt segment, 1656 px long (23 ridges of 72 px) so two of them join without a seam.",
    "roller": "The belt's end roller.",
    "scanner": "Scanner head over the belt on its arm (the glass's bottom middle at 99,142).",
    "laser": "The scanner's red beam, from the glass (top middle) down to the item, with the scan line.",
    "laser_button": "Round red scan button with a barcode; its word is written under the barcode.",
    "hand": "Pointing hand for hints (the fingertip at the top left).",
    "bag_back": "Shopping bag, far side and handles: drawn behind an item going in.",
    "bag_front": "Shopping bag, near side: same canvas as bag_back, drawn in front of the item.",
    "card_front": "Credit card, front: chip, card number dots, logo.",
    "card_back": "Credit card, back: magnetic stripe and signature strip (shown while it is swiped).",
    "paid": "Paid badge: green tick with a ribbon for the word.",
    "heart_slot": f"An empty place of the counter's heart row ({HEART_SIZE} px; ten along the counter front, centres "
                  f"from x {HEART_LEFT} every {HEART_PITCH} px at y {HEART_Y}).",
    "heart_full": "A filled place of the heart row: shown over its heart_slot once that many items are scanned.",
}


def purpose(name):
    for shelf, stem, _scale, entries in CATALOGUE:
        for k, (what, _draw, _col) in enumerate(entries):
            if name == f"{stem}_{k}":
                return f"Shelf item {k} of the {shelf}: {what} (also the picture on the list)."
            if name == f"belt_{stem}_{k}":
                return f"The {what} as it lies on the checkout belt."
            if name == f"monitor_{stem}_{k}":
                return f"The {what} as the till's monitor shows it."
    return PURPOSE[name]

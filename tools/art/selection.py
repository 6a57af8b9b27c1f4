"""Character selection and the level map."""

import math

from svg import Svg, fmt, rrect_path, heart_path, smooth_path, lighten, darken
from parts import (INK, panel, sparkle, scatter_sparkles, bokeh, sunburst, seeded, heart, gold_star, glossy_rrect,
                   scheme, lipstick)
import props

# Where the level map expects its five buttons (centres, design pixels); the map background has pads there.
MAP_SPOTS = {
    "makeup": (190, 470),
    "dressup": (420, 280),
    "photo": (640, 480),
    "shopping": (860, 280),
    "checkout": (1090, 470),
}
PODIUMS = (320, 640, 960)  # centre x of the three podiums on the selection stage; their tops are at y 640


# ---- character selection -------------------------------------------------------

def build_select():
    rnd = seeded("select")
    s = Svg(1280, 720)
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#d6c2ff"), (0.6, "#ffc6e4"), (1, "#ff9ccc")]))
    sunburst(s, 640, 0, 1200, 30, "#ffffff", 0.1)
    # Arched wall panels behind the podiums.
    for x in PODIUMS:
        s.path(f"M{x - 150},650 V230 Q{x - 150},90 {x},90 Q{x + 150},90 {x + 150},230 V650 Z",
               fill=s.linear([(0, "#fff4fb"), (1, "#ffd6ea")]), stroke=INK, stroke_width=5, opacity=0.95)
        s.path(f"M{x - 128},650 V238 Q{x - 128},112 {x},112 Q{x + 128},112 {x + 128},238 V650 Z", fill="none",
               stroke="#ffb8d8", stroke_width=4, stroke_dasharray="12 9")
        for k in range(7):
            a = math.pi + k * math.pi / 6
            s.circle(x + 150 * math.cos(a), 230 + 140 * math.sin(a), 8, fill="#fff6c8", stroke=INK, stroke_width=2.5)
    bokeh(s, rnd, (0, 0, 1280, 600), 18, ("#ffffff", "#fff0a8"), 20, 60, 0.35)
    # Floor.
    s.rect(0, 620, 1280, 100, fill=s.linear([(0, "#ff8fc0"), (1, "#d13a7d")]))
    s.line(0, 620, 1280, 620, stroke=INK, stroke_width=5)
    for i in range(0, 1280, 80):
        s.path(f"M{i + 40},620 L{(i + 40 - 640) * 1.6 + 640},720", stroke="#ffffff", stroke_width=3, opacity=0.2)
    # Podiums the girls stand on.
    for x in PODIUMS:
        s.ellipse(x, 668, 150, 34, fill=INK, opacity=0.25)
        s.path(f"M{x - 140},640 V664 A140,30 0 0 0 {x + 140},664 V640 Z", fill=s.linear([(0, "#b98cff"), (1, "#7238d6")]),
               stroke=INK, stroke_width=4)
        s.ellipse(x, 640, 140, 30, fill=s.linear([(0, "#fff4fb"), (1, "#ffc2e0")]), stroke=INK, stroke_width=4)
        s.ellipse(x, 640, 110, 20, fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="10 8")
    props.curtain(s, 0, 150, 720, "#9d63ff", -1, folds=4)
    props.curtain(s, 1130, 150, 720, "#9d63ff", 1, folds=4)
    props.valance(s, 1280, 60, "#7238d6", n=12)
    scatter_sparkles(s, rnd, (160, 80, 1120, 600), 22, 6, 16, opacity=0.85)

    glow = Svg(440, 720)
    glow.polygon([(170, 0), (270, 0), (420, 690), (20, 690)], fill=glow.linear([(0, "#ffffff", 0.55), (1, "#fff6c8", 0.1)]))
    glow.ellipse(220, 640, 210, 70, fill=glow.radial([(0, "#ffffff", 0.9), (0.5, "#fff6a8", 0.5), (1, "#ffd6ea", 0)]))
    glow.ellipse(220, 380, 200, 340, fill=glow.radial([(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    for x, y, r in ((60, 200, 14), (380, 260, 16), (90, 480, 12), (360, 520, 14), (220, 60, 10)):
        sparkle(glow, x, y, r)
    return [("select_bg", s), ("select_glow", glow)]


# ---- level map ------------------------------------------------------------------

def map_background(s, rnd):
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#9fdcff"), (0.35, "#d9f2ff"), (0.36, "#b6f0a8"), (1, "#6ed08a")]))
    for x, y, w in ((160, 60, 200), (520, 40, 150), (900, 70, 230), (1180, 40, 140)):
        props.cloud(s, x, y, w, opacity=0.95)
    # Distant pastel town along the horizon.
    for i, (x, w, h, col) in enumerate(((40, 120, 120, "#ffc2e0"), (170, 90, 160, "#d9c2ff"), (270, 130, 110, "#fff0a8"),
                                        (600, 110, 150, "#b8e4ff"), (720, 140, 120, "#ffd9c2"), (1000, 120, 140, "#ffc2e0"),
                                        (1130, 110, 110, "#b4f6ee"))):
        top = 258 - h
        s.path(rrect_path(x, top, w, h, 10), fill=col, stroke=INK, stroke_width=3, opacity=0.9)
        s.polygon([(x - 8, top + 4), (x + w / 2, top - 34), (x + w + 8, top + 4)], fill=darken(col, 0.15), stroke=INK,
                  stroke_width=3, stroke_linejoin="round", opacity=0.9)
        for wy in range(int(top) + 20, 240, 36):
            for wx in range(int(x) + 16, int(x + w) - 24, 34):
                s.rect(wx, wy, 16, 18, rx=4, fill="#ffffff", opacity=0.8)
    s.path("M0,258 Q320,230 640,258 T1280,252 V720 H0 Z", fill=s.linear([(0, "#a6ea98"), (1, "#5ec87a")]), stroke=INK,
           stroke_width=4)
    for _ in range(30):
        x, y = rnd.uniform(0, 1280), rnd.uniform(300, 700)
        s.path(f"M{fmt(x)},{fmt(y)} q3,-10 6,0 q3,-12 6,0", fill="none", stroke="#3fae5e", stroke_width=3, stroke_linecap="round")
    # Winding path through the five pads.
    pts = [(-40, 600), (90, 560)] + [MAP_SPOTS[k] for k in ("makeup", "dressup", "photo", "shopping", "checkout")] + [(1200, 360),
                                                                                                                     (1320, 330)]
    d = smooth_path(pts, close=False, tension=0.9)
    s.path(d, fill="none", stroke=INK, stroke_width=70, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke="#ffd6ea", stroke_width=62, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke="#ffb8d8", stroke_width=30, stroke_linecap="round", stroke_linejoin="round", opacity=0.5)
    s.path(d, fill="none", stroke="#ffffff", stroke_width=6, stroke_dasharray="18 18", stroke_linecap="round")
    for x, y in MAP_SPOTS.values():
        s.ellipse(x, y + 86, 120, 34, fill=INK, opacity=0.25)
        s.ellipse(x, y + 70, 120, 36, fill=s.linear([(0, "#fff4e8"), (1, "#ffd9c2")]), stroke=INK, stroke_width=4)
        s.ellipse(x, y + 70, 96, 24, fill="none", stroke="#ffb8d8", stroke_width=3, stroke_dasharray="10 8")
    # Trees, flowers and a fountain, kept clear of the pads.
    for x, y, h, col in ((60, 400, 120, "#4fd16a"), (330, 700, 110, "#36c48f"), (560, 250, 90, "#4fd16a"),
                         (770, 690, 120, "#4fd16a"), (990, 700, 100, "#36c48f"), (1230, 600, 130, "#4fd16a"),
                         (700, 330, 80, "#36c48f"), (1010, 330, 90, "#4fd16a")):
        props.tree(s, x, y, h, col)
    for _ in range(26):
        x, y = rnd.uniform(20, 1260), rnd.uniform(300, 710)
        if any(abs(x - sx) < 140 and abs(y - sy - 30) < 130 for sx, sy in MAP_SPOTS.values()):
            continue
        props.flower(s, x, y, rnd.uniform(4, 7), rnd.choice(("#ff8fc0", "#ffffff", "#ffd23f", "#b58cff")))
    fx, fy = 880, 655
    s.ellipse(fx, fy, 70, 22, fill="#8fd6ff", stroke=INK, stroke_width=4)
    s.path(rrect_path(fx - 12, fy - 60, 24, 60, 8), fill="#ffffff", stroke=INK, stroke_width=3)
    s.path(f"M{fx},{fy - 60} Q{fx - 40},{fy - 90} {fx - 50},{fy - 10} M{fx},{fy - 60} Q{fx + 40},{fy - 90} {fx + 50},{fy - 10}",
           fill="none", stroke="#bfe8ff", stroke_width=6, stroke_linecap="round")
    scatter_sparkles(s, rnd, (0, 0, 1280, 260), 10, 6, 12)


def frame(s, col, size=180):
    glossy_rrect(s, 6, 6, size - 12, size - 12, 44, col, lip=12, outline=5)
    s.circle(size / 2, size / 2 - 8, 58, fill=s.radial([(0, "#ffffff"), (1, lighten(scheme(col)["light"], 0.4))]),
             stroke=INK, stroke_width=4)


def icon_makeup(s, cx, cy):
    props.compact(s, cx + 18, cy + 22, 26, "#2fd3c4")
    lipstick(s, cx - 16, cy + 40, 80, "#ff3f8a", tilt=-14)
    props.brush(s, cx + 30, cy + 12, 62, 28, "#ffd23f")


def icon_dressup(s, cx, cy):
    props.hanger(s, cx, cy - 50, 70)
    props.dress(s, cx, cy - 22, 80, "#9d63ff")


def icon_photo(s, cx, cy):
    s.path(rrect_path(cx - 44, cy - 22, 88, 62, 14), fill=s.linear([(0, "#8fd6ff"), (1, "#2185dc")]), stroke=INK, stroke_width=4)
    s.path(rrect_path(cx - 18, cy - 36, 36, 18, 6), fill="#45b4ff", stroke=INK, stroke_width=4)
    s.circle(cx, cy + 9, 22, fill="#ffffff", stroke=INK, stroke_width=4)
    s.circle(cx, cy + 9, 14, fill=s.radial([(0, "#b8e4ff"), (1, "#176bb8")]), stroke=INK, stroke_width=3)
    s.circle(cx - 5, cy + 4, 4, fill="#ffffff")
    s.rect(cx + 22, cy - 16, 14, 8, rx=3, fill="#ffd23f", stroke=INK, stroke_width=2.5)
    sparkle(s, cx + 40, cy - 36, 12, glow=False)


def icon_shopping(s, cx, cy):
    props.shopping_bag(s, cx + 16, cy + 40, 58, "#ff5fa2")
    props.shopping_bag(s, cx - 18, cy + 44, 50, "#ffd23f", heart=False)
    s.path(heart_path(cx - 18, cy + 20, 8), fill="#ffffff", stroke=INK, stroke_width=2)


def icon_checkout(s, cx, cy):
    s.path(f"M{cx - 46},{cy + 44} L{cx - 38},{cy} H{cx + 38} L{cx + 46},{cy + 44} Z", fill=s.linear([(0, "#b4f6ee"), (1, "#16a59a")]),
           stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.path(rrect_path(cx - 30, cy - 36, 50, 30, 6), fill="#fff4e8", stroke=INK, stroke_width=4)
    s.path(rrect_path(cx - 24, cy - 30, 38, 16, 4), fill="#4fd16a", stroke=INK, stroke_width=2.5)
    for r in range(2):
        for c in range(4):
            s.rect(cx - 30 + c * 16, cy + 8 + r * 13, 12, 9, rx=3, fill="#ffffff", stroke=INK, stroke_width=2)
    s.rect(cx - 48, cy + 42, 96, 12, rx=4, fill="#ffd23f", stroke=INK, stroke_width=3)
    s.circle(cx + 36, cy - 24, 13, fill=s.linear([(0, "#fff6a8"), (1, "#ffb21c")]), stroke=INK, stroke_width=3)
    s.path(heart_path(cx + 36, cy - 24, 5), fill="#ffffff")


ICONS = {"makeup": ("pink", icon_makeup), "dressup": ("purple", icon_dressup), "photo": ("blue", icon_photo),
         "shopping": ("yellow", icon_shopping), "checkout": ("teal", icon_checkout)}


def shutter(s, size=180):
    """Rolling shutter over a locked button: same outline as the button frame."""
    x, y, w, h = 6, 6, size - 12, size - 12
    s.path(rrect_path(x, y + 12, w, h - 12, 44), fill="#7a6496", stroke=INK, stroke_width=5)
    s.path(rrect_path(x, y, w, h - 12, 44), fill=s.linear([(0, "#efe6ff"), (1, "#b9a6d9")]), stroke=INK, stroke_width=5)
    for k in range(1, 8):
        yy = y + 16 + k * 17
        half = w / 2 - (12 if k in (1, 7) else 4)
        s.line(size / 2 - half + 6, yy, size / 2 + half - 6, yy, stroke="#9a86bd", stroke_width=3, stroke_linecap="round")
        s.line(size / 2 - half + 6, yy + 3, size / 2 + half - 6, yy + 3, stroke="#ffffff", stroke_width=2, stroke_linecap="round",
               opacity=0.7)
    s.path(rrect_path(size / 2 - 24, y + h - 36, 48, 12, 6), fill="#9a86bd", stroke=INK, stroke_width=3)
    # Padlock.
    cx, cy = size / 2, size / 2 - 10
    s.path(f"M{cx - 18},{cy} V{cy - 12} A18,18 0 0 1 {cx + 18},{cy - 12} V{cy}", fill="none", stroke=INK, stroke_width=12,
           stroke_linecap="round")
    s.path(f"M{cx - 18},{cy} V{cy - 12} A18,18 0 0 1 {cx + 18},{cy - 12} V{cy}", fill="none", stroke="#e6e9f2", stroke_width=6,
           stroke_linecap="round")
    glossy_rrect(s, cx - 30, cy - 6, 60, 48, 12, "yellow", lip=6, outline=4)
    s.circle(cx, cy + 12, 6, fill=INK)
    s.path(f"M{cx - 3},{cy + 14} L{cx - 5},{cy + 28} H{cx + 5} L{cx + 3},{cy + 14} Z", fill=INK)


def lamp(s, lit):
    """Street lamp; the lit picture adds the glowing bulb and rays on the same canvas."""
    cx = 80
    if lit:
        s.circle(cx, 70, 78, fill=s.radial([(0, "#fffbe0", 0.95), (0.45, "#fff06a", 0.55), (1, "#ffd23f", 0)]))
        for k in range(10):
            a = math.radians(k * 36 + 18)
            s.line(cx + 44 * math.cos(a), 70 + 44 * math.sin(a), cx + 66 * math.cos(a), 70 + 66 * math.sin(a), stroke="#fff6a8",
                   stroke_width=6, stroke_linecap="round", opacity=0.9)
    s.path(rrect_path(cx - 7, 110, 14, 120, 6), fill="#9d63ff", stroke=INK, stroke_width=4)
    s.path(rrect_path(cx - 26, 222, 52, 18, 8), fill="#7238d6", stroke=INK, stroke_width=4)
    s.circle(cx, 70, 32, fill=s.radial([(0, "#fffdf0"), (0.6, "#fff06a"), (1, "#ffc93c")], cx="40%", cy="35%") if lit
             else s.radial([(0, "#f4f1fa"), (1, "#c9c2d9")], cx="40%", cy="35%"), stroke=INK, stroke_width=4)
    s.path(f"M{cx - 12},{62} Q{cx},{84} {cx + 12},{62}", fill="none", stroke="#e09a12" if lit else "#a9a0bd", stroke_width=3,
           stroke_linecap="round")
    s.path(f"M{cx - 36},{40} Q{cx},{6} {cx + 36},{40} Z", fill="#ff5fa2", stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.circle(cx, 10, 7, fill="#ffd23f", stroke=INK, stroke_width=3)
    s.path(rrect_path(cx - 14, 100, 28, 14, 5), fill="#7238d6", stroke=INK, stroke_width=3)
    s.ellipse(cx - 12, 60, 6, 9, fill="#ffffff", opacity=0.8)


def build_map():
    rnd = seeded("map")
    out = []
    bg = Svg(1280, 720)
    map_background(bg, rnd)
    out.append(("map_bg", bg))
    for name, (col, draw) in ICONS.items():
        s = Svg(180, 180)
        frame(s, col)
        draw(s, 90, 82)
        out.append((f"btn_{name}", s))
    sh = Svg(180, 180)
    shutter(sh)
    out.append(("shutter", sh))
    for lit in (False, True):
        s = Svg(160, 240)
        lamp(s, lit)
        out.append(("light_on" if lit else "light_off", s))

    rate = Svg(660, 480)
    panel(rate, 6, 40, 648, 434, rim="yellow", header="pink", header_h=80)
    rate.circle(330, 150, 48, fill=rate.radial([(0, "#ffe0f0"), (1, "#ffb8d8")]), stroke=INK, stroke_width=4)
    heart(rate, 330, 152, 26, fill="#ff5fa2")
    for i in range(5):
        x = 330 + (i - 2) * 92
        gold_star(rate, x, 262 - (8 if i == 2 else 0), 38 + (6 if i == 2 else 0), width=4)
    for x, y, r in ((80, 120, 14), (580, 130, 16), (60, 400, 10), (600, 410, 12)):
        sparkle(rate, x, y, r)
    out.append(("rate_dialog", rate))

    pop = Svg(600, 420)
    panel(pop, 6, 40, 588, 374, rim="blue", header="purple", header_h=72)
    pop.circle(300, 170, 70, fill=pop.radial([(0, "#f6eeff"), (1, "#d9c2ff")]), stroke=INK, stroke_width=4)
    props.hanger(pop, 300, 110, 64)
    props.dress(pop, 300, 134, 86, "#ff5fa2")
    sparkle(pop, 360, 120, 14, glow=False)
    sparkle(pop, 236, 220, 10, glow=False)
    out.append(("popup_panel", pop))
    return out

"""The photo-shoot pictures: the studio, the light, three magazines and their covers, the view finder,
the camera, the hands, the polaroid, the three picture frames, the logo badge and the save button.

No letters are drawn: the magazine names, cover lines and the logo's name are labels the scene writes on
these pictures.
"""

import math

from svg import Svg, fmt, smooth_path, heart_path, rrect_path, star_pts, pts_path, lighten, darken, mix
from parts import (INK, glossy_circle, sparkle, seeded, scatter_sparkles, bokeh, heart, gold_star, crown, icon,
                   sunburst, confetti)
import ui

# Magazine looks: main colour, second colour, pattern. The covers are COVER_W x COVER_H; the choosing
# thumbnails are the same design at MAG_SCALE with a silhouette where the girl will stand.
MAGAZINES = [
    dict(name="glam", colour="#ff5fa2", second="#ffd23f", pattern="burst"),
    dict(name="star", colour="#45b4ff", second="#ffffff", pattern="stars"),
    dict(name="chic", colour="#9d63ff", second="#7de3c8", pattern="hearts"),
]
COVER_W, COVER_H = 460, 680
MAG_W, MAG_H = 230, 340
# The cover the photo ends on is the saved and shared picture: a landscape spread over most of the
# screen, the girl large in its middle, the masthead at the top left, cover lines at the right.
SPREAD_W, SPREAD_H = 1080, 700
FRAME_W, FRAME_H = 230, 170


def studio_bg():
    rnd = seeded("studio")
    s = Svg(1280, 720)
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#3b2a5e"), (1, "#5a3b7e")]))
    for x in range(0, 1280, 80):
        s.rect(x, 0, 2, 560, fill="#ffffff", opacity=0.06)
    # The paper backdrop rolled down from the top, curving into the floor.
    s.path("M90,40 H780 V560 Q780,640 860,660 H10 Q90,640 90,560 Z",
           fill=s.linear([(0, "#ffe6f4"), (0.7, "#ffd0ea"), (1, "#ffc0e0")]), stroke=INK, stroke_width=5)
    s.path(rrect_path(70, 18, 730, 36, 18), fill=s.linear([(0, "#ffffff"), (1, "#d9c8ee")]), stroke=INK, stroke_width=5)
    for cx in (70, 800):
        s.circle(cx, 36, 22, fill="#8a7aa8", stroke=INK, stroke_width=4)
        s.circle(cx, 36, 8, fill="#d9c8ee", stroke=INK, stroke_width=3)
    s.ellipse(435, 340, 280, 240, fill=s.radial([(0, "#ffffff", 0.75), (1, "#ffffff", 0)]))
    # Floor.
    s.rect(0, 600, 1280, 120, fill=s.linear([(0, "#2c1f48"), (1, "#1e1433")]))
    s.path("M0,600 H1280", stroke=INK, stroke_width=4)
    s.ellipse(435, 652, 250, 30, fill="#ffffff", opacity=0.12)
    # Wall shelves for the framed pictures: three soft spots where the frames hang.
    for cx, cy in ((180, 150), (420, 118), (660, 150)):
        s.ellipse(cx, cy + 88, 90, 10, fill="#000000", opacity=0.12)
    # A tall softbox standing at the back right, and cables.
    s.path("M1190,120 L1150,600 M1190,120 L1230,600 M1190,120 V600", stroke="#2a2040", stroke_width=6, fill="none")
    s.path(rrect_path(1120, 40, 140, 110, 14), fill=s.linear([(0, "#fffbe8"), (1, "#ffe9a8")]), stroke=INK, stroke_width=5)
    s.path("M880,700 Q980,640 1080,690 T1280,670", fill="none", stroke="#140d24", stroke_width=6)
    bokeh(s, rnd, (800, 180, 1280, 600), 10, ("#ffb8d8", "#b8e4ff", "#fff0a8"), 14, 40, 0.25)
    scatter_sparkles(s, rnd, (100, 60, 780, 560), 14, 5, 12, ("#ffffff", "#fff6a8"), opacity=0.8)
    return s


def studio_light():
    """A round beauty dish on a stand; it moves in beside the girl once a magazine is chosen."""
    s = Svg(260, 460)
    s.path("M130,200 L70,450 M130,200 L190,450 M130,200 V450", stroke="#2a2040", stroke_width=8, stroke_linecap="round")
    s.path("M130,200 L70,450 M130,200 L190,450 M130,200 V450", stroke="#6a5a88", stroke_width=3, stroke_linecap="round")
    s.path(rrect_path(120, 170, 20, 40, 6), fill="#6a5a88", stroke=INK, stroke_width=3)
    s.circle(130, 110, 104, fill=s.radial([(0, "#ffffff", 0.9), (1, "#fff3c0", 0)]), opacity=0.8)
    s.ellipse(130, 110, 92, 92, fill=s.linear([(0, "#d9d2ea"), (1, "#8a7aa8")]), stroke=INK, stroke_width=5)
    s.ellipse(130, 110, 74, 74, fill=s.radial([(0, "#ffffff"), (0.6, "#fff8d8"), (1, "#ffe39a")]), stroke=INK, stroke_width=3)
    s.circle(130, 110, 20, fill="#ffffff", stroke="#e0c870", stroke_width=3)
    sparkle(s, 100, 80, 16, glow=False)
    return s


def cover_art(m, w, h, silhouette=False):
    """A magazine cover: a bright patterned page, a masthead band, cover-line strips and a corner badge."""
    s = Svg(w, h)
    k = w / COVER_W
    col, sec = m["colour"], m["second"]
    s.path(rrect_path(8 * k, 12 * k, w - 8 * k, h - 12 * k, 14 * k), fill="#000000", opacity=0.25)
    s.path(rrect_path(3, 3, w - 6, h - 12 * k, 14 * k),
           fill=s.linear([(0, lighten(col, 0.55)), (0.6, lighten(col, 0.25)), (1, col)]), stroke=INK, stroke_width=5 * k)
    cx, cy = w / 2, h * 0.55
    rnd = seeded("cover" + m["name"])
    if m["pattern"] == "burst":
        sunburst(s, cx, cy, w * 0.5, 22, "#ffffff", 0.22, rot=5)
    elif m["pattern"] == "stars":
        for _ in range(22):
            x, y = rnd.uniform(20 * k, w - 20 * k), rnd.uniform(140 * k, h - 60 * k)
            s.path(pts_path(star_pts(x, y, rnd.uniform(8, 16) * k, 4 * k)), fill="#ffffff", opacity=0.45)
    else:
        for _ in range(18):
            x, y = rnd.uniform(20 * k, w - 20 * k), rnd.uniform(140 * k, h - 60 * k)
            s.path(heart_path(x, y, rnd.uniform(8, 16) * k), fill="#ffffff", opacity=0.4)
    s.ellipse(cx, cy + 40 * k, w * 0.36, h * 0.34, fill=s.radial([(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    # Masthead band (the name is written on it by the scene).
    s.path(rrect_path(22 * k, 22 * k, w - 56 * k, 118 * k, 18 * k), fill=s.linear([(0, lighten(col, 0.1)), (1, darken(col, 0.2))]),
           stroke=INK, stroke_width=4 * k)
    s.path(rrect_path(34 * k, 30 * k, w - 80 * k, 26 * k, 12 * k), fill="#ffffff", opacity=0.35)
    crown(s, w - 74 * k, 70 * k, 46 * k)
    # Cover-line strips down the right side.
    for i, y in enumerate((200, 270, 340)):
        s.path(rrect_path(w - 150 * k, y * k, 118 * k, 44 * k, 10 * k), fill=sec if i % 2 == 0 else "#ffffff", stroke=INK,
               stroke_width=3 * k, opacity=0.92)
    # A round badge low on the left.
    bx, by = 84 * k, h - 118 * k
    s.path(pts_path(star_pts(bx, by, 56 * k, 44 * k, n=14)), fill=sec, stroke=INK, stroke_width=3.5 * k)
    s.circle(bx, by, 36 * k, fill="#ffffff", stroke=INK, stroke_width=3 * k)
    heart(s, bx, by, 16 * k, fill=col, width=2.5 * k)
    # Barcode corner.
    s.rect(w - 110 * k, h - 86 * k, 76 * k, 52 * k, fill="#ffffff", stroke=INK, stroke_width=2.5 * k)
    for i in range(12):
        s.rect(w - 104 * k + i * 5.6 * k, h - 80 * k, (2 + (i % 3)) * k, 34 * k, fill=INK)
    if silhouette:
        # Where the girl will stand: a dashed outline and a question sparkle.
        d = smooth_path([(cx, 170 * k), (cx + 44 * k, 186 * k), (cx + 52 * k, 250 * k), (cx + 30 * k, 300 * k), (cx + 70 * k, 330 * k),
                         (cx + 90 * k, 560 * k), (cx - 90 * k, 560 * k), (cx - 70 * k, 330 * k), (cx - 30 * k, 300 * k),
                         (cx - 52 * k, 250 * k), (cx - 44 * k, 186 * k)], tension=0.6)
        s.path(d, fill="#ffffff", opacity=0.55, stroke=INK, stroke_width=3 * k, stroke_dasharray=f"{fmt(14 * k)} {fmt(10 * k)}")
        sparkle(s, cx, 330 * k, 40 * k, glow=True, fill="#fff6a8")
        scatter_sparkles(s, rnd, (40 * k, 160 * k, w - 40 * k, h - 40 * k), 6, 5 * k, 10 * k)
    return s


def cover_spread(m):
    """The photo's cover: the magazine's page in landscape, laid out round a large girl at x 0.55."""
    w, h = SPREAD_W, SPREAD_H
    s = Svg(w, h)
    col, sec = m["colour"], m["second"]
    s.path(rrect_path(10, 14, w - 12, h - 16, 18), fill="#000000", opacity=0.25)
    s.path(rrect_path(3, 3, w - 8, h - 12, 18),
           fill=s.linear([(0, lighten(col, 0.55)), (0.6, lighten(col, 0.25)), (1, col)]), stroke=INK, stroke_width=6)
    cx, cy = w * 0.55, h * 0.55
    rnd = seeded("spread" + m["name"])
    if m["pattern"] == "burst":
        sunburst(s, cx, cy, w * 0.62, 30, "#ffffff", 0.2, rot=5)
    elif m["pattern"] == "stars":
        for _ in range(46):
            x, y = rnd.uniform(20, w - 20), rnd.uniform(30, h - 40)
            s.path(pts_path(star_pts(x, y, rnd.uniform(9, 18), 4.5)), fill="#ffffff", opacity=0.45)
    else:
        for _ in range(40):
            x, y = rnd.uniform(20, w - 20), rnd.uniform(30, h - 40)
            s.path(heart_path(x, y, rnd.uniform(9, 18)), fill="#ffffff", opacity=0.4)
    s.ellipse(cx, cy + 20, w * 0.26, h * 0.46, fill=s.radial([(0, "#ffffff", 0.75), (1, "#ffffff", 0)]))
    # Masthead band at the top left (the name is written on it by the scene), a crown on its corner.
    s.path(rrect_path(24, 22, 470, 128, 22), fill=s.linear([(0, lighten(col, 0.1)), (1, darken(col, 0.2))]),
           stroke=INK, stroke_width=5)
    s.path(rrect_path(38, 32, 440, 28, 14), fill="#ffffff", opacity=0.35)
    crown(s, 40, 30, 52)
    # Cover-line strips down the right side, clear of the girl.
    for i, y in enumerate((190, 290, 390)):
        s.path(rrect_path(800, y, 250, 62, 14), fill=sec if i % 2 == 0 else "#ffffff", stroke=INK, stroke_width=4,
               opacity=0.94)
    # A round badge low on the left, and the barcode in the bottom right corner.
    bx, by = 130, h - 130
    s.path(pts_path(star_pts(bx, by, 74, 58, n=16)), fill=sec, stroke=INK, stroke_width=4.5)
    s.circle(bx, by, 48, fill="#ffffff", stroke=INK, stroke_width=4)
    heart(s, bx, by, 22, fill=col, width=3)
    s.rect(w - 140, h - 104, 100, 64, fill="#ffffff", stroke=INK, stroke_width=3)
    for i in range(16):
        s.rect(w - 132 + i * 5.6, h - 96, 2 + (i % 3), 44, fill=INK)
    scatter_sparkles(s, rnd, (40, 170, w - 40, h - 40), 10, 6, 14)
    return s


def view_finder():
    s = Svg(340, 440)
    c = "#ffffff"
    for x, y, dx, dy in ((20, 20, 1, 1), (320, 20, -1, 1), (20, 420, 1, -1), (320, 420, -1, -1)):
        d = f"M{x},{y + dy * 60} V{y} H{x + dx * 60}"
        s.path(d, fill="none", stroke=INK, stroke_width=12, stroke_linecap="round", stroke_linejoin="round")
        s.path(d, fill="none", stroke=c, stroke_width=6, stroke_linecap="round", stroke_linejoin="round")
    s.circle(170, 220, 46, fill="none", stroke=INK, stroke_width=8)
    s.circle(170, 220, 46, fill="none", stroke=c, stroke_width=4)
    for a in range(0, 360, 90):
        r = math.radians(a)
        x0, y0 = 170 + 54 * math.cos(r), 220 + 54 * math.sin(r)
        x1, y1 = 170 + 76 * math.cos(r), 220 + 76 * math.sin(r)
        s.line(x0, y0, x1, y1, stroke=INK, stroke_width=8, stroke_linecap="round")
        s.line(x0, y0, x1, y1, stroke=c, stroke_width=4, stroke_linecap="round")
    s.circle(292, 52, 12, fill="#ff3f5a", stroke=INK, stroke_width=3)
    for i in range(4):
        s.rect(36 + i * 22, 44, 16, 12, rx=2, fill=c, stroke=INK, stroke_width=2, opacity=0.95 if i < 3 else 0.35)
    return s


def camera_button():
    s = Svg(200, 170)
    s.path(rrect_path(12, 44, 176, 112, 26), fill="#000000", opacity=0.25, transform="translate(0,6)")
    s.path(rrect_path(12, 40, 176, 112, 26), fill=s.linear([(0, "#ff9fcb"), (0.5, "#ff5fa2"), (1, "#d13a7d")]), stroke=INK,
           stroke_width=5)
    s.path(rrect_path(60, 16, 80, 34, 10), fill="#ff8fc0", stroke=INK, stroke_width=5)
    s.rect(22, 60, 30, 14, rx=6, fill="#ffffff", stroke=INK, stroke_width=3)
    s.circle(100, 96, 46, fill="#3b2a5e", stroke=INK, stroke_width=5)
    s.circle(100, 96, 34, fill=s.radial([(0, "#b8e4ff"), (0.6, "#45b4ff"), (1, "#176bb8")], cx="40%", cy="35%"), stroke=INK,
             stroke_width=3)
    s.circle(88, 84, 10, fill="#ffffff", opacity=0.9)
    s.circle(160, 64, 8, fill="#ffd23f", stroke=INK, stroke_width=2.5)
    s.path(rrect_path(24, 46, 152, 14, 7), fill="#ffffff", opacity=0.35)
    return s


def hint_hand():
    """A pointing hand for the hint: the fingertip is at the top left corner area (20, 14)."""
    s = Svg(130, 160)
    skin, ink = "#ffe2d1", "#c47f67"
    with s.group(transform="rotate(-20,65,80)"):
        s.path(rrect_path(40, 10, 26, 84, 13), fill=skin, stroke=ink, stroke_width=4)
        s.path(smooth_path([(34, 70), (104, 66), (112, 110), (96, 150), (46, 152), (30, 118)], tension=0.6), fill=skin,
               stroke=ink, stroke_width=4)
        for x in (72, 88):
            s.path(f"M{x},72 v22", stroke=ink, stroke_width=3, stroke_linecap="round")
        s.path("M34,96 Q20,100 24,118", fill="none", stroke=ink, stroke_width=4, stroke_linecap="round")
        s.path(rrect_path(40, 138, 64, 22, 8), fill="#45b4ff", stroke=INK, stroke_width=4)
        s.ellipse(53, 20, 6, 4, fill="#ffffff", opacity=0.7)
    return s


def stylist_hand():
    """A stylist's hand reaching in from the left with a powder brush for a last touch-up."""
    s = Svg(300, 170)
    skin, ink = "#f6c9a8", "#b0705a"
    s.path("M0,96 Q70,86 140,92 L150,124 Q70,130 0,128 Z", fill="#ff8fc0", stroke=INK, stroke_width=4)
    s.path(rrect_path(0, 88, 26, 44, 8), fill="#ffffff", stroke=INK, stroke_width=3)
    s.path(smooth_path([(136, 86), (188, 78), (206, 96), (196, 128), (146, 132)], tension=0.6), fill=skin, stroke=ink, stroke_width=4)
    with s.group(transform="rotate(-28,200,92)"):
        s.path(rrect_path(170, 84, 96, 14, 7), fill="#9d63ff", stroke=INK, stroke_width=3)
        s.path(rrect_path(258, 80, 18, 22, 4), fill="#e6e9f2", stroke=INK, stroke_width=3)
        s.path("M274,78 Q300,70 298,91 Q300,112 274,104 Z", fill="#ffb8d8", stroke=INK, stroke_width=3)
    for y in (96, 108, 120):
        s.path(f"M188,{y} q14,2 14,8", fill="none", stroke=ink, stroke_width=3, stroke_linecap="round")
    sparkle(s, 280, 40, 14, glow=False, fill="#fff6a8")
    return s


def polaroid():
    """The white instant-photo card; the captured picture goes in its window (560 x 315 at (30, 28))."""
    s = Svg(620, 460)
    s.path(rrect_path(10, 16, 600, 440, 10), fill="#000000", opacity=0.3)
    s.path(rrect_path(4, 4, 600, 440, 10), fill=s.linear([(0, "#ffffff"), (1, "#f1ecf4")]), stroke=INK, stroke_width=5)
    s.rect(30, 28, 560, 315, fill="#2c1f48", stroke=INK, stroke_width=3)
    s.path(rrect_path(250, 0, 120, 30, 6), fill="#ffe27a", opacity=0.85, transform="rotate(-4,310,15)")
    heart(s, 560, 396, 14)
    return s


def picture_frame(kind):
    """A frame for the wall; the picture (shown 0.14 times its size) fills the window 180 x 102 at the centre."""
    s = Svg(FRAME_W, FRAME_H)
    cx, cy = FRAME_W / 2, FRAME_H / 2
    if kind == 1:
        s.path(rrect_path(6, 10, FRAME_W - 12, FRAME_H - 14, 10), fill="#000000", opacity=0.3)
        s.path(rrect_path(4, 4, FRAME_W - 12, FRAME_H - 14, 10), fill=s.linear([(0, "#fff3a0"), (0.5, "#ffcc33"), (1, "#e08a0c")]),
               stroke=INK, stroke_width=4)
        for x in range(18, FRAME_W - 10, 20):
            s.circle(x, 12, 4, fill="#fff6c8", stroke=INK, stroke_width=1.5)
            s.circle(x, FRAME_H - 18, 4, fill="#fff6c8", stroke=INK, stroke_width=1.5)
    elif kind == 2:
        s.path(rrect_path(6, 10, FRAME_W - 12, FRAME_H - 14, 26), fill="#000000", opacity=0.3)
        s.path(rrect_path(4, 4, FRAME_W - 12, FRAME_H - 14, 26), fill=s.linear([(0, "#ffc6df"), (1, "#ff5fa2")]), stroke=INK,
               stroke_width=4)
        for x, y in ((20, 20), (FRAME_W - 28, 20), (20, FRAME_H - 26), (FRAME_W - 28, FRAME_H - 26)):
            heart(s, x, y, 10, fill="#ffffff", width=2)
    else:
        s.path(rrect_path(6, 10, FRAME_W - 12, FRAME_H - 14, 8), fill="#000000", opacity=0.3)
        s.path(rrect_path(4, 4, FRAME_W - 12, FRAME_H - 14, 8), fill=s.linear([(0, "#b8e4ff"), (1, "#2185dc")]), stroke=INK,
               stroke_width=4)
        for x, y in ((22, 22), (FRAME_W - 30, 22), (22, FRAME_H - 28), (FRAME_W - 30, FRAME_H - 28)):
            gold_star(s, x, y, 11, width=2)
    s.rect(cx - 94, cy - 57, 188, 110, fill="#fffaf3", stroke=INK, stroke_width=3)
    s.rect(cx - 90, cy - 53, 180, 102, fill="#e9e1f0")
    sparkle(s, cx, cy - 2, 16, glow=False, fill="#ffffff")
    return s


def logo_badge():
    """The game's badge for the saved picture; its name is written in the pink band (x 60-290, y 40-96)."""
    s = Svg(320, 130)
    s.path(rrect_path(8, 30, 304, 92, 46), fill="#000000", opacity=0.25)
    s.path(rrect_path(4, 24, 304, 92, 46), fill=s.linear([(0, "#ffb8d8"), (0.5, "#ff5fa2"), (1, "#d13a7d")]), stroke=INK,
           stroke_width=5)
    s.path(rrect_path(20, 32, 272, 20, 10), fill="#ffffff", opacity=0.4)
    crown(s, 46, 44, 56)
    sparkle(s, 292, 28, 14, glow=False, fill="#fff6a8")
    return s


def save_button():
    name, s = ui.round_button("btn_save", 124, "purple", ui.camera_icon)
    # A small downward arrow badge: keep it.
    s.circle(96, 96, 20, fill="#4fd16a", stroke=INK, stroke_width=3.5)
    s.path("M96,84 V104 M88,96 L96,104 L104,96", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
           stroke_linejoin="round")
    return s


def button_strip():
    """The dark backing of the end buttons' strip at the right of the cover: it lies over the studio's softbox
    and cables, so that the buttons and their names read the same on every magazine."""
    s = Svg(172, 712)
    s.path(rrect_path(4, 4, 164, 704, 30), fill=s.linear([(0, "#4a2f6e"), (1, "#2a1a45")]), stroke=INK, stroke_width=5)
    s.path(rrect_path(14, 14, 144, 684, 22), fill="none", stroke="#ffffff", stroke_width=2, opacity=0.18)
    return s


def build():
    out = [("studio_bg", studio_bg()), ("studio_light", studio_light()), ("view_finder", view_finder()),
           ("camera_button", camera_button()), ("hint_hand", hint_hand()), ("stylist_hand", stylist_hand()),
           ("polaroid", polaroid()), ("logo", logo_badge()), ("btn_save", save_button())]
    out.append(("button_strip", button_strip()))
    for i, m in enumerate(MAGAZINES, start=1):
        out.append((f"cover_{i}", cover_spread(m)))
        out.append((f"magazine_{i}", cover_art(m, MAG_W, MAG_H, silhouette=True)))
        out.append((f"frame_{i}", picture_frame(i)))
    return out


PURPOSE = {
    "studio_bg": "Photo studio: paper backdrop (x 90-780) with the set's floor glow at x 435, dark walls and floor.",
    "studio_light": "Studio beauty-dish light on a stand; slides in beside the girl.",
    "button_strip": "Dark rounded backing of the end buttons' strip at the right edge (centre x 1195), over the softbox.",
    "view_finder": "Camera view finder: corner brackets, focus ring and record light (tap target).",
    "camera_button": "Big pink camera button that takes the photo.",
    "hint_hand": "Pointing hint hand; the fingertip is near the top left.",
    "stylist_hand": "A stylist's hand with a powder brush, reaching in from the left edge.",
    "polaroid": "Instant-photo card; the captured picture fills its window 560 x 315 at (30, 28).",
    "logo": "The game's badge shown on saved pictures; the name goes in the pink band (x 60-290, y 40-96).",
    "btn_save": "Round save button (camera with a download arrow).",
}


def purpose(name):
    if name in PURPOSE:
        return PURPOSE[name]
    kind, i = name.rsplit("_", 1)
    m = MAGAZINES[int(i) - 1]["name"]
    if kind == "cover":
        return (f"Magazine cover {i} ({m}), {SPREAD_W}x{SPREAD_H}, the photo's cover: masthead band x 24-494, y 22-150 for its "
                f"name, cover lines at x 800-1050 (y 190, 290, 390), the girl at x 594.")
    if kind == "magazine":
        return f"Magazine {i} ({m}) to choose, {MAG_W}x{MAG_H}: the cover with a silhouette where the girl will stand."
    if kind == "frame":
        return f"Picture frame {i}, {FRAME_W}x{FRAME_H}: the picture fills its window 180 x 102 at the centre."
    raise SystemExit(f"no description for photoshoot/{name}: add it to tools/art/photoshoot.py")

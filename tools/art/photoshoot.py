"""The photo-shoot pictures: the studio, the light, three magazines and their covers, the view finder,
the camera, the hands, the polaroid, the three picture frames, the logo badge and the save button.

The names on the magazines to choose are drawn as lettering of their own; the big covers' names and
cover lines and the logo's name are labels the scene writes on these pictures.
"""

import math

from svg import Svg, fmt, smooth_path, heart_path, rrect_path, star_pts, pts_path, lighten, darken, mix
from parts import (INK, glossy_circle, sparkle, seeded, scatter_sparkles, bokeh, heart, gold_star, crown, icon,
                   sunburst, confetti)
import ui

# Magazine looks: the name on its masthead, main colour, second colour, pattern, masthead style. The covers are COVER_W x COVER_H; the choosing
# thumbnails are the same design at MAG_SCALE with a silhouette where the girl will stand.
MAGAZINES = [
    dict(name="glam", title="GLAM", colour="#ff5fa2", second="#ffd23f", pattern="burst", masthead="swash"),
    dict(name="star", title="STAR", colour="#45b4ff", second="#ffffff", pattern="stars", masthead="star"),
    dict(name="chic", title="CHIC", colour="#9d63ff", second="#7de3c8", pattern="hearts", masthead="rules"),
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


# The mastheads' letters as strokes in a box 100 units high (top 0, baseline 100), with their widths.
LETTERS = {
    "G": ("M80,22 Q68,0 44,0 Q4,0 4,50 Q4,100 46,100 Q80,100 82,62 H50", 86),
    "L": ("M8,0 V100 H64", 68),
    "A": ("M4,100 L40,0 L76,100 M18,64 H62", 80),
    "M": ("M6,100 V0 L46,64 L86,0 V100", 92),
    "S": ("M74,18 Q64,0 40,0 Q8,0 8,26 Q8,48 40,50 Q74,52 74,76 Q74,100 40,100 Q12,100 4,80", 78),
    "T": ("M4,0 H76 M40,0 V100", 80),
    "R": ("M8,100 V0 H44 Q74,0 74,27 Q74,54 44,54 H8 M42,54 L74,100", 80),
    "C": ("M80,20 Q68,0 46,0 Q6,0 6,50 Q6,100 46,100 Q68,100 80,80", 84),
    "H": ("M8,0 V100 M72,0 V100 M8,50 H72", 80),
    "I": ("M10,0 V100", 20),
}
# Serifs for the fine style: short bars across the ends of the straight strokes.
SERIFS = {"H": "M-4,0 H20 M60,0 H84 M-4,100 H20 M60,100 H84", "I": "M-2,0 H22 M-2,100 H22"}

# Each masthead's lettering: rim and face colours and widths (units), line ends, slant, gap, size.
LETTERING = {
    "swash": dict(rim=INK, face="#ffffff", rim_w=30, face_w=15, cap="round", join="round", slant=-14, gap=14, k=0.38),
    "star": dict(rim="#173a7a", face="#ffd23f", rim_w=36, face_w=20, cap="square", join="miter", slant=0, gap=20, k=0.36),
    "rules": dict(rim="#ffffff", face="#4a1d7a", rim_w=22, face_w=11, cap="butt", join="miter", slant=0, gap=26, k=0.44),
}


def masthead(s, word, style, cx, cy):
    """The magazine's name in its own lettering, centred on (cx, cy)."""
    st = LETTERING[style]
    k = st["k"]
    widths = [LETTERS[ch][1] for ch in word]
    total = sum(widths) + st["gap"] * (len(word) - 1)
    skew = f" skewX({st['slant']})" if st["slant"] else ""
    base = f"translate({fmt(cx - total * k / 2 + (30 * k if st['slant'] else 0))},{fmt(cy - 50 * k)}) scale({fmt(k)}){skew}"
    layers = [("rim", st["rim"], st["rim_w"]), ("face", st["face"], st["face_w"])]
    if style == "swash":
        layers.insert(0, ("shadow", INK, st["rim_w"]))
    for name, colour, width in layers:
        dy = 6 if name == "shadow" else 0
        with s.group(transform=f"translate(0,{dy}) {base}", opacity=0.3 if name == "shadow" else None):
            x = 0
            for ch, w in zip(word, widths):
                d = LETTERS[ch][0] + (" " + SERIFS[ch] if style == "rules" and ch in SERIFS else "")
                s.path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap=st["cap"],
                       stroke_linejoin=st["join"], transform=f"translate({x},0)")
                x += w + st["gap"]


def girl_silhouette(s, cx, top, k, col):
    """The cover girl as a solid silhouette: her hair, head, shoulders and a flared dress, one hand on
    her hip; k scales her (1 is 400 pixels tall)."""
    def P(x, y):
        return (cx + x * k, top + y * k)
    hair = smooth_path([P(0, 0), P(48, 10), P(66, 60), P(70, 150), P(56, 190), P(-56, 190), P(-70, 150), P(-66, 60),
                        P(-48, 10)], tension=0.7)
    body = smooth_path([P(-20, 120), P(20, 120), P(24, 150), P(70, 168), P(84, 210), P(64, 250), P(52, 236), P(50, 262),
                        P(100, 392), P(-100, 392), P(-50, 262), P(-58, 222), P(-70, 176), P(-24, 150)], tension=0.5)
    s.path(hair, fill=darken(col, 0.25))
    s.path(body, fill=col)
    s.ellipse(cx, top + 78 * k, 40 * k, 50 * k, fill=col)
    # A light rim down one side, so she reads as lit by the studio.
    s.path(f"M{fmt(cx + 44 * k)},{fmt(top + 60 * k)} Q{fmt(cx + 46 * k)},{fmt(top + 110 * k)} {fmt(cx + 26 * k)},{fmt(top + 130 * k)}",
           fill="none", stroke="#ffffff", stroke_width=4 * k, stroke_linecap="round", opacity=0.5)
    s.path(f"M{fmt(cx + 56 * k)},{fmt(top + 268 * k)} Q{fmt(cx + 80 * k)},{fmt(top + 330 * k)} {fmt(cx + 92 * k)},{fmt(top + 386 * k)}",
           fill="none", stroke="#ffffff", stroke_width=4 * k, stroke_linecap="round", opacity=0.4)


def headline(s, x, y, w, h, col, bar, right=False):
    """A cover line: a coloured plaque with two lines of 'text' as bars on it."""
    s.path(rrect_path(x, y, w, h, h * 0.3), fill=col, stroke=INK, stroke_width=2.5)
    for i, f in enumerate((0.78, 0.52)):
        bw = (w - 14) * f
        bx = x + w - 7 - bw if right else x + 7
        s.path(rrect_path(bx, y + 6 + i * (h - 12) / 2, bw, (h - 12) / 2 - 3, 2.5), fill=bar)


def cover_art(m, w, h, silhouette=True):
    """A magazine to choose: its coloured page with its pattern, the masthead with the name in the
    magazine's own lettering, the cover girl's silhouette, two headline plaques, an issue tab with the
    date, a price sticker and the barcode."""
    s = Svg(w, h)
    k = w / COVER_W
    col, sec, style = m["colour"], m["second"], m["masthead"]
    s.path(rrect_path(8 * k, 12 * k, w - 8 * k, h - 12 * k, 14 * k), fill="#000000", opacity=0.25)
    s.path(rrect_path(3, 3, w - 6, h - 12 * k, 14 * k),
           fill=s.linear([(0, lighten(col, 0.45)), (0.55, lighten(col, 0.15)), (1, darken(col, 0.08))]), stroke=INK,
           stroke_width=5 * k)
    cx = w / 2
    rnd = seeded("cover" + m["name"])
    if m["pattern"] == "burst":
        sunburst(s, cx, h * 0.6, w * 0.62, 22, "#ffffff", 0.25, rot=5)
    elif m["pattern"] == "stars":
        for _ in range(18):
            x, y = rnd.uniform(20 * k, w - 20 * k), rnd.uniform(220 * k, h - 60 * k)
            s.path(pts_path(star_pts(x, y, rnd.uniform(8, 16) * k, 4 * k)), fill="#ffffff", opacity=0.5)
    else:
        for _ in range(16):
            x, y = rnd.uniform(20 * k, w - 20 * k), rnd.uniform(220 * k, h - 60 * k)
            s.path(heart_path(x, y, rnd.uniform(8, 16) * k), fill="#ffffff", opacity=0.45)
    s.ellipse(cx, h * 0.62, w * 0.4, h * 0.3, fill=s.radial([(0, "#ffffff", 0.75), (1, "#ffffff", 0)]))
    if silhouette:
        girl_silhouette(s, cx + 16 * k, 196 * k, 1.16 * k, darken(col, 0.35))
    # The masthead: the same place on every cover (its middle at y 124 of the full cover), each
    # magazine in its own style.
    my = 124 * k
    if style == "swash":
        # GLAM: a gold band with a ribbon swash under the name.
        s.path(rrect_path(20 * k, my - 64 * k, w - 40 * k, 128 * k, 30 * k),
               fill=s.linear([(0, "#fff3a0"), (0.5, sec), (1, darken(sec, 0.2))]), stroke=INK, stroke_width=4 * k)
        s.path(f"M{fmt(40 * k)},{fmt(my + 48 * k)} Q{fmt(cx)},{fmt(my + 80 * k)} {fmt(w - 40 * k)},{fmt(my + 40 * k)}",
               fill="none", stroke=INK, stroke_width=14 * k, stroke_linecap="round")
        s.path(f"M{fmt(40 * k)},{fmt(my + 48 * k)} Q{fmt(cx)},{fmt(my + 80 * k)} {fmt(w - 40 * k)},{fmt(my + 40 * k)}",
               fill="none", stroke=col, stroke_width=7 * k, stroke_linecap="round")
        s.path(rrect_path(36 * k, my - 54 * k, w - 72 * k, 22 * k, 11 * k), fill="#ffffff", opacity=0.5)
    elif style == "star":
        # STAR: the name across a big gold star, with small stars round it.
        s.path(pts_path(star_pts(cx, my + 4 * k, 96 * k, 50 * k)), fill="#ffd23f", stroke=INK, stroke_width=4 * k,
               stroke_linejoin="round")
        s.path(rrect_path(28 * k, my - 40 * k, w - 56 * k, 80 * k, 40 * k), fill=darken(col, 0.3), stroke=INK, stroke_width=4 * k)
        for x, y, r in ((40, my / k - 70, 14), (w / k - 44, my / k - 66, 12), (w / k - 36, my / k + 56, 10)):
            s.path(pts_path(star_pts(x * k, y * k, r * k, r * 0.45 * k)), fill="#ffffff", stroke=INK, stroke_width=2 * k)
    else:
        # CHIC: a slim band between fine double rules, with a little bow.
        for y in (my - 60 * k, my - 50 * k, my + 50 * k, my + 60 * k):
            s.path(f"M{fmt(24 * k)},{fmt(y)} H{fmt(w - 24 * k)}", stroke=INK, stroke_width=3 * k, stroke_linecap="round")
        s.path(rrect_path(24 * k, my - 42 * k, w - 48 * k, 84 * k, 8 * k), fill=s.linear([(0, sec), (1, darken(sec, 0.25))]),
               stroke=INK, stroke_width=3.5 * k)
        for kk in (-1, 1):
            s.path(f"M{fmt(cx)},{fmt(my + 58 * k)} l{fmt(kk * 20 * k)},{fmt(-10 * k)} l0,{fmt(20 * k)} Z", fill=col, stroke=INK,
                   stroke_width=2.5 * k, stroke_linejoin="round")
        s.circle(cx, my + 58 * k, 6 * k, fill=col, stroke=INK, stroke_width=2.5 * k)
    masthead(s, m["title"], style, cx, my)
    # The issue tab at the top right: the month's number and the year as bars.
    tx, ty = w - 92 * k, 16 * k
    s.path(rrect_path(tx, ty, 74 * k, 30 * k, 8 * k), fill="#ffffff", stroke=INK, stroke_width=2.5 * k)
    for i, bw in enumerate((18, 34)):
        s.path(rrect_path(tx + (8 + i * 24) * k, ty + 10 * k, bw * k, 10 * k, 3 * k), fill=darken(col, 0.2))
    # Two headline plaques down the left.
    headline(s, 18 * k, 250 * k, 150 * k, 56 * k, "#ffffff", darken(col, 0.25))
    headline(s, 18 * k, 326 * k, 124 * k, 56 * k, sec, INK)
    # The price sticker, low on the left: a burst with a coin and its figure as bars.
    bx, by = 84 * k, h - 118 * k
    s.path(pts_path(star_pts(bx, by, 60 * k, 46 * k, n=14)), fill="#ff4d6d" if style != "swash" else "#45b4ff", stroke=INK,
           stroke_width=3.5 * k)
    s.circle(bx, by, 36 * k, fill="#ffffff", stroke=INK, stroke_width=3 * k)
    s.path(rrect_path(bx - 22 * k, by - 14 * k, 44 * k, 12 * k, 4 * k), fill=INK)
    s.path(rrect_path(bx - 14 * k, by + 4 * k, 28 * k, 10 * k, 4 * k), fill=darken(col, 0.2))
    # Barcode corner.
    s.rect(w - 110 * k, h - 86 * k, 76 * k, 52 * k, fill="#ffffff", stroke=INK, stroke_width=2.5 * k)
    for i in range(12):
        s.rect(w - 104 * k + i * 5.6 * k, h - 80 * k, (2 + (i % 3)) * k, 34 * k, fill=INK)
    scatter_sparkles(s, rnd, (40 * k, 200 * k, w - 40 * k, h - 160 * k), 4, 5 * k, 9 * k)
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
        return (f"Magazine {i} ({m}) to choose, {MAG_W}x{MAG_H}: its cover with the masthead (the name in "
                f"its own lettering), the cover girl's silhouette, headline plaques, issue tab, price sticker and barcode.")
    if kind == "frame":
        return f"Picture frame {i}, {FRAME_W}x{FRAME_H}: the picture fills its window 180 x 102 at the centre."
    raise SystemExit(f"no description for photoshoot/{name}: add it to tools/art/photoshoot.py")

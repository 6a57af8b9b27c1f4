"""The three girls, drawn as layers on one shared 360 x 660 canvas so that every layer stacks.

Anchor points (design pixels on that canvas) are listed in ANCHORS and in the sprite manifest;
make-up and dress-up items are drawn to them.
"""

import math

from svg import Svg, fmt, smooth_path, lighten, darken, heart_path, mix
from parts import INK, sparkle, glossy_pill

W, H = 360, 660

ANCHORS = {
    "eye_left": (148, 160),
    "eye_right": (212, 160),
    "brows_y": 121,
    "nose": (180, 190),
    "lips": (180, 213),
    "cheek_left": (132, 196),
    "cheek_right": (228, 196),
    "ear_left": (104, 168),
    "ear_right": (256, 168),
    "earlobe_left": (103, 184),
    "earlobe_right": (257, 184),
    "neck": (180, 262),
    "necklace": (180, 290),
    "shoulder_left": (128, 290),
    "shoulder_right": (232, 290),
    "waist": (180, 400),
    "hand_left": (98, 484),
    "hand_right": (262, 484),
    "foot_left": (155, 632),
    "foot_right": (205, 632),
    "head_top": (180, 28),
}

GIRLS = {
    "sophia": dict(
        skin="#ffe2d1", skin_shade="#f6c1a8", skin_ink="#c47f67",
        hair="#ffd45e", hair_light="#fff2ad", hair_dark="#e3a531", hair_ink="#a86a1c",
        iris="#3c9dff", iris_dark="#1d5fc4", iris_light="#a8dcff",
        lips="#ff7d9c", lips_dark="#e0527a", blush="#ff9fb4",
        top="#8fd0ff", top_dark="#4fa7ec", shorts="#ffffff", shorts_dark="#d4e6ff",
        plate="blue", style="long"),
    "emma": dict(
        skin="#b97853", skin_shade="#9b5e3e", skin_ink="#5e3420",
        hair="#4a2c20", hair_light="#8a5a42", hair_dark="#2a1810", hair_ink="#180c07",
        iris="#8a4b22", iris_dark="#4f2710", iris_light="#d19a6a",
        lips="#c9566b", lips_dark="#96384d", blush="#e0707e",
        top="#ffd44d", top_dark="#f0a820", shorts="#9d63ff", shorts_dark="#7238d6",
        plate="purple", style="curly"),
    "olivia": dict(
        skin="#ffe8dc", skin_shade="#f5c3ac", skin_ink="#c98369",
        hair="#d9562c", hair_light="#fb9357", hair_dark="#a8371b", hair_ink="#72200e",
        iris="#38b85c", iris_dark="#1d7d3a", iris_light="#a6f0b0",
        lips="#ff8a8a", lips_dark="#e05a66", blush="#ff9f9f",
        top="#7de3c8", top_dark="#35b899", shorts="#ff8fc0", shorts_dark="#e0508f",
        plate="teal", style="pigtails", freckles=True),
}

NAMES = ("sophia", "emma", "olivia")

# ---- shared shapes ----------------------------------------------------------

FACE = [(180, 60), (232, 72), (256, 118), (256, 170), (244, 208), (216, 234), (180, 244), (144, 234), (116, 208),
        (104, 170), (104, 118), (128, 72)]

EYE_RX, EYE_RY = 22, 24


def face_path():
    return smooth_path(FACE)


def arm(s, g, side):
    """One arm hanging slightly away from the body: -1 the one on the left of the screen, 1 the right."""
    skin, ink = g["skin"], g["skin_ink"]
    line = dict(stroke=ink, stroke_width=3.5, stroke_linejoin="round", stroke_linecap="round")

    def X(k):
        return 180 + side * k
    d = smooth_path([(X(46), 278), (X(64), 290), (X(72), 340), (X(80), 400), (X(90), 468), (X(70), 470), (X(62), 404),
                     (X(54), 344), (X(48), 306)], tension=0.6)
    s.path(d, fill=skin, **line)
    # Hand: a rounded palm with the thumb towards the body.
    hx, hy = X(82), ANCHORS["hand_right"][1]
    s.path(smooth_path([(hx - 13, hy - 20), (hx + 13, hy - 20), (hx + 15, hy + 2), (hx + 8, hy + 16), (hx - 8, hy + 16),
                        (hx - 15, hy + 2)], tension=0.8), fill=skin, **line)
    s.path(f"M{fmt(hx - side * 11)},{fmt(hy - 10)} q{fmt(-side * 9)},{fmt(6)} {fmt(-side * 5)},{fmt(16)} q{fmt(side * 5)},{fmt(2)} {fmt(side * 8)},{fmt(-4)}",
           fill=skin, **line)


def body_parts(s, g, arms=True):
    skin, ink = g["skin"], g["skin_ink"]
    sw = 3.5
    line = dict(stroke=ink, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")
    # Legs first, so the shorts and torso sit over their tops.
    for side in (-1, 1):
        x = 180 + side * 22
        d = smooth_path([(x - side * 2, 430), (x + side * 22, 432), (x + side * 16, 520), (x + side * 15, 566),
                         (x + side * 9, 618), (x - side * 8, 618), (x - side * 12, 566), (x - side * 12, 520),
                         (x - side * 18, 470)], tension=0.6)
        s.path(d, fill=skin, **line)
        s.path(f"M{fmt(x - side * 3)},{fmt(524)} q{fmt(side * 4)},{fmt(4)} {fmt(side * 1)},{fmt(9)}", fill="none",
               stroke=g["skin_shade"], stroke_width=3, stroke_linecap="round")
        # Simple feet, toes pointing out a little.
        fx = x + side * 3
        s.path(smooth_path([(fx - 11, 612), (fx + 11, 612), (fx + 13 + side * 4, 634), (fx + 5 + side * 7, 647),
                            (fx - 7 + side * 5, 647), (fx - 13, 634)], tension=0.6), fill=skin, **line)
    # Arms hang slightly away from the body.
    if arms:
        for side in (-1, 1):
            arm(s, g, side)
    # Torso.
    d = smooth_path([(152, 266), (208, 266), (236, 280), (244, 300), (230, 360), (222, 402), (232, 440), (128, 440),
                     (138, 402), (130, 360), (116, 300), (124, 280)], tension=0.6)
    s.path(d, fill=skin, **line)
    # Neck with a soft shadow under the chin.
    s.path(smooth_path([(162, 226), (198, 226), (200, 272), (180, 280), (160, 272)], tension=0.4), fill=skin, **line)
    s.path("M163,246 Q180,262 197,246 L197,236 L163,236 Z", fill=g["skin_shade"], opacity=0.7)
    # Ears behind the face outline.
    for side in (-1, 1):
        ex = 180 + side * 76
        s.ellipse(ex, 168, 13, 20, fill=skin, **line)
        s.path(f"M{fmt(ex - side * 2)},{fmt(158)} q{fmt(side * 6)},{fmt(8)} 0,{fmt(18)}", fill="none", stroke=g["skin_shade"],
               stroke_width=3, stroke_linecap="round")
    s.path(face_path(), fill=skin, **line)
    # Nose: a tiny curve and a lighter tip.
    s.path("M183,184 Q187,192 180,195", fill="none", stroke=ink, stroke_width=2.6, stroke_linecap="round")
    s.ellipse(178, 188, 3, 2, fill="#ffffff", opacity=0.35)
    # Bare lips: what shows while the lip layer is off (a lipstick is going on); every lip layer covers them.
    lx, ly = ANCHORS["lips"]
    s.path(f"M{fmt(lx - 15)},{fmt(ly)} Q{fmt(lx)},{fmt(ly - 8)} {fmt(lx + 15)},{fmt(ly)} Q{fmt(lx)},{fmt(ly + 10)} {fmt(lx - 15)},{fmt(ly)} Z",
           fill=mix(g["skin_shade"], g["lips"], 0.35), opacity=0.8)
    s.path(f"M{fmt(lx - 14)},{fmt(ly)} Q{fmt(lx)},{fmt(ly + 3)} {fmt(lx + 14)},{fmt(ly)}", fill="none", stroke=ink,
           stroke_width=2, stroke_linecap="round", opacity=0.7)
    # Faint natural blush; the make-up blush goes over it.
    for cx, cy in (ANCHORS["cheek_left"], ANCHORS["cheek_right"]):
        s.ellipse(cx, cy, 16, 9, fill=s.radial([(0, g["blush"], 0.55), (1, g["blush"], 0)]))
    if g.get("freckles"):
        for cx, cy in (ANCHORS["cheek_left"], ANCHORS["cheek_right"]):
            for dx, dy in ((-8, -3), (-2, -6), (4, -2), (9, -5), (-5, 3), (2, 2)):
                s.circle(cx + dx, cy + dy - 4, 1.5, fill="#c9744e", opacity=0.8)
    # Collarbones.
    s.path("M160,286 Q168,290 174,288 M186,288 Q192,290 200,286", fill="none", stroke=g["skin_shade"], stroke_width=2.5,
           stroke_linecap="round")


def base_outfit(s, g):
    """Camisole and shorts: the girl's plain look under the dress-up items."""
    ink = INK
    line = dict(stroke=ink, stroke_width=3.5, stroke_linejoin="round")
    # Shorts.
    d = smooth_path([(130, 416), (230, 416), (238, 470), (186, 474), (180, 452), (174, 474), (122, 470)], tension=0.3)
    s.path(d, fill=s.linear([(0, g["shorts"]), (1, g["shorts_dark"])]), **line)
    s.path("M132,428 H228", stroke=g["shorts_dark"], stroke_width=3, fill="none")
    # Camisole with straps and a little bow.
    s.path("M146,272 L150,306 M214,272 L210,306", stroke=ink, stroke_width=7, stroke_linecap="round", fill="none")
    s.path("M146,272 L150,306 M214,272 L210,306", stroke=g["top"], stroke_width=3.5, stroke_linecap="round", fill="none")
    d = smooth_path([(134, 312), (160, 302), (180, 310), (200, 302), (226, 312), (236, 360), (232, 424), (128, 424),
                     (124, 360)], tension=0.4)
    s.path(d, fill=s.linear([(0, lighten(g["top"], 0.35)), (0.6, g["top"]), (1, g["top_dark"])]), **line)
    for y in (340, 372, 404):
        s.path(f"M128,{y} Q180,{y + 8} 232,{y}", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.45,
               stroke_linecap="round")
    s.path(heart_path(180, 320, 6), fill="#ffffff", stroke=ink, stroke_width=2)


def body(g):
    s = Svg(W, H)
    body_parts(s, g)
    base_outfit(s, g)
    return s


def skin(g):
    """The body alone, for screens that dress the girl in a layer of their own."""
    s = Svg(W, H)
    body_parts(s, g)
    return s


def outfit(g):
    s = Svg(W, H)
    base_outfit(s, g)
    return s


def brows(g):
    s = Svg(W, H)
    col = darken(g["hair"], 0.25) if g["style"] != "curly" else g["hair_light"]
    for side in (-1, 1):
        cx = 180 + side * 32
        s.path(f"M{fmt(cx - side * 16)},{fmt(123)} Q{fmt(cx)},{fmt(112)} {fmt(cx + side * 17)},{fmt(120)}", fill="none",
               stroke=g["hair_ink"], stroke_width=6.5, stroke_linecap="round")
        s.path(f"M{fmt(cx - side * 16)},{fmt(123)} Q{fmt(cx)},{fmt(112)} {fmt(cx + side * 17)},{fmt(120)}", fill="none",
               stroke=col, stroke_width=3.5, stroke_linecap="round")
    return s


# ---- eyes -----------------------------------------------------------------

def eye_whites(s):
    for cx, cy in (ANCHORS["eye_left"], ANCHORS["eye_right"]):
        s.ellipse(cx, cy, EYE_RX, EYE_RY, fill=s.linear([(0, "#dfe6f5"), (0.35, "#ffffff"), (1, "#ffffff")]),
                  stroke="#3a2030", stroke_width=2)


def irises(s, g):
    """The iris and pupil of both eyes in the colours g["iris"], g["iris_dark"], g["iris_light"]."""
    for cx, cy in (ANCHORS["eye_left"], ANCHORS["eye_right"]):
        iy = cy + 3
        s.circle(cx, iy, 16, fill=s.radial([(0, g["iris_light"]), (0.55, g["iris"]), (1, g["iris_dark"])], cy="70%", r="65%"),
                 stroke="#2a1420", stroke_width=2)
        s.circle(cx, iy + 1, 8, fill="#1b0f1a")
        s.circle(cx - 6, iy - 6, 5.5, fill="#ffffff")
        s.circle(cx + 6, iy + 6, 2.5, fill="#ffffff", opacity=0.9)
        s.path(f"M{fmt(cx - 10)},{fmt(iy + 8)} Q{fmt(cx)},{fmt(iy + 14)} {fmt(cx + 10)},{fmt(iy + 8)}", fill="none",
               stroke=g["iris_light"], stroke_width=2.5, stroke_linecap="round", opacity=0.8)


def lash_lines(s):
    for side, (cx, cy) in ((-1, ANCHORS["eye_left"]), (1, ANCHORS["eye_right"])):
        top = cy - EYE_RY
        d = (f"M{fmt(cx - side * (EYE_RX + 2))},{fmt(cy - 2)} Q{fmt(cx - side * 14)},{fmt(top - 3)} {fmt(cx + side * 2)},{fmt(top - 1)} "
             f"Q{fmt(cx + side * 18)},{fmt(top + 2)} {fmt(cx + side * (EYE_RX + 4))},{fmt(cy - 8)}")
        s.path(d, fill="none", stroke="#241019", stroke_width=5.5, stroke_linecap="round")
        ox, oy = cx + side * (EYE_RX + 3), cy - 8
        s.path(f"M{fmt(ox)},{fmt(oy)} l{fmt(side * 6)},{fmt(-5)} M{fmt(ox - side * 4)},{fmt(oy - 5)} l{fmt(side * 5)},{fmt(-6)}",
               stroke="#241019", stroke_width=3.5, stroke_linecap="round", fill="none")
        s.path(f"M{fmt(cx - side * 12)},{fmt(cy + EYE_RY - 1)} Q{fmt(cx)},{fmt(cy + EYE_RY + 2)} {fmt(cx + side * 12)},{fmt(cy + EYE_RY - 2)}",
               fill="none", stroke="#7a4a55", stroke_width=2, stroke_linecap="round", opacity=0.7)


def eyes_closed(g):
    """Lids in skin colour that fully cover the open eyes, with a happy closed lash curve."""
    s = Svg(W, H)
    for side, (cx, cy) in ((-1, ANCHORS["eye_left"]), (1, ANCHORS["eye_right"])):
        s.ellipse(cx + side * 3, cy - 3, EYE_RX + 13, EYE_RY + 8, fill=g["skin"])
        s.ellipse(cx, cy - 6, EYE_RX + 4, EYE_RY - 2, fill=s.linear([(0, g["skin_shade"], 0.0), (1, g["skin_shade"], 0.45)]))
        d = (f"M{fmt(cx - side * (EYE_RX + 1))},{fmt(cy + 1)} Q{fmt(cx)},{fmt(cy + 15)} {fmt(cx + side * (EYE_RX + 3))},{fmt(cy - 3)}")
        s.path(d, fill="none", stroke="#241019", stroke_width=5, stroke_linecap="round")
        for k, t in enumerate((0.35, 0.6, 0.85)):
            x = cx - side * (EYE_RX + 1) + side * (2 * EYE_RX + 4) * t
            y = cy + 1 + 14 * 4 * t * (1 - t) * 0.9 - 4 * t
            s.line(x, y + 2, x + side * (1 + k * 2), y + 8, stroke="#241019", stroke_width=2.6, stroke_linecap="round")
        s.path(f"M{fmt(cx + side * (EYE_RX + 3))},{fmt(cy - 3)} l{fmt(side * 7)},{fmt(-4)}", stroke="#241019", stroke_width=3.5,
               stroke_linecap="round")
    return s


def eyes_open(g):
    s = Svg(W, H)
    eye_whites(s)
    irises(s, g)
    lash_lines(s)
    return s


# ---- lips -----------------------------------------------------------------

def lips_shape(s, g, colour=None, dark=None):
    cx, cy = ANCHORS["lips"]
    col, dk = colour or g["lips"], dark or g["lips_dark"]
    upper = (f"M{fmt(cx - 18)},{fmt(cy)} Q{fmt(cx - 10)},{fmt(cy - 9)} {fmt(cx - 4)},{fmt(cy - 6)} Q{fmt(cx)},{fmt(cy - 4)} "
             f"{fmt(cx + 4)},{fmt(cy - 6)} Q{fmt(cx + 10)},{fmt(cy - 9)} {fmt(cx + 18)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + 3)} {fmt(cx - 18)},{fmt(cy)} Z")
    lower = (f"M{fmt(cx - 17)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + 3)} {fmt(cx + 17)},{fmt(cy)} Q{fmt(cx + 12)},{fmt(cy + 12)} "
             f"{fmt(cx)},{fmt(cy + 12)} Q{fmt(cx - 12)},{fmt(cy + 12)} {fmt(cx - 17)},{fmt(cy)} Z")
    s.path(lower, fill=s.linear([(0, col), (1, dk)]), stroke=darken(dk, 0.3), stroke_width=2, stroke_linejoin="round")
    s.path(upper, fill=dk, stroke=darken(dk, 0.3), stroke_width=2, stroke_linejoin="round")
    s.path(f"M{fmt(cx - 17)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + 4)} {fmt(cx + 17)},{fmt(cy)}", fill="none", stroke=darken(dk, 0.35),
           stroke_width=2.2, stroke_linecap="round")
    s.ellipse(cx - 4, cy + 6, 5, 2.2, fill="#ffffff", opacity=0.6)


def lips(g):
    s = Svg(W, H)
    lips_shape(s, g)
    return s


def smile(s, g):
    """A wide open smile that covers the resting lips (used for the title's smile loop)."""
    cx, cy = ANCHORS["lips"]
    s.ellipse(cx, cy + 2, 24, 14, fill=g["skin"])
    d = (f"M{fmt(cx - 22)},{fmt(cy - 4)} Q{fmt(cx)},{fmt(cy)} {fmt(cx + 22)},{fmt(cy - 4)} Q{fmt(cx + 18)},{fmt(cy + 20)} "
         f"{fmt(cx)},{fmt(cy + 20)} Q{fmt(cx - 18)},{fmt(cy + 20)} {fmt(cx - 22)},{fmt(cy - 4)} Z")
    s.path(d, fill="#8a2140", stroke=darken(g["lips_dark"], 0.3), stroke_width=2.5, stroke_linejoin="round")
    s.path(f"M{fmt(cx - 16)},{fmt(cy - 1)} Q{fmt(cx)},{fmt(cy + 3)} {fmt(cx + 16)},{fmt(cy - 1)} L{fmt(cx + 14)},{fmt(cy + 4)} "
           f"Q{fmt(cx)},{fmt(cy + 7)} {fmt(cx - 14)},{fmt(cy + 4)} Z", fill="#ffffff")
    s.ellipse(cx, cy + 14, 9, 4.5, fill="#ff7f9a")
    s.path(d, fill="none", stroke=g["lips_dark"], stroke_width=2, stroke_linejoin="round")


# ---- hair -----------------------------------------------------------------

def hair_long(s, g):
    """Long straight hair with a side-swept fringe; the curtains fall in front of the shoulders."""
    pts = [(150, 244), (160, 258), (158, 290), (146, 340), (142, 400), (148, 430), (132, 424), (118, 436), (104, 424),
           (88, 432), (80, 400), (76, 320), (82, 220), (84, 140), (100, 82), (138, 44), (180, 32), (226, 42), (262, 78),
           (278, 140), (280, 220), (286, 320), (282, 400), (274, 432), (258, 424), (244, 436), (228, 424), (212, 430),
           (218, 400), (214, 340), (202, 290), (200, 258), (212, 244), (236, 222), (250, 190), (254, 140), (246, 108),
           (230, 92), (204, 100), (174, 106), (146, 104), (124, 106), (110, 126), (106, 180), (122, 222)]
    main = s.linear([(0, g["hair_light"]), (0.25, g["hair"]), (1, g["hair_dark"])])
    s.path(smooth_path(pts, tension=0.5), fill=main, stroke=g["hair_ink"], stroke_width=3.5, stroke_linejoin="round")
    # Fringe sweep lines and strands.
    for d in ("M200,52 Q168,88 128,126", "M226,60 Q214,96 176,122", "M244,86 Q238,104 226,100",
              "M96,200 Q92,300 100,410", "M264,200 Q270,300 262,410", "M124,250 Q118,330 124,420", "M236,250 Q244,330 238,420"):
        s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round", opacity=0.8)
    s.path("M116,78 Q150,46 200,44", fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round", opacity=0.45)
    s.path("M92,180 Q90,230 96,270", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.35)
    # A small pink clip.
    s.path(heart_path(244, 96, 9), fill=g.get("clip", "#ff5fa2"), stroke=INK, stroke_width=2.5, transform="rotate(20,244,96)")


def hair_curly(s, g):
    """Big soft curls framing the face down to the shoulders."""
    base = [(140, 240), (150, 262), (138, 300), (100, 312), (70, 280), (62, 200), (66, 120), (96, 56), (150, 22), (210, 22),
            (264, 56), (294, 120), (298, 200), (290, 280), (260, 312), (222, 300), (210, 262), (220, 240), (244, 214), (254, 160),
            (248, 110), (222, 96), (180, 100), (138, 96), (112, 110), (106, 160), (116, 214)]
    s.path(smooth_path(base, tension=0.5), fill=g["hair_dark"], stroke=g["hair_ink"], stroke_width=3.5, stroke_linejoin="round")
    curl = s.radial([(0, g["hair_light"]), (0.6, g["hair"]), (1, g["hair_dark"])], cx="38%", cy="32%", r="70%")
    ring = []
    for k in range(17):
        t = k / 16.0
        a = math.radians(160 + t * 220)  # from lower left, over the top, to lower right
        ring.append((180 + 104 * math.cos(a), 146 + 104 * math.sin(a) * (1 if math.sin(a) < 0 else 1.3),
                     27 - 5 * abs(t - 0.5) + 3 * math.sin(k * 2.3)))
    side_curls = [(88, 230, 28), (272, 230, 28), (96, 282, 26), (264, 282, 26), (124, 296, 22), (236, 296, 22),
                  (78, 180, 26), (282, 180, 26)]
    for x, y, r in sorted(side_curls + ring, key=lambda c: -c[1]):
        s.circle(x, y, r, fill=curl, stroke=g["hair_ink"], stroke_width=3)
        s.path(f"M{fmt(x - r * 0.45)},{fmt(y - r * 0.1)} Q{fmt(x)},{fmt(y - r * 0.6)} {fmt(x + r * 0.45)},{fmt(y - r * 0.05)}",
               fill="none", stroke=g["hair_light"], stroke_width=3, stroke_linecap="round", opacity=0.7)
    # Fringe curls along the hairline; they stop above the brows.
    for x, y, r in ((118, 98, 17), (146, 84, 19), (180, 80, 20), (214, 84, 19), (242, 98, 17)):
        s.circle(x, y, r, fill=curl, stroke=g["hair_ink"], stroke_width=3)
        s.path(f"M{fmt(x - r * 0.5)},{fmt(y)} Q{fmt(x)},{fmt(y - r * 0.6)} {fmt(x + r * 0.5)},{fmt(y + r * 0.1)}", fill="none",
               stroke=g["hair_light"], stroke_width=3, stroke_linecap="round", opacity=0.7)
    # Headband with a flower.
    s.path("M98,120 Q180,40 262,120", fill="none", stroke=INK, stroke_width=12, stroke_linecap="round")
    band, petal = g.get("band", "#ffd44d"), g.get("flower", "#ff8fc0")
    s.path("M98,120 Q180,40 262,120", fill="none", stroke=band, stroke_width=7, stroke_linecap="round")
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.circle(236 + 10 * math.cos(a), 84 + 10 * math.sin(a), 8, fill=petal, stroke=INK, stroke_width=2.5)
    s.circle(236, 84, 6, fill=band, stroke=INK, stroke_width=2.5)


def hair_pigtails(s, g):
    """Wavy auburn hair with two bunches tied by green ribbons."""
    main = s.linear([(0, g["hair_light"]), (0.3, g["hair"]), (1, g["hair_dark"])])
    line = dict(stroke=g["hair_ink"], stroke_width=3.5, stroke_linejoin="round")
    for side in (-1, 1):
        x = 180 + side * 100
        pts = [(x - side * 10, 226), (x + side * 26, 250), (x + side * 40, 300), (x + side * 30, 350), (x + side * 42, 392),
               (x + side * 18, 420), (x + side * 6, 396), (x - side * 8, 418), (x - side * 20, 380), (x - side * 10, 330),
               (x - side * 24, 280)]
        s.path(smooth_path(pts, tension=0.6), fill=main, **line)
        for d in (f"M{fmt(x)},{fmt(260)} Q{fmt(x + side * 20)},{fmt(320)} {fmt(x + side * 8)},{fmt(390)}",
                  f"M{fmt(x - side * 10)},{fmt(280)} Q{fmt(x + side * 4)},{fmt(330)} {fmt(x - side * 8)},{fmt(380)}"):
            s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round")
    cap = [(150, 238), (124, 226), (104, 200), (86, 210), (80, 160), (88, 100), (120, 54), (180, 34), (240, 54), (272, 100),
           (280, 160), (274, 210), (256, 200), (236, 226), (210, 238), (240, 196), (252, 150), (246, 110), (226, 96),
           (196, 104), (184, 122), (164, 104), (134, 100), (114, 112), (108, 150), (120, 196)]
    s.path(smooth_path(cap, tension=0.5), fill=main, **line)
    for d in ("M184,40 Q186,80 184,120", "M150,50 Q130,80 120,110", "M214,50 Q236,80 244,110", "M100,120 Q92,160 98,200",
              "M260,120 Q268,160 262,200"):
        s.path(d, fill="none", stroke=g["hair_dark"], stroke_width=3, stroke_linecap="round", opacity=0.85)
    s.path("M120,76 Q150,48 176,46", fill="none", stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.4)
    # Ribbons where the bunches are tied.
    ribbon, knot = g.get("ribbon", "#4fd16a"), g.get("ribbon_light", "#b6f5a8")
    for side in (-1, 1):
        x, y = 180 + side * 96, 232
        for k in (-1, 1):
            s.path(f"M{fmt(x)},{fmt(y)} L{fmt(x + k * 22)},{fmt(y - 14)} L{fmt(x + k * 22)},{fmt(y + 14)} Z", fill=ribbon,
                   stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.path(f"M{fmt(x - 4)},{fmt(y + 4)} L{fmt(x - 12)},{fmt(y + 30)} M{fmt(x + 4)},{fmt(y + 4)} L{fmt(x + 12)},{fmt(y + 30)}",
               stroke=INK, stroke_width=7, stroke_linecap="round")
        s.path(f"M{fmt(x - 4)},{fmt(y + 4)} L{fmt(x - 12)},{fmt(y + 30)} M{fmt(x + 4)},{fmt(y + 4)} L{fmt(x + 12)},{fmt(y + 30)}",
               stroke=ribbon, stroke_width=3.5, stroke_linecap="round")
        s.circle(x, y, 7, fill=knot, stroke=INK, stroke_width=3)


HAIR = {"long": hair_long, "curly": hair_curly, "pigtails": hair_pigtails}


def hair(g):
    s = Svg(W, H)
    HAIR[g["style"]](s, g)
    return s


# ---- whole girl and name plate -------------------------------------------------

def draw_full(s, g, closed=False, smiling=False):
    body_parts(s, g)
    base_outfit(s, g)
    eye_whites(s)
    irises(s, g)
    lash_lines(s)
    if smiling:
        smile(s, g)
    else:
        lips_shape(s, g)
    draw_brows_into(s, g)
    HAIR[g["style"]](s, g)


def draw_brows_into(s, g):
    b = brows(g)
    s.body += b.body
    s.defs += b.defs


def nameplate(g):
    s = Svg(300, 96)
    glossy_pill(s, 20, 10, 260, 80, g["plate"], lip=9, outline=4)
    for x in (34, 266):
        s.path(heart_path(x, 50, 13), fill="#ff5fa2", stroke=INK, stroke_width=3)
        s.ellipse(x - 5, 44, 3.5, 2.5, fill="#ffffff", opacity=0.8)
    sparkle(s, 250, 18, 9, glow=False)
    sparkle(s, 62, 80, 6, glow=False)
    return s


def build():
    out = []
    for name in NAMES:
        g = GIRLS[name]
        out.append((f"{name}_body", body(g)))
        out.append((f"{name}_skin", skin(g)))
        out.append((f"{name}_outfit", outfit(g)))
        out.append((f"{name}_brows", brows(g)))
        out.append((f"{name}_eyes_open", eyes_open(g)))
        iris = Svg(W, H)
        irises(iris, g)
        out.append((f"{name}_iris", iris))
        out.append((f"{name}_eyes_closed", eyes_closed(g)))
        out.append((f"{name}_lips", lips(g)))
        sm = Svg(W, H)
        smile(sm, g)
        out.append((f"{name}_smile", sm))
        out.append((f"{name}_hair", hair(g)))
        full = Svg(W, H)
        draw_full(full, g)
        out.append((f"{name}_full", full))
        out.append((f"{name}_nameplate", nameplate(g)))
    whites = Svg(W, H)
    eye_whites(whites)
    out.append(("eye_whites", whites))
    lashes = Svg(W, H)
    lash_lines(lashes)
    out.append(("lashes", lashes))
    return out

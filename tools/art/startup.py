"""Start-up screens: consent, splash, title and loading."""

import math

from svg import Svg, fmt, rrect_path, heart_path
from parts import (INK, panel, ribbon, crown, lipstick, mirror, sparkle, scatter_sparkles, bokeh, sunburst, confetti,
                   seeded, heart, gold_star, shield_path, tick_path, icon)
import props
import girls

PASTELS = ("#ff8fc0", "#ffd23f", "#45b4ff", "#2fd3c4", "#9d63ff", "#ffffff")


def soft_background(s, top, bottom, rnd, hearts=True):
    s.rect(0, 0, s.w, s.h, fill=s.linear([(0, top), (1, bottom)]))
    bokeh(s, rnd, (0, 0, s.w, s.h), 18, ("#ffffff", "#ffd6ea", "#e4d4ff"), 30, 90, 0.35)
    if hearts:
        for _ in range(14):
            x, y = rnd.uniform(0, s.w), rnd.uniform(0, s.h)
            s.path(heart_path(x, y, rnd.uniform(10, 26)), fill="#ffffff", opacity=0.25,
                   transform=f"rotate({rnd.randint(-25, 25)},{fmt(x)},{fmt(y)})")


# ---- consent ------------------------------------------------------------------

def build_consent():
    rnd = seeded("consent")
    bg = Svg(1280, 720)
    soft_background(bg, "#ffd9ec", "#d9c8ff", rnd)
    # Polka dots in a loose grid for a playful wallpaper.
    for iy in range(9):
        for ix in range(17):
            x, y = ix * 80 + (40 if iy % 2 else 0), iy * 84 + 20
            bg.circle(x, y, 7, fill="#ffffff", opacity=0.35)
    scatter_sparkles(bg, rnd, (0, 0, 1280, 720), 26, 6, 16, opacity=0.8)

    p = Svg(840, 560)
    panel(p, 8, 40, 824, 512, r=44, rim="purple", header="pink", header_h=80)
    # Shield emblem at the top-left of the text area: data kept safe.
    cx, cy = 96, 160
    p.circle(cx, cy, 46, fill=p.radial([(0, "#e7fff9"), (1, "#b4f6ee")]), stroke=INK, stroke_width=4)
    icon(p, shield_path(cx, cy, 32), fill="#2fd3c4")
    p.path(tick_path(cx, cy + 2, 16), fill="#ffffff", stroke=INK, stroke_width=3, stroke_linejoin="round")
    # Soft writing area for the question.
    p.path(rrect_path(160, 112, 630, 300, 24), fill="#ffffff", opacity=0.7, stroke="#e8d4ff", stroke_width=3)
    for x, y, r in ((790, 70, 12), (60, 500, 10), (780, 500, 8)):
        sparkle(p, x, y, r, glow=False)
    return [("consent_bg", bg), ("consent_panel", p)]


# ---- splash -------------------------------------------------------------------

def splash_art(s, rnd):
    s.rect(0, 0, 1280, 720, fill=s.radial([(0, "#ffe0f0"), (0.45, "#ff9ccc"), (1, "#a05ce8")], cy="45%", r="75%"))
    sunburst(s, 640, 330, 1100, 24, "#ffffff", 0.13)
    bokeh(s, rnd, (0, 0, 1280, 720), 22, ("#ffffff", "#ffe27a", "#ffd6ea"), 20, 70, 0.45)
    # Glow behind the motif.
    s.circle(640, 340, 300, fill=s.radial([(0, "#ffffff", 0.85), (0.6, "#fff0f8", 0.35), (1, "#ffffff", 0)]))
    # Mirror on a stand with a crown above it, lipstick and perfume at its sides.
    s.path("M610,520 L590,600 H690 L670,520 Z", fill="#ff8fc0", stroke=INK, stroke_width=5, stroke_linejoin="round")
    s.path(rrect_path(560, 592, 160, 30, 15), fill=s.linear([(0, "#ffb8d8"), (1, "#d13a7d")]), stroke=INK, stroke_width=5)
    mirror(s, 640, 360, 150, 185)
    for k in range(3):
        x = 600 + k * 40
        s.path(heart_path(x, 360 + (k % 2) * 20 - 10, 14), fill="#ffffff", opacity=0.5)
    crown(s, 640, 185, 190)
    props.perfume(s, 880, 610, 96, "#b58cff")
    lipstick(s, 420, 612, 170, "#ff3f8a", tilt=-12)
    lipstick(s, 348, 616, 120, "#ff8a3d", tilt=10)
    props.nail_polish(s, 970, 612, 52, "#2fd3c4")
    # Ribbon banner without letters under the mirror.
    ribbon(s, 640, 650, 420, 70, "pink")
    for x, y, r in ((430, 200, 26), (860, 180, 30), (300, 380, 18), (990, 380, 22), (520, 120, 14), (760, 110, 16),
                    (1100, 220, 14), (180, 230, 14)):
        sparkle(s, x, y, r)
    for x, y, sz in ((250, 140, 20), (1040, 130, 22), (160, 520, 16), (1130, 520, 18)):
        heart(s, x, y, sz, fill="#ff5fa2")
    confetti(s, rnd, (0, 0, 1280, 720), 70, PASTELS, avoid=[(420, 120, 860, 640)])


def build_splash():
    s = Svg(1280, 720)
    splash_art(s, seeded("splash"))
    return [("splash", s)]


# ---- title --------------------------------------------------------------------

TITLE_GIRLS_W, TITLE_GIRLS_H = 1000, 460
TITLE_GIRL_X = {"sophia": 200, "emma": 500, "olivia": 800}  # centres of the girls on the group canvas


def title_girl_group(s, name):
    return s.group(transform=f"translate({TITLE_GIRL_X[name] - girls.W / 2},0)")


def build_title():
    rnd = seeded("title")
    out = []
    bg = Svg(1280, 720)
    bg.rect(0, 0, 1280, 720, fill=bg.linear([(0, "#ffc2e0"), (0.55, "#e6c8ff"), (1, "#b98cff")]))
    sunburst(bg, 640, 160, 1300, 28, "#ffffff", 0.12, rot=4)
    bokeh(bg, rnd, (0, 0, 1280, 560), 26, ("#ffffff", "#fff0a8", "#ffd6ea"), 20, 70, 0.4)
    # Stage floor.
    bg.ellipse(640, 760, 820, 190, fill=bg.linear([(0, "#ff9ccc"), (1, "#d13a7d")]), stroke=INK, stroke_width=5)
    bg.ellipse(640, 770, 720, 150, fill=bg.radial([(0, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    for k in range(9):
        x = 160 + k * 120
        bg.circle(x, 628 + abs(k - 4) * 6, 8, fill="#fff6c8", stroke=INK, stroke_width=2.5)
    props.curtain(bg, 0, 250, 720, "#ff5fa2", -1)
    props.curtain(bg, 1030, 250, 720, "#ff5fa2", 1)
    props.valance(bg, 1280, 70, "#d13a7d", n=12)
    props.fairy_lights(bg, 120, 1160, 92, 36, 16, ("#fff06a", "#ff8fc0", "#8fd6ff", "#b6f5a8"))
    scatter_sparkles(bg, rnd, (200, 140, 1080, 560), 22, 6, 16, opacity=0.85)
    out.append(("title_bg", bg))

    # Logo plaque: the game's name is written on it at run time.
    lw, lh = 660, 250
    lg = Svg(lw, lh)
    logo_plaque(lg, lw, lh)
    out.append(("logo_plaque", lg))
    hl = Svg(lw, lh)
    logo_shine(hl, lw, lh)
    out.append(("highlight", hl))

    fl = Svg(1280, 720)
    fl.rect(0, 0, 1280, 720, fill=fl.radial([(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.6), (1, "#fff6fb", 0.0)], r="60%"))
    for k in range(8):
        a = math.radians(k * 45 + 22)
        fl.polygon([(640, 360), (640 + 900 * math.cos(a - 0.03), 360 + 900 * math.sin(a - 0.03)),
                    (640 + 900 * math.cos(a + 0.03), 360 + 900 * math.sin(a + 0.03))], fill="#ffffff", opacity=0.25)
    out.append(("flash", fl))

    grp = Svg(TITLE_GIRLS_W, TITLE_GIRLS_H)
    for name in ("sophia", "olivia", "emma"):
        with title_girl_group(grp, name):
            girls.draw_full(grp, girls.GIRLS[name])
    out.append(("title_girls", grp))
    for i, name in enumerate(girls.NAMES):
        b = Svg(TITLE_GIRLS_W, TITLE_GIRLS_H)
        with title_girl_group(b, name):
            closed = girls.eyes_closed(girls.GIRLS[name])
            b.defs += closed.defs
            b.body += closed.body
        out.append((f"title_blink_{i}", b))
        m = Svg(TITLE_GIRLS_W, TITLE_GIRLS_H)
        with title_girl_group(m, name):
            girls.smile(m, girls.GIRLS[name])
        out.append((f"title_smile_{i}", m))

    ex = Svg(660, 460)
    panel(ex, 6, 40, 648, 414, rim="pink", header="purple", header_h=76)
    teary_face(ex, 330, 190, 62)
    out.append(("exit_dialog", ex))
    return out


def logo_plaque(s, w, h):
    cx = w / 2
    top, bottom = 70, h - 26  # room under the bottom bumps, so the picture does not cut them
    # Scalloped badge: a rounded plaque with bumps along its edge.
    s.path(rrect_path(20, top + 10, w - 40, bottom - top, 70), fill=INK, opacity=0.25)
    body = s.linear([(0, "#ff9ccc"), (0.5, "#ff5fa2"), (1, "#b82a8a")])
    bumps = []
    n = 14
    for i in range(n):
        bumps.append((30 + (w - 60) * (i + 0.5) / n, top + 2))
        bumps.append((30 + (w - 60) * (i + 0.5) / n, bottom - 2))
    for x, y in bumps:
        s.circle(x, y, 20, fill="#ff7fb6", stroke=INK, stroke_width=4)
    s.circle(46, (top + bottom) / 2, 40, fill="#ff7fb6", stroke=INK, stroke_width=4)
    s.circle(w - 46, (top + bottom) / 2, 40, fill="#ff7fb6", stroke=INK, stroke_width=4)
    s.path(rrect_path(16, top, w - 32, bottom - top, 66), fill=body, stroke=INK, stroke_width=5)
    s.path(rrect_path(34, top + 16, w - 68, bottom - top - 32, 50), fill=s.linear([(0, "#b04fe0"), (1, "#7a2fc8")]),
           stroke="#ffffff", stroke_width=5)
    s.path(rrect_path(46, top + 26, w - 92, (bottom - top - 52) * 0.45, 36), fill="#ffffff", opacity=0.18)
    s.path(rrect_path(42, top + 24, w - 84, bottom - top - 48, 44), fill="none", stroke="#ffd6f5", stroke_width=3,
           stroke_dasharray="12 9", stroke_linecap="round")
    crown(s, cx, top + 14, 130)
    for side in (-1, 1):
        heart(s, cx + side * (w / 2 - 40), top + 6, 20, fill="#ffd23f")
        sparkle(s, cx + side * (w / 2 - 90), top - 24, 14)
    for x, y in ((90, bottom - 10), (w - 90, bottom - 10)):
        gold_star(s, x, y, 18, width=3)


def logo_shine(s, w, h):
    """A diagonal glint that lies inside the plaque's purple centre, plus twinkles."""
    top, bottom = 70 + 16, h - 26 - 16
    x0 = w * 0.28
    band = 46
    slant = 60
    s.polygon([(x0, top + 6), (x0 + band, top + 6), (x0 + band - slant, bottom - 6), (x0 - slant, bottom - 6)], fill="#ffffff",
              opacity=0.45)
    s.polygon([(x0 + band + 16, top + 6), (x0 + band + 34, top + 6), (x0 + band + 34 - slant, bottom - 6),
               (x0 + band + 16 - slant, bottom - 6)], fill="#ffffff", opacity=0.3)
    for x, y, r in ((w * 0.72, top - 4, 20), (w * 0.2, bottom - 6, 16), (w * 0.86, bottom - 30, 12)):
        sparkle(s, x, y, r)


def teary_face(s, cx, cy, r):
    s.circle(cx, cy + 6, r, fill=INK, opacity=0.2)
    s.circle(cx, cy, r, fill=s.radial([(0, "#fff6a8"), (1, "#ffc93c")], cx="40%", cy="35%"), stroke=INK, stroke_width=4)
    for side in (-1, 1):
        s.path(f"M{fmt(cx + side * r * 0.5)},{fmt(cy - r * 0.1)} q{fmt(-side * r * 0.18)},{fmt(-r * 0.18)} {fmt(-side * r * 0.36)},{fmt(0)}",
               fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")
        s.circle(cx + side * r * 0.55, cy + r * 0.22, r * 0.13, fill="#ff9fb4", opacity=0.8)
    s.path(f"M{fmt(cx - r * 0.25)},{fmt(cy + r * 0.45)} Q{fmt(cx)},{fmt(cy + r * 0.3)} {fmt(cx + r * 0.25)},{fmt(cy + r * 0.45)}",
           fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")
    tx, ty = cx + r * 0.36, cy + r * 0.1
    s.path(f"M{fmt(tx)},{fmt(ty)} q{fmt(-r * 0.12)},{fmt(r * 0.2)} 0,{fmt(r * 0.26)} q{fmt(r * 0.12)},{fmt(-r * 0.06)} 0,{fmt(-r * 0.26)} Z",
           fill="#8fd6ff", stroke=INK, stroke_width=2.5)
    heart(s, cx + r * 1.2, cy - r * 0.7, 14, fill="#ff5fa2")
    heart(s, cx - r * 1.25, cy - r * 0.5, 10, fill="#ff8fc0")


# ---- loading ------------------------------------------------------------------

def loading_vanity(s, rnd):
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#ffe3f0"), (1, "#ffc2dc")]))
    for i in range(0, 1280, 64):
        s.rect(i, 0, 32, 470, fill="#ffffff", opacity=0.35)
    bokeh(s, rnd, (0, 0, 1280, 460), 14, ("#ffffff", "#fff0a8"), 20, 60, 0.4)
    # Big mirror with bulbs round it.
    s.path(rrect_path(380, 60, 520, 380, 190), fill=s.linear([(0, "#fff2ad"), (1, "#f0a820")]), stroke=INK, stroke_width=6)
    s.path(rrect_path(412, 92, 456, 316, 160), fill=s.linear([(0, "#e9fbff"), (1, "#a6d8ff")]), stroke=INK, stroke_width=4)
    s.polygon([(470, 330), (620, 110), (680, 110), (530, 330)], fill="#ffffff", opacity=0.55)
    s.polygon([(580, 370), (730, 150), (760, 150), (610, 370)], fill="#ffffff", opacity=0.4)
    for k in range(13):
        a = math.pi + k * math.pi / 12
        x, y = 640 + 245 * math.cos(a), 250 + 175 * math.sin(a)
        s.circle(x, y, 22, fill=s.radial([(0, "#ffffff", 0.9), (1, "#fff6a8", 0)]))
        s.circle(x, y, 11, fill="#fffbe0", stroke=INK, stroke_width=3)
    # Dressing table.
    s.path(rrect_path(120, 430, 1040, 60, 20), fill=s.linear([(0, "#ffffff"), (1, "#ffd6ea")]), stroke=INK, stroke_width=5)
    s.path("M170,490 H1110 V720 H170 Z", fill=s.linear([(0, "#ff9ccc"), (1, "#e0508f")]), stroke=INK, stroke_width=5)
    for x in (200, 510, 820):
        s.path(rrect_path(x, 520, 260, 150, 24), fill=s.linear([(0, "#ffb8d8"), (1, "#ff7fb6")]), stroke=INK, stroke_width=4)
        s.path(heart_path(x + 130, 590, 16), fill="#ffd23f", stroke=INK, stroke_width=3)
    lipstick(s, 250, 440, 120, "#ff3f8a", tilt=-6)
    lipstick(s, 300, 440, 96, "#c53bff", tilt=4)
    lipstick(s, 340, 440, 80, "#ff8a3d")
    props.nail_polish(s, 950, 440, 46, "#45b4ff")
    props.nail_polish(s, 1010, 440, 40, "#ff5fa2")
    props.perfume(s, 1090, 440, 70, "#b58cff")
    props.compact(s, 470, 420, 44, "#2fd3c4")
    props.brush(s, 820, 436, 110, 30, "#ff8fc0")
    props.brush(s, 860, 436, 90, 50, "#9d63ff")
    scatter_sparkles(s, rnd, (60, 40, 1220, 420), 18, 8, 18)


def loading_wardrobe(s, rnd):
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#e4d9ff"), (1, "#c6b0ff")]))
    for y in range(0, 720, 60):
        s.rect(0, y, 1280, 2, fill="#ffffff", opacity=0.3)
    bokeh(s, rnd, (0, 0, 1280, 720), 14, ("#ffffff", "#ffd6ea"), 20, 60, 0.4)
    # Wardrobe frame and rail.
    s.path(rrect_path(90, 70, 1100, 600, 40), fill=s.linear([(0, "#fff4e8"), (1, "#ffd9c2")]), stroke=INK, stroke_width=6)
    s.path(rrect_path(120, 100, 1040, 420, 26), fill=s.linear([(0, "#ffe6f2"), (1, "#ffc2dc")]), stroke=INK, stroke_width=4)
    s.path("M90,110 Q640,0 1190,110 L1190,70 Q640,-30 90,70 Z", fill="#ff5fa2", stroke=INK, stroke_width=5)
    s.path(rrect_path(130, 138, 1020, 16, 8), fill="#d9dfe8", stroke=INK, stroke_width=4)
    for i, col in enumerate(("#ff5fa2", "#45b4ff", "#ffd23f", "#9d63ff", "#2fd3c4", "#ff9a3d", "#ff6679")):
        x = 210 + i * 143
        props.hanger(s, x, 128, 90)
        props.dress(s, x, 170, 250 - (i % 2) * 24, col)
    # Shoe shelf.
    s.path(rrect_path(120, 540, 1040, 24, 10), fill="#ffb8d8", stroke=INK, stroke_width=4)
    for i, col in enumerate(("#ff5fa2", "#ffd23f", "#45b4ff", "#9d63ff", "#2fd3c4")):
        x = 230 + i * 205
        props.shoe(s, x - 40, 540, 90, col)
        props.shoe(s, x + 42, 540, 90, col)
    for i, col in enumerate(("#ff8fc0", "#b58cff", "#7de3c8")):
        props.handbag(s, 340 + i * 300, 650, 90, col)
    scatter_sparkles(s, rnd, (100, 20, 1180, 700), 20, 8, 18)


# "Boutique" as round strokes, letter by letter: each letter's path in a box 100 units high (its
# baseline at 100, the x-height from 40, the q's tail to 130) and its width.
SHOP_LETTERS = [
    ("M0,0 V100 M0,0 H22 Q48,0 48,25 Q48,48 22,48 H0 M0,48 H26 Q54,48 54,74 Q54,100 26,100 H0", 56),
    ("M4,70 A24,30 0 1 1 52,70 A24,30 0 1 1 4,70 Z", 56),
    ("M4,40 V76 Q4,100 28,100 Q52,100 52,76 M52,40 V100", 56),
    ("M20,8 V84 Q20,100 38,100 M4,40 H40", 42),
    ("M8,40 V100", 16),
    ("M52,70 A24,30 0 1 0 4,70 A24,30 0 1 0 52,70 M52,40 V130", 56),
    ("M4,40 V76 Q4,100 28,100 Q52,100 52,76 M52,40 V100", 56),
    ("M6,70 H50 Q50,40 28,40 Q4,40 4,70 Q4,100 30,100 Q44,100 50,92", 56),
]
SHOP_GAP = 14


def shop_name(s, cx, baseline, k):
    """The shop's name centred on cx, its baseline at y baseline, k pixels a unit: gold letters with a
    plum rim and a soft shadow."""
    width = sum(w for _d, w in SHOP_LETTERS) + SHOP_GAP * (len(SHOP_LETTERS) - 1)
    x0 = cx - width * k / 2
    for layer, colour, wdt, dy in (("shadow", INK, 26, 5), ("rim", INK, 26, 0), ("face", "#ffe27a", 12, 0)):
        x = 0
        with s.group(transform=f"translate({fmt(x0)},{fmt(baseline - 100 * k + dy)}) scale({fmt(k)})"):
            for d, w in SHOP_LETTERS:
                s.path(d, fill="none", stroke=colour, stroke_width=wdt, stroke_linecap="round", stroke_linejoin="round",
                       transform=f"translate({x},0)", opacity=0.3 if layer == "shadow" else None)
                x += w + SHOP_GAP
            # The i's dot.
            ix = sum(w + SHOP_GAP for _d, w in SHOP_LETTERS[:4]) + 8
            s.circle(ix, 18, 12 if layer != "face" else 6, fill=colour, opacity=0.3 if layer == "shadow" else None)
    # A glint on the B.
    sparkle(s, x0 + 2 * k, baseline - 100 * k, 9, glow=False)


def loading_boutique(s, rnd):
    s.rect(0, 0, 1280, 720, fill=s.linear([(0, "#bfe8ff"), (1, "#e9f7ff")]))
    for x, y, w in ((200, 90, 220), (1050, 70, 260), (640, 50, 180)):
        props.cloud(s, x, y, w, opacity=0.9)
    # Shop front.
    s.path(rrect_path(140, 130, 1000, 520, 30), fill=s.linear([(0, "#fff4e8"), (1, "#ffe0cc")]), stroke=INK, stroke_width=6)
    n = 10
    for i in range(n):
        x = 120 + i * 104
        col = "#ff5fa2" if i % 2 == 0 else "#ffffff"
        s.path(f"M{x},140 H{x + 104} V250 Q{x + 52},290 {x},250 Z", fill=col, stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.path(rrect_path(110, 112, 1060, 40, 16), fill="#d13a7d", stroke=INK, stroke_width=5)
    # The shop's name board, hung over the awning, with its name in the shop's own rounded script.
    for x in (500, 780):
        s.line(x, 30, x, 60, stroke=INK, stroke_width=5, stroke_linecap="round")
    s.path(rrect_path(430, 58, 420, 100, 34), fill=INK, opacity=0.25, transform="translate(0,6)")
    s.path(rrect_path(430, 58, 420, 100, 34), fill=s.linear([(0, "#e6d6ff"), (0.5, "#a879ff"), (1, "#7238d6")]), stroke=INK,
           stroke_width=6)
    s.path(rrect_path(446, 70, 388, 76, 26), fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="10 8",
           opacity=0.6)
    shop_name(s, 640, 122, 0.52)
    crown(s, 640, 47, 64)
    # Shop windows with dresses, and the door.
    for wx in (190, 810):
        s.path(rrect_path(wx, 300, 280, 280, 24), fill=s.linear([(0, "#e9fbff"), (1, "#a6d8ff")]), stroke=INK, stroke_width=5)
        props.dress(s, wx + 90, 330, 200, "#ff8fc0" if wx < 500 else "#45b4ff")
        props.dress(s, wx + 200, 340, 180, "#ffd23f" if wx < 500 else "#9d63ff")
        s.polygon([(wx + 30, 560), (wx + 140, 320), (wx + 170, 320), (wx + 60, 560)], fill="#ffffff", opacity=0.4)
    s.path("M540,650 V380 Q640,300 740,380 V650 Z", fill=s.linear([(0, "#ff9ccc"), (1, "#d13a7d")]), stroke=INK, stroke_width=5)
    s.path("M562,650 V392 Q640,330 718,392 V650 Z", fill="#bfe8ff", stroke=INK, stroke_width=3, opacity=0.9)
    s.circle(700, 520, 8, fill="#ffd23f", stroke=INK, stroke_width=3)
    s.path(heart_path(640, 420, 26), fill="#ff5fa2", stroke=INK, stroke_width=3)
    # Pavement and a pile of shopping bags.
    s.rect(0, 640, 1280, 80, fill=s.linear([(0, "#ffd6ea"), (1, "#ffb8d8")]))
    s.line(0, 640, 1280, 640, stroke=INK, stroke_width=5)
    for x, col, w in ((150, "#9d63ff", 110), (250, "#ffd23f", 90), (1040, "#2fd3c4", 100), (1140, "#ff5fa2", 120),
                      (960, "#45b4ff", 80)):
        props.shopping_bag(s, x, 700, w, col)
    for x, y, r in ((420, 200, 16), (880, 220, 18), (1200, 300, 14), (80, 320, 14), (640, 280, 12)):
        sparkle(s, x, y, r)


def build_loading():
    out = []
    for i, fn in enumerate((loading_vanity, loading_wardrobe, loading_boutique)):
        s = Svg(1280, 720)
        fn(s, seeded(f"loading{i}"))
        out.append((f"loading_{i + 1}", s))
    fr = Svg(640, 64)
    fr.path(rrect_path(4, 8, 632, 52, 26), fill=INK, opacity=0.3)
    fr.path(rrect_path(4, 4, 632, 52, 26), fill=fr.linear([(0, "#ffffff"), (1, "#ffd6ea")]), stroke=INK, stroke_width=4)
    fr.path(rrect_path(14, 12, 612, 36, 18), fill="#f3d9ff", stroke="#d9b8f2", stroke_width=2)
    out.append(("progress_frame", fr))
    fi = Svg(612, 36)
    fi.path(rrect_path(0, 0, 612, 36, 18), fill=fi.linear([(0, "#ffb8d8"), (0.5, "#ff5fa2"), (1, "#d13a7d")]))
    for x in range(24, 612 - 60, 36):
        fi.polygon([(x, 36), (x + 18, 36), (x + 36, 0), (x + 18, 0)], fill="#ffffff", opacity=0.22)
    fi.path(rrect_path(10, 5, 592, 9, 4.5), fill="#ffffff", opacity=0.55)
    out.append(("progress_fill", fi))
    return out

"""A small demo set: a background, a bouncing balloon and star, and a button."""

from svg import Svg
from parts import INK, glossy_pill, gold_star, sparkle, seeded, scatter_sparkles, heart
import props


def build():
    rnd = seeded("demo")
    bg = Svg(1280, 720)
    bg.rect(0, 0, 1280, 720, fill=bg.linear([(0, "#8fd6ff"), (0.7, "#e9f7ff"), (1, "#ffffff")]))
    bg.circle(1100, 130, 70, fill=bg.radial([(0, "#fffbe0"), (0.7, "#ffe27a"), (1, "#ffd23f")]), stroke=INK, stroke_width=4)
    for x, y, w in ((200, 120, 240), (620, 80, 180), (880, 200, 200)):
        props.cloud(bg, x, y, w)
    bg.path("M0,520 Q220,420 480,500 T960,480 T1280,470 V720 H0 Z", fill=bg.linear([(0, "#b6f0a8"), (1, "#6ed08a")]),
            stroke=INK, stroke_width=4)
    bg.path("M0,600 Q320,540 640,610 T1280,590 V720 H0 Z", fill=bg.linear([(0, "#8fe39c"), (1, "#4fbf6a")]), stroke=INK,
            stroke_width=4)
    for x, h in ((120, 130), (1160, 150), (860, 110)):
        props.tree(bg, x, 600, h)
    for _ in range(30):
        props.flower(bg, rnd.uniform(0, 1280), rnd.uniform(630, 710), rnd.uniform(4, 7),
                     rnd.choice(("#ff8fc0", "#ffffff", "#ffd23f", "#b58cff")))
    scatter_sparkles(bg, rnd, (0, 0, 1280, 400), 12, 6, 12)

    bal = Svg(120, 180)
    bal.path("M60,118 Q48,140 64,156 Q76,168 60,178", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    bal.path("M54,124 L66,124 L62,114 L58,114 Z", fill="#d13a7d", stroke=INK, stroke_width=3, stroke_linejoin="round")
    bal.ellipse(60, 62, 50, 56, fill=bal.radial([(0, "#ffd6ea"), (0.5, "#ff5fa2"), (1, "#c2306f")], cx="35%", cy="30%"),
                stroke=INK, stroke_width=4)
    bal.ellipse(42, 40, 12, 18, fill="#ffffff", opacity=0.7, transform="rotate(25,42,40)")
    heart(bal, 68, 72, 12, fill="#ffffff", ink=None, width=0, opacity=0.5)

    star = Svg(110, 110)
    gold_star(star, 55, 57, 48)
    for sx, sy, r in ((14, 14, 8), (98, 20, 6)):
        sparkle(star, sx, sy, r, glow=False)

    btn = Svg(300, 110)
    glossy_pill(btn, 6, 6, 288, 98, "pink", lip=10)
    gold_star(btn, 54, 48, 22, width=3)
    return [("demo_bg", bg), ("demo_balloon", bal), ("demo_star", star), ("demo_button", btn)]

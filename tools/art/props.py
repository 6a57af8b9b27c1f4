"""Props shared by the backgrounds and icons: dresses, bags, shoes, bottles, curtains, shops."""

import math

from svg import fmt, smooth_path, rrect_path, heart_path, lighten, darken
from parts import INK


def hanger(s, cx, y, w, ink=INK):
    s.path(f"M{fmt(cx)},{fmt(y + w * 0.22)} Q{fmt(cx)},{fmt(y + w * 0.12)} {fmt(cx + w * 0.06)},{fmt(y + w * 0.08)} "
           f"Q{fmt(cx + w * 0.1)},{fmt(y)} {fmt(cx)},{fmt(y - w * 0.02)} Q{fmt(cx - w * 0.08)},{fmt(y)} {fmt(cx - w * 0.06)},{fmt(y + w * 0.06)}",
           fill="none", stroke=ink, stroke_width=max(3, w * 0.04), stroke_linecap="round")
    s.path(f"M{fmt(cx - w * 0.5)},{fmt(y + w * 0.42)} L{fmt(cx)},{fmt(y + w * 0.22)} L{fmt(cx + w * 0.5)},{fmt(y + w * 0.42)} Z",
           fill="none", stroke="#c9a14a", stroke_width=max(4, w * 0.05), stroke_linejoin="round")


def dress(s, cx, top, h, col, ink=INK, dots=True):
    """A party dress: bodice, belt with bow, flared skirt with scalloped hem."""
    w = h * 0.8
    body = s.linear([(0, lighten(col, 0.35)), (0.5, col), (1, darken(col, 0.18))])
    bod = smooth_path([(cx - w * 0.2, top), (cx - w * 0.08, top + h * 0.06), (cx + w * 0.08, top + h * 0.06), (cx + w * 0.2, top),
                       (cx + w * 0.22, top + h * 0.36), (cx - w * 0.22, top + h * 0.36)], tension=0.3)
    n = 6
    d = f"M{fmt(cx - w * 0.2)},{fmt(top + h * 0.36)} L{fmt(cx + w * 0.2)},{fmt(top + h * 0.36)} Q{fmt(cx + w * 0.35)},{fmt(top + h * 0.6)} {fmt(cx + w * 0.5)},{fmt(top + h * 0.95)}"
    for i in range(n):
        x0 = cx + w * 0.5 - w * i / n
        x1 = cx + w * 0.5 - w * (i + 1) / n
        d += f" Q{fmt((x0 + x1) / 2)},{fmt(top + h * 1.04)} {fmt(x1)},{fmt(top + h * 0.95)}"
    d += f" Q{fmt(cx - w * 0.35)},{fmt(top + h * 0.6)} {fmt(cx - w * 0.2)},{fmt(top + h * 0.36)} Z"
    s.path(d, fill=body, stroke=ink, stroke_width=max(3, h * 0.025), stroke_linejoin="round")
    for k in (-0.22, 0, 0.22):
        s.path(f"M{fmt(cx + w * k * 0.5)},{fmt(top + h * 0.42)} Q{fmt(cx + w * k * 1.2)},{fmt(top + h * 0.7)} {fmt(cx + w * k * 1.8)},{fmt(top + h * 0.92)}",
               fill="none", stroke=darken(col, 0.15), stroke_width=max(2, h * 0.015), stroke_linecap="round")
    if dots:
        for i in range(7):
            a = i * 2.1
            s.circle(cx + math.sin(a) * w * 0.3, top + h * (0.55 + 0.05 * (i % 4)), max(2, h * 0.018), fill="#ffffff", opacity=0.8)
    s.path(bod, fill=body, stroke=ink, stroke_width=max(3, h * 0.025), stroke_linejoin="round")
    s.path(rrect_path(cx - w * 0.23, top + h * 0.32, w * 0.46, h * 0.07, h * 0.03), fill="#ffffff", stroke=ink,
           stroke_width=max(2, h * 0.02))
    s.path(heart_path(cx, top + h * 0.355, h * 0.045), fill=lighten(col, 0.2), stroke=ink, stroke_width=max(2, h * 0.015))
    s.path(f"M{fmt(cx - w * 0.14)},{fmt(top + h * 0.08)} Q{fmt(cx - w * 0.16)},{fmt(top + h * 0.2)} {fmt(cx - w * 0.12)},{fmt(top + h * 0.28)}",
           fill="none", stroke="#ffffff", stroke_width=max(2, h * 0.02), stroke_linecap="round", opacity=0.6)


def handbag(s, cx, bottom, w, col, ink=INK):
    h = w * 0.72
    s.path(f"M{fmt(cx - w * 0.25)},{fmt(bottom - h * 0.8)} Q{fmt(cx - w * 0.25)},{fmt(bottom - h * 1.35)} {fmt(cx)},{fmt(bottom - h * 1.35)} "
           f"Q{fmt(cx + w * 0.25)},{fmt(bottom - h * 1.35)} {fmt(cx + w * 0.25)},{fmt(bottom - h * 0.8)}",
           fill="none", stroke=ink, stroke_width=max(5, w * 0.09), stroke_linecap="round")
    s.path(f"M{fmt(cx - w * 0.25)},{fmt(bottom - h * 0.8)} Q{fmt(cx - w * 0.25)},{fmt(bottom - h * 1.35)} {fmt(cx)},{fmt(bottom - h * 1.35)} "
           f"Q{fmt(cx + w * 0.25)},{fmt(bottom - h * 1.35)} {fmt(cx + w * 0.25)},{fmt(bottom - h * 0.8)}",
           fill="none", stroke=lighten(col, 0.3), stroke_width=max(2, w * 0.045), stroke_linecap="round")
    d = (f"M{fmt(cx - w * 0.4)},{fmt(bottom - h * 0.85)} H{fmt(cx + w * 0.4)} L{fmt(cx + w * 0.5)},{fmt(bottom - h * 0.1)} "
         f"Q{fmt(cx + w * 0.5)},{fmt(bottom)} {fmt(cx + w * 0.4)},{fmt(bottom)} H{fmt(cx - w * 0.4)} Q{fmt(cx - w * 0.5)},{fmt(bottom)} "
         f"{fmt(cx - w * 0.5)},{fmt(bottom - h * 0.1)} Z")
    s.path(d, fill=s.linear([(0, lighten(col, 0.3)), (1, darken(col, 0.15))]), stroke=ink, stroke_width=max(3, w * 0.04),
           stroke_linejoin="round")
    s.path(f"M{fmt(cx - w * 0.42)},{fmt(bottom - h * 0.6)} Q{fmt(cx)},{fmt(bottom - h * 0.45)} {fmt(cx + w * 0.42)},{fmt(bottom - h * 0.6)}",
           fill="none", stroke=darken(col, 0.2), stroke_width=max(2, w * 0.03))
    s.circle(cx, bottom - h * 0.5, w * 0.07, fill="#ffd23f", stroke=ink, stroke_width=max(2, w * 0.025))


def shopping_bag(s, cx, bottom, w, col, ink=INK, heart=True):
    h = w * 1.05
    s.path(f"M{fmt(cx - w * 0.2)},{fmt(bottom - h * 0.92)} Q{fmt(cx - w * 0.2)},{fmt(bottom - h * 1.25)} {fmt(cx)},{fmt(bottom - h * 1.25)} "
           f"Q{fmt(cx + w * 0.2)},{fmt(bottom - h * 1.25)} {fmt(cx + w * 0.2)},{fmt(bottom - h * 0.92)}",
           fill="none", stroke=ink, stroke_width=max(4, w * 0.07), stroke_linecap="round")
    s.path(f"M{fmt(cx - w * 0.5)},{fmt(bottom - h)} H{fmt(cx + w * 0.5)} L{fmt(cx + w * 0.55)},{fmt(bottom)} H{fmt(cx - w * 0.55)} Z",
           fill=s.linear([(0, lighten(col, 0.25)), (1, darken(col, 0.12))]), stroke=ink, stroke_width=max(3, w * 0.04),
           stroke_linejoin="round")
    s.path(f"M{fmt(cx - w * 0.5)},{fmt(bottom - h)} H{fmt(cx + w * 0.5)} L{fmt(cx + w * 0.51)},{fmt(bottom - h * 0.88)} H{fmt(cx - w * 0.51)} Z",
           fill=darken(col, 0.12))
    if heart:
        s.path(heart_path(cx, bottom - h * 0.45, w * 0.16), fill="#ffffff", stroke=ink, stroke_width=max(2, w * 0.025))


# ---- shoes seen from the side -------------------------------------------------------------------
# Every side view is drawn on a 200 x 200 canvas, standing on y 186 with its toe to the right, and
# spans about x 20-192 and y 24-188, so that a scale of the canvas fits any tile with a margin.

SIDE_SHOE = 200
SIDE_GROUND = 186


def _shoe_fill(s, col):
    return s.linear([(0, lighten(col, 0.45)), (0.6, col), (1, darken(col, 0.18))])


def _bow(s, cx, cy, r, col, ink=INK):
    for k in (-1, 1):
        s.path(f"M{fmt(cx)},{fmt(cy)} Q{fmt(cx + k * r * 1.2)},{fmt(cy - r)} {fmt(cx + k * r * 1.3)},{fmt(cy - r * 0.1)} "
               f"Q{fmt(cx + k * r * 1.2)},{fmt(cy + r * 0.9)} {fmt(cx)},{fmt(cy)} Z", fill=col, stroke=ink,
               stroke_width=max(2.5, r * 0.18), stroke_linejoin="round")
    s.circle(cx, cy, r * 0.34, fill=darken(col, 0.12) if col != "#ffffff" else "#ffd6ea", stroke=ink,
             stroke_width=max(2.5, r * 0.16))


def _glitter(s, spots, col="#ffffff"):
    from svg import sparkle_path
    for x, y, r in spots:
        s.path(sparkle_path(x, y, r), fill=col, opacity=0.95)


def side_shoe(s, style, col, deco=None, ink=INK):
    """One shoe from the side on the 200-pixel canvas: its sole on the ground, the heel at the back
    (left), the toe cap at the front (right) and the opening the foot goes into on top."""
    line = dict(stroke=ink, stroke_width=5, stroke_linejoin="round")
    dark, deep = darken(col, 0.22), darken(col, 0.4)
    lining = "#fff0f6"
    s.ellipse(108, 188, 82, 6, fill=ink, opacity=0.15)
    if style == "heel":
        # A pump: a slim high heel, the arch curving down to the ball, a pointed toe and a low throat.
        s.path("M38,108 L50,180 L62,180 L64,126 Z", fill=dark, **line)
        s.path("M46,176 H66 V187 H44 Z", fill=ink)
        s.path("M26,70 L34,110 Q40,124 60,126 Q86,130 104,160 Q116,184 140,185 L180,185 Q196,184 192,170 "
               "Q186,152 158,142 Q130,134 114,124 Q76,104 44,80 Q34,72 26,70 Z", fill=_shoe_fill(s, col), **line)
        s.path("M32,78 Q70,104 112,124 Q76,118 40,100 Z", fill=lining, stroke=ink, stroke_width=3, stroke_linejoin="round")
        s.path("M120,184 Q160,188 190,176", fill="none", stroke=ink, stroke_width=6, stroke_linecap="round")
        s.path("M140,148 Q164,152 182,166", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.7)
        if deco == "glitter":
            _glitter(s, ((96, 140, 9), (150, 164, 8), (66, 114, 6), (124, 152, 5)))
        elif deco == "bow":
            _bow(s, 124, 128, 18, "#ffffff", ink)
        return
    if style == "boot":
        # An ankle-high winter boot: a block heel, a rounded toe cap, a zip and a fur cuff.
        s.path("M46,166 L48,186 H80 L82,166 Z", fill=deep, **line)
        s.path("M52,44 H120 L122,118 Q156,126 176,142 Q194,158 190,176 L188,180 H96 Q88,168 80,168 H46 "
               "Q42,110 52,44 Z", fill=s.linear([(0, lighten(col, 0.4)), (0.5, col), (1, dark)], x2="100%", y2="0%"), **line)
        s.path("M46,168 H80 Q92,170 96,180 H188 Q188,188 176,188 H52 Q44,186 46,168 Z", fill=deep, **line)
        s.path("M140,126 Q176,138 188,166", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.6)
        s.path("M104,60 V150", stroke=ink, stroke_width=3, stroke_dasharray="5 4", opacity=0.7)
        s.circle(104, 62, 5, fill="#ffd23f", stroke=ink, stroke_width=2.5)
        s.path("M62,60 V150", stroke="#ffffff", stroke_width=7, stroke_linecap="round", opacity=0.5)
        fur = "M40,52 " + " ".join(f"Q{fmt(44 + i * 16)},{fmt(62 if i % 2 else 60)} {fmt(52 + i * 16)},{fmt(54)}" for i in range(6))
        s.path(fur + " V30 " + " ".join(f"Q{fmt(132 - i * 16 - 8)},{fmt(20)} {fmt(132 - i * 16 - 16)},{fmt(28)}" for i in range(6))
               + " Z", fill="#fff8f0", **line)
        for x in (56, 84, 112):
            s.path(f"M{x},36 q4,6 0,12", fill="none", stroke="#e8d6c8", stroke_width=3, stroke_linecap="round")
        return
    if style == "sneaker":
        # A trainer: a thick rubber sole with a stripe, a toe cap, laces over the tongue and a heel tab.
        accent = "#ff5fa2" if col.lower() in ("#ffffff", "#fff") else darken(col, 0.2)
        body = "#ffffff" if col.lower() in ("#ffffff", "#fff") else col
        s.path("M18,150 Q18,178 36,182 L168,182 Q192,180 190,158 L188,146 Z", fill="#ffffff", **line)
        s.path("M22,166 H188", stroke=accent, stroke_width=5, opacity=0.8)
        d = "M22,150 Q16,104 30,84 Q44,70 62,76 Q74,80 84,94 L118,112 Q160,120 176,132 Q190,142 188,150 Z"
        s.path(d, fill=s.linear([(0, "#ffffff"), (0.7, lighten(body, 0.1) if body != "#ffffff" else "#f4eefa"),
                                 (1, darken(body, 0.08))]), **line)
        s.path("M140,118 Q172,124 186,146 L150,150 Q142,132 140,118 Z", fill=accent, stroke=ink, stroke_width=4,
               stroke_linejoin="round")
        s.path("M36,124 Q70,108 106,140", fill="none", stroke=accent, stroke_width=8, stroke_linecap="round")
        for i in range(4):
            x = 80 + i * 15
            s.line(x, 96 + i * 5, x + 14, 110 + i * 4, stroke=accent, stroke_width=4, stroke_linecap="round")
        s.path(rrect_path(14, 96, 18, 30, 8), fill=accent, stroke=ink, stroke_width=4)
        s.path("M30,92 Q38,80 54,80", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.8)
        return
    if style == "sandal":
        # A sandal: a slim heel and sole, a strap over the toes and a strap round the ankle.
        s.path("M40,140 L48,184 H62 L64,148 Z", fill=dark, **line)
        s.path("M30,130 Q36,146 60,148 Q90,152 112,172 Q124,182 144,182 L180,182 Q194,182 192,172 L190,168 "
               "Q150,170 120,160 Q90,132 56,126 Q38,124 30,130 Z", fill=_shoe_fill(s, darken(col, 0.1)), **line)
        s.path("M118,170 Q142,132 172,158 Q182,166 186,170", fill="none", stroke=ink, stroke_width=15, stroke_linecap="round")
        s.path("M118,170 Q142,132 172,158 Q182,166 186,170", fill="none", stroke=col, stroke_width=8, stroke_linecap="round")
        s.path("M40,134 Q36,90 54,80", fill="none", stroke=ink, stroke_width=13, stroke_linecap="round")
        s.path("M40,134 Q36,90 54,80", fill="none", stroke=col, stroke_width=6, stroke_linecap="round")
        s.ellipse(78, 82, 30, 11, fill="none", stroke=ink, stroke_width=13)
        s.ellipse(78, 82, 30, 11, fill="none", stroke=col, stroke_width=6)
        s.circle(104, 84, 6, fill="#ffd23f", stroke=ink, stroke_width=2.5)
        if deco == "gem":
            s.path("M146,130 L156,140 L146,152 L136,140 Z", fill="#8fe4ff", stroke=ink, stroke_width=3, stroke_linejoin="round")
            s.path("M142,138 L146,134 L149,138", fill="none", stroke="#ffffff", stroke_width=2)
        return
    # Flats and Mary Janes: a low shoe with a rounded toe cap; the strap style has a block heel.
    strap = style == "strap"
    if strap:
        s.path("M30,164 L32,186 H60 L62,164 Z", fill=deep, **line)
        body = ("M26,118 Q24,100 36,100 Q58,114 86,118 Q104,120 122,126 Q160,134 178,152 Q194,168 188,180 "
                "Q184,186 168,186 L92,186 Q78,168 60,166 H30 Q24,150 26,118 Z")
    else:
        s.path("M26,172 L28,187 H56 L58,176 Z", fill=deep, **line)
        body = ("M24,150 Q20,128 34,124 Q70,138 108,134 Q142,130 166,142 Q192,156 190,174 Q188,186 168,186 "
                "L40,186 Q22,184 24,166 Z")
    s.path(body, fill=_shoe_fill(s, col), **line)
    if strap:
        s.path("M34,106 Q76,130 120,126 Q80,130 40,118 Z", fill=lining, stroke=ink, stroke_width=3, stroke_linejoin="round")
        s.path("M54,114 Q86,70 124,126", fill="none", stroke=ink, stroke_width=15, stroke_linecap="round")
        s.path("M54,114 Q86,70 124,126", fill="none", stroke=col, stroke_width=8, stroke_linecap="round")
        s.path(rrect_path(64, 84, 18, 18, 4), fill="#ffd23f", stroke=ink, stroke_width=3)
        s.path(rrect_path(69, 89, 8, 8, 2), fill=col)
        s.path("M92,180 Q140,190 186,178", fill="none", stroke=ink, stroke_width=5, stroke_linecap="round")
    else:
        s.path("M34,128 Q70,142 108,136 Q80,150 42,142 Z", fill=lining, stroke=ink, stroke_width=3, stroke_linejoin="round")
        s.path("M26,176 Q100,190 188,176", fill="none", stroke=deep, stroke_width=5, stroke_linecap="round", opacity=0.8)
    s.path("M148,142 Q176,150 184,170", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.7)
    if deco == "bow":
        _bow(s, 126, 134, 16, lighten(col, 0.3) if col != "#ffffff" else "#ff8fc0", ink)
    if deco == "glitter":
        _glitter(s, ((100, 160, 8), (150, 166, 7)))


# The part of the side-view canvas each style covers (x0, y0, x1, y1), shadow included.
SIDE_BOX = {"heel": (24, 68, 196, 194), "boot": (38, 18, 194, 194), "sneaker": (12, 70, 194, 194),
            "sandal": (26, 68, 196, 194), "strap": (22, 72, 194, 194), "flat": (20, 122, 194, 194)}


def side_shoe_in(s, style, col, deco, cx, cy, size, ink=INK):
    """The side view scaled to fit a size x size square centred on (cx, cy)."""
    x0, y0, x1, y1 = SIDE_BOX[style]
    k = size / max(x1 - x0, y1 - y0)
    with s.group(transform=f"translate({fmt(cx)},{fmt(cy)}) scale({fmt(k)}) translate({fmt(-(x0 + x1) / 2)},{fmt(-(y0 + y1) / 2)})"):
        side_shoe(s, style, col, deco, ink)


def shoe(s, cx, bottom, w, col, ink=INK):
    """A high-heeled party shoe from the side, w pixels long, toe to the right."""
    k = w / 172
    with s.group(transform=f"translate({fmt(cx)},{fmt(bottom)}) scale({fmt(k)}) translate(-106,{-SIDE_GROUND})"):
        side_shoe(s, "heel", col, "bow", ink)


def perfume(s, cx, bottom, w, col, ink=INK):
    h = w * 1.1
    s.path(rrect_path(cx - w * 0.14, bottom - h * 1.12, w * 0.28, h * 0.22, w * 0.06), fill="#ffd23f", stroke=ink,
           stroke_width=max(2, w * 0.035))
    s.path(rrect_path(cx - w * 0.5, bottom - h * 0.9, w, h * 0.9, w * 0.3),
           fill=s.linear([(0, lighten(col, 0.55), 0.95), (1, col, 0.95)]), stroke=ink, stroke_width=max(3, w * 0.04))
    s.path(heart_path(cx, bottom - h * 0.45, w * 0.18), fill="#ffffff", opacity=0.85)
    s.path(f"M{fmt(cx - w * 0.32)},{fmt(bottom - h * 0.75)} V{fmt(bottom - h * 0.3)}", stroke="#ffffff", stroke_width=max(2, w * 0.06),
           stroke_linecap="round", opacity=0.7)


def nail_polish(s, cx, bottom, w, col, ink=INK):
    s.path(rrect_path(cx - w * 0.18, bottom - w * 1.5, w * 0.36, w * 0.7, w * 0.1), fill="#3b2440", stroke=ink,
           stroke_width=max(2, w * 0.04))
    s.path(rrect_path(cx - w * 0.5, bottom - w * 0.85, w, w * 0.85, w * 0.25), fill=s.linear([(0, lighten(col, 0.3)), (1, col)]),
           stroke=ink, stroke_width=max(2, w * 0.05))
    s.ellipse(cx - w * 0.2, bottom - w * 0.55, w * 0.1, w * 0.18, fill="#ffffff", opacity=0.7)


def brush(s, x, y, length, angle, col="#ff8fc0", ink=INK):
    with s.group(transform=f"rotate({fmt(angle)},{fmt(x)},{fmt(y)})"):
        w = length * 0.12
        s.path(rrect_path(x - w / 2, y - length * 0.62, w, length * 0.62, w / 2), fill=col, stroke=ink, stroke_width=max(2, w * 0.25))
        s.path(rrect_path(x - w * 0.6, y - length * 0.78, w * 1.2, length * 0.18, w * 0.2), fill="#e6e9f2", stroke=ink,
               stroke_width=max(2, w * 0.25))
        s.path(f"M{fmt(x - w * 0.6)},{fmt(y - length * 0.78)} Q{fmt(x - w * 1.1)},{fmt(y - length * 0.95)} {fmt(x)},{fmt(y - length)} "
               f"Q{fmt(x + w * 1.1)},{fmt(y - length * 0.95)} {fmt(x + w * 0.6)},{fmt(y - length * 0.78)} Z", fill="#8a5a3c",
               stroke=ink, stroke_width=max(2, w * 0.25), stroke_linejoin="round")


def compact(s, cx, cy, r, col="#ff8fc0", ink=INK):
    s.ellipse(cx, cy + r * 0.15, r, r * 0.6, fill=darken(col, 0.2), stroke=ink, stroke_width=max(2, r * 0.06))
    s.ellipse(cx, cy, r, r * 0.6, fill=col, stroke=ink, stroke_width=max(2, r * 0.06))
    s.ellipse(cx, cy, r * 0.75, r * 0.42, fill="#ffc9b0", stroke=ink, stroke_width=max(2, r * 0.04))
    s.ellipse(cx - r * 0.2, cy - r * 0.1, r * 0.3, r * 0.12, fill="#ffffff", opacity=0.6)


def curtain(s, x, w, h, col, side, ink=INK, folds=5):
    """A stage curtain hanging from the top edge and tied back towards the side it hangs on."""
    inner = x + w if side < 0 else x
    outer = x if side < 0 else x + w
    tie_y = h * 0.62
    d = (f"M{fmt(outer)},{fmt(-10)} L{fmt(inner)},{fmt(-10)} Q{fmt(inner - side * w * 0.05)},{fmt(tie_y * 0.7)} "
         f"{fmt(outer + (inner - outer) * 0.3)},{fmt(tie_y)} Q{fmt(outer + (inner - outer) * 0.45)},{fmt(h * 0.85)} {fmt(outer + (inner - outer) * 0.55)},{fmt(h + 10)} "
         f"L{fmt(outer)},{fmt(h + 10)} Z")
    s.path(d, fill=s.linear([(0, lighten(col, 0.25)), (0.5, col), (1, darken(col, 0.2))], x1="0%", x2="100%", y2="0%"),
           stroke=ink, stroke_width=4, stroke_linejoin="round")
    for i in range(1, folds):
        t = i / folds
        fx = outer + (inner - outer) * t
        s.path(f"M{fmt(fx)},{fmt(0)} Q{fmt(fx + (inner - outer) * 0.05)},{fmt(tie_y * 0.6)} {fmt(outer + (inner - outer) * 0.3 * t + (inner - outer) * 0.02)},{fmt(tie_y)}",
               fill="none", stroke=darken(col, 0.22), stroke_width=4, stroke_linecap="round", opacity=0.8)
        s.path(f"M{fmt(outer + (inner - outer) * 0.3 * t)},{fmt(tie_y + 10)} Q{fmt(outer + (inner - outer) * 0.45 * t)},{fmt(h * 0.85)} {fmt(outer + (inner - outer) * 0.55 * t)},{fmt(h)}",
               fill="none", stroke=darken(col, 0.22), stroke_width=4, stroke_linecap="round", opacity=0.8)
    tx = outer + (inner - outer) * 0.3
    s.path(rrect_path(tx - 30 if side < 0 else tx - 36, tie_y - 12, 66, 24, 12), fill="#ffd23f", stroke=ink, stroke_width=4)
    s.circle(tx + side * 3, tie_y, 14, fill="#ffb21c", stroke=ink, stroke_width=4)
    # Valance with scallops along the top.
    return


def valance(s, w, h, col, ink=INK, n=10):
    d = f"M-10,-10 H{fmt(w + 10)} V{fmt(h * 0.6)}"
    for i in range(n):
        x0 = w - w * i / n
        x1 = w - w * (i + 1) / n
        d += f" Q{fmt((x0 + x1) / 2)},{fmt(h * 1.25)} {fmt(x1)},{fmt(h * 0.6)}"
    d += " Z"
    s.path(d, fill=s.linear([(0, darken(col, 0.1)), (1, col)]), stroke=ink, stroke_width=4, stroke_linejoin="round")
    for i in range(n):
        x = w - w * (i + 0.5) / n
        s.circle(x, h * 0.98, 6, fill="#ffd23f", stroke=ink, stroke_width=3)


def fairy_lights(s, x0, x1, y, sag, n, colours, ink=INK):
    s.path(f"M{fmt(x0)},{fmt(y)} Q{fmt((x0 + x1) / 2)},{fmt(y + sag * 2)} {fmt(x1)},{fmt(y)}", fill="none", stroke=ink,
           stroke_width=3, opacity=0.8)
    for i in range(1, n):
        t = i / n
        x = x0 + (x1 - x0) * t
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t * t * y
        col = colours[i % len(colours)]
        g = s.radial([(0, col, 0.7), (1, col, 0)])
        s.circle(x, yy + 12, 22, fill=g)
        s.path(rrect_path(x - 4, yy - 2, 8, 8, 2), fill="#8a7a90")
        s.ellipse(x, yy + 12, 7, 10, fill=col, stroke=ink, stroke_width=2)
        s.ellipse(x - 2, yy + 9, 2, 3, fill="#ffffff", opacity=0.8)


def cloud(s, cx, cy, w, fill="#ffffff", opacity=1.0, ink=None):
    h = w * 0.42
    d = (f"M{fmt(cx - w * 0.5)},{fmt(cy + h * 0.3)} Q{fmt(cx - w * 0.55)},{fmt(cy - h * 0.2)} {fmt(cx - w * 0.28)},{fmt(cy - h * 0.15)} "
         f"Q{fmt(cx - w * 0.2)},{fmt(cy - h * 0.75)} {fmt(cx + w * 0.05)},{fmt(cy - h * 0.55)} Q{fmt(cx + w * 0.3)},{fmt(cy - h * 0.85)} "
         f"{fmt(cx + w * 0.35)},{fmt(cy - h * 0.1)} Q{fmt(cx + w * 0.55)},{fmt(cy - h * 0.05)} {fmt(cx + w * 0.5)},{fmt(cy + h * 0.3)} Z")
    s.path(d, fill=fill, opacity=opacity, stroke=ink, stroke_width=3 if ink else None, stroke_linejoin="round")


def tree(s, cx, bottom, h, col="#5ed66a", ink=INK):
    s.path(rrect_path(cx - h * 0.06, bottom - h * 0.45, h * 0.12, h * 0.45, h * 0.04), fill="#b07a4f", stroke=ink, stroke_width=3)
    g = s.radial([(0, lighten(col, 0.4)), (0.6, col), (1, darken(col, 0.2))], cx="40%", cy="35%")
    for dx, dy, r in ((-0.18, -0.5, 0.22), (0.18, -0.5, 0.22), (0, -0.72, 0.26)):
        s.circle(cx + dx * h, bottom + dy * h, r * h, fill=g, stroke=ink, stroke_width=3)
    for dx, dy in ((-0.1, -0.62), (0.12, -0.7), (0.2, -0.45)):
        s.circle(cx + dx * h, bottom + dy * h, h * 0.025, fill="#ff6679")


def flower(s, cx, cy, r, col="#ff8fc0", centre="#ffd23f", ink=INK):
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75, fill=col, stroke=ink, stroke_width=max(1.5, r * 0.2))
    s.circle(cx, cy, r * 0.6, fill=centre, stroke=ink, stroke_width=max(1.5, r * 0.2))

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


def shoe(s, cx, bottom, w, col, ink=INK):
    """A high-heeled party shoe, toe to the right."""
    h = w * 0.55
    s.path(f"M{fmt(cx - w * 0.42)},{fmt(bottom - h * 0.55)} L{fmt(cx - w * 0.38)},{fmt(bottom)} L{fmt(cx - w * 0.3)},{fmt(bottom)} L{fmt(cx - w * 0.28)},{fmt(bottom - h * 0.5)} Z",
           fill=darken(col, 0.2), stroke=ink, stroke_width=max(2, w * 0.03), stroke_linejoin="round")
    d = (f"M{fmt(cx - w * 0.45)},{fmt(bottom - h * 0.95)} Q{fmt(cx - w * 0.2)},{fmt(bottom - h * 0.6)} {fmt(cx + w * 0.15)},{fmt(bottom - h * 0.42)} "
         f"Q{fmt(cx + w * 0.5)},{fmt(bottom - h * 0.3)} {fmt(cx + w * 0.5)},{fmt(bottom - h * 0.05)} L{fmt(cx + w * 0.1)},{fmt(bottom - h * 0.02)} "
         f"Q{fmt(cx - w * 0.2)},{fmt(bottom - h * 0.45)} {fmt(cx - w * 0.45)},{fmt(bottom - h * 0.5)} Z")
    s.path(d, fill=s.linear([(0, lighten(col, 0.3)), (1, col)]), stroke=ink, stroke_width=max(3, w * 0.035), stroke_linejoin="round")
    s.circle(cx + w * 0.12, bottom - h * 0.45, w * 0.07, fill="#ffffff", stroke=ink, stroke_width=max(2, w * 0.02))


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

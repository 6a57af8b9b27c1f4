"""Tiny SVG writer for the game's art.

Only the subset that the game's SVG reader draws well is produced: shapes, paths,
fills and strokes, opacity, linear and radial gradients and transforms.
"""

import math
import os


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if k == "xlink-href":
            k = "xlink:href"
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


class Svg:
    """One picture: a canvas of width x height design pixels."""

    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.defs = []
        self.body = []
        self._ids = 0
        self._stack = []

    # ---- paint servers -------------------------------------------------
    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%", units=None):
        """Vertical by default. stops: list of (offset, colour[, opacity])."""
        gid = self._id("lg")
        s = [f'<linearGradient id="{gid}" {attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units))}>']
        s += [self._stop(st) for st in stops]
        s.append("</linearGradient>")
        self.defs.append("".join(s))
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None, units=None):
        gid = self._id("rg")
        s = [f'<radialGradient id="{gid}" {attrs(dict(cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units))}>']
        s += [self._stop(st) for st in stops]
        s.append("</radialGradient>")
        self.defs.append("".join(s))
        return f"url(#{gid})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else None
        return f'<stop {attrs({"offset": off if isinstance(off, str) else fmt(off * 100) + "%", "stop-color": col, "stop-opacity": op})}/>'

    # ---- structure -----------------------------------------------------
    def group(self, **a):
        self.body.append(f"<g {attrs(a)}>")
        self._stack.append("g")
        return self

    def end(self):
        self._stack.pop()
        self.body.append("</g>")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()

    # ---- shapes --------------------------------------------------------
    def rect(self, x, y, w, h, rx=None, **a):
        self.body.append(f"<rect {attrs(dict(x=x, y=y, width=w, height=h, rx=rx, ry=rx, **a))}/>")

    def circle(self, cx, cy, r, **a):
        self.body.append(f"<circle {attrs(dict(cx=cx, cy=cy, r=r, **a))}/>")

    def ellipse(self, cx, cy, rx, ry, **a):
        self.body.append(f"<ellipse {attrs(dict(cx=cx, cy=cy, rx=rx, ry=ry, **a))}/>")

    def path(self, d, **a):
        self.body.append(f"<path {attrs(dict(d=d, **a))}/>")

    def polygon(self, pts, **a):
        p = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
        self.body.append(f"<polygon {attrs(dict(points=p, **a))}/>")

    def line(self, x1, y1, x2, y2, **a):
        self.body.append(f"<line {attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2, **a))}/>")

    def raw(self, text):
        self.body.append(text)

    # ---- output --------------------------------------------------------
    def text(self):
        assert not self._stack, "unclosed group"
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">')
        defs = "<defs>" + "\n".join(self.defs) + "</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.text())


# ---- geometry functions ---------------------------------------------------

def pts_path(pts, close=True):
    d = "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
    return d + (" Z" if close else "")


def smooth_path(pts, close=True, tension=1.0):
    """Catmull-Rom spline through the points, as cubic Bezier segments."""
    n = len(pts)
    if n < 3:
        return pts_path(pts, close)
    d = [f"M{fmt(float(pts[0][0]))},{fmt(float(pts[0][1]))}"]
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (close or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (close or i + 2 < n) else p2
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append("C" + " ".join(f"{fmt(float(a))},{fmt(float(b))}" for a, b in (c1, c2, p2)))
    if close:
        d.append("Z")
    return " ".join(d)


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_star_path(cx, cy, r_out, r_in, n=5, rot=-90.0, round_=0.25):
    """A star with softly rounded tips (quadratic corners)."""
    p = star_pts(cx, cy, r_out, r_in, n, rot)
    m = len(p)
    d = []
    for i in range(m):
        a, b, c = p[i - 1], p[i], p[(i + 1) % m]
        k = round_ if i % 2 == 0 else round_ * 0.6
        s = (b[0] + (a[0] - b[0]) * k, b[1] + (a[1] - b[1]) * k)
        e = (b[0] + (c[0] - b[0]) * k, b[1] + (c[1] - b[1]) * k)
        d.append(("M" if i == 0 else "L") + f"{fmt(s[0])},{fmt(s[1])} Q{fmt(b[0])},{fmt(b[1])} {fmt(e[0])},{fmt(e[1])}")
    return " ".join(d) + " Z"


def sparkle_path(cx, cy, r, thin=0.18):
    """Four-point twinkle with concave sides."""
    k = r * thin
    return (f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + k)},{fmt(cy - k)} {fmt(cx + r)},{fmt(cy)} "
            f"Q{fmt(cx + k)},{fmt(cy + k)} {fmt(cx)},{fmt(cy + r)} Q{fmt(cx - k)},{fmt(cy + k)} {fmt(cx - r)},{fmt(cy)} "
            f"Q{fmt(cx - k)},{fmt(cy - k)} {fmt(cx)},{fmt(cy - r)} Z")


def heart_path(cx, cy, s):
    """Heart about 2s wide, centred near (cx, cy)."""
    return (f"M{fmt(cx)},{fmt(cy + s * 0.9)} C{fmt(cx - s * 1.5)},{fmt(cy - s * 0.1)} {fmt(cx - s * 0.9)},{fmt(cy - s * 1.2)} "
            f"{fmt(cx)},{fmt(cy - s * 0.45)} C{fmt(cx + s * 0.9)},{fmt(cy - s * 1.2)} {fmt(cx + s * 1.5)},{fmt(cy - s * 0.1)} "
            f"{fmt(cx)},{fmt(cy + s * 0.9)} Z")


def rrect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)} H{fmt(x + w - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} H{fmt(x + r)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)} V{fmt(y + r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)} Z")


def ellipse_path(cx, cy, rx, ry, reverse=False):
    sweep = 0 if reverse else 1
    return (f"M{fmt(cx - rx)},{fmt(cy)} A{fmt(rx)},{fmt(ry)} 0 1 {sweep} {fmt(cx + rx)},{fmt(cy)} "
            f"A{fmt(rx)},{fmt(ry)} 0 1 {sweep} {fmt(cx - rx)},{fmt(cy)} Z")


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)

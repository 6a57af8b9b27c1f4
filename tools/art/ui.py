"""Buttons, panels and small effect pictures shared by every screen."""

from svg import Svg, fmt, rrect_path, sparkle_path, heart_path
from parts import (INK, glossy_circle, glossy_pill, glossy_rrect, icon, play_path, tick_path, cross_path, arrow_path,
                   star_path, shield_path, house_path, note_path, gold_star, panel)


def round_button(name, size, col, draw_icon):
    s = Svg(size, size)
    r = size / 2 - 3
    glossy_circle(s, size / 2, size / 2, r, col, lip=max(5, size * 0.06))
    draw_icon(s, size / 2, size / 2 - size * 0.04, size * 0.27)
    return name, s


def girl_head_icon(s, cx, cy, r, hair="#ffd23f", skin="#ffe1cc"):
    s.path(f"M{fmt(cx - r * 1.05)},{fmt(cy + r * 0.9)} Q{fmt(cx - r * 1.2)},{fmt(cy - r * 1.15)} {fmt(cx)},{fmt(cy - r * 1.05)} "
           f"Q{fmt(cx + r * 1.2)},{fmt(cy - r * 1.15)} {fmt(cx + r * 1.05)},{fmt(cy + r * 0.9)} Z",
           fill=hair, stroke=INK, stroke_width=3.5, stroke_linejoin="round")
    s.ellipse(cx, cy + r * 0.05, r * 0.72, r * 0.78, fill=skin, stroke=INK, stroke_width=3.5)
    s.path(f"M{fmt(cx - r * 0.75)},{fmt(cy - r * 0.15)} Q{fmt(cx - r * 0.3)},{fmt(cy - r * 0.95)} {fmt(cx + r * 0.78)},{fmt(cy - r * 0.2)} "
           f"Q{fmt(cx + r * 0.2)},{fmt(cy - r * 1.2)} {fmt(cx - r * 0.75)},{fmt(cy - r * 0.15)} Z", fill=hair, stroke=INK,
           stroke_width=3, stroke_linejoin="round")
    for ex in (-0.3, 0.3):
        s.ellipse(cx + r * ex, cy + r * 0.1, r * 0.1, r * 0.14, fill=INK)
    s.path(f"M{fmt(cx - r * 0.2)},{fmt(cy + r * 0.4)} Q{fmt(cx)},{fmt(cy + r * 0.58)} {fmt(cx + r * 0.2)},{fmt(cy + r * 0.4)}",
           fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    s.circle(cx - r * 0.45, cy + r * 0.35, r * 0.11, fill="#ff8fb8", opacity=0.8)
    s.circle(cx + r * 0.45, cy + r * 0.35, r * 0.11, fill="#ff8fb8", opacity=0.8)


def camera_icon(s, cx, cy, r):
    icon(s, rrect_path(cx - r, cy - r * 0.55, r * 2, r * 1.45, r * 0.3))
    s.path(rrect_path(cx - r * 0.35, cy - r * 0.85, r * 0.7, r * 0.4, r * 0.12), fill="#ffffff", stroke=INK, stroke_width=3.5)
    s.circle(cx, cy + r * 0.17, r * 0.5, fill="#8fd6ff", stroke=INK, stroke_width=3.5)
    s.circle(cx - r * 0.15, cy + r * 0.02, r * 0.14, fill="#ffffff")
    s.circle(cx + r * 0.7, cy - r * 0.3, r * 0.1, fill="#ff5fa2")


def share_icon(s, cx, cy, r):
    for a, b in (((cx - r * 0.6, cy), (cx + r * 0.55, cy - r * 0.6)), ((cx - r * 0.6, cy), (cx + r * 0.55, cy + r * 0.6))):
        s.line(a[0], a[1], b[0], b[1], stroke=INK, stroke_width=r * 0.36, stroke_linecap="round")
        s.line(a[0], a[1], b[0], b[1], stroke="#ffffff", stroke_width=r * 0.16, stroke_linecap="round")
    for x, y in ((cx - r * 0.6, cy), (cx + r * 0.55, cy - r * 0.6), (cx + r * 0.55, cy + r * 0.6)):
        s.circle(x, y, r * 0.33, fill="#ffffff", stroke=INK, stroke_width=3.5)


def build():
    out = []

    # Big round play button of the title screen.
    s = Svg(220, 220)
    glossy_circle(s, 110, 110, 104, "green", lip=12, outline=5)
    s.circle(110, 104, 80, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.35, stroke_dasharray="12 10")
    icon(s, play_path(116, 102, 52), width=5)
    out.append(("btn_play", s))

    # Blank plaques: the game writes Yes / No / labels on them.
    for name, col in (("btn_yes", "green"), ("btn_no", "red"), ("plaque_wide", "purple"), ("plaque_wide_pink", "pink"),
                      ("plaque_wide_blue", "blue")):
        w, h = (240, 100) if name.startswith("btn") else (380, 100)
        s = Svg(w, h)
        glossy_pill(s, 4, 4, w - 8, h - 8, col, lip=10, outline=4)
        out.append((name, s))

    out.append(round_button("btn_next", 124, "green", lambda s, x, y, r: icon(s, arrow_path(x + 2, y, r * 1.15))))
    out.append(round_button("btn_back", 124, "blue", lambda s, x, y, r: icon(s, arrow_path(x - 2, y, r * 1.15, left=True))))
    out.append(round_button("btn_close", 100, "red", lambda s, x, y, r: icon(s, cross_path(x, y, r * 1.15))))
    out.append(round_button("btn_yes_round", 124, "green", lambda s, x, y, r: icon(s, tick_path(x, y + 2, r * 1.1))))
    out.append(round_button("btn_no_round", 124, "red", lambda s, x, y, r: icon(s, cross_path(x, y, r * 1.05))))

    def privacy(s, x, y, r):
        icon(s, shield_path(x, y, r * 1.2))
        s.path(tick_path(x, y + r * 0.05, r * 0.55), fill="#4fd16a", stroke=INK, stroke_width=3, stroke_linejoin="round")
    out.append(round_button("btn_privacy", 100, "teal", privacy))
    out.append(round_button("btn_rate", 124, "yellow", lambda s, x, y, r: icon(s, star_path(x, y + 2, r * 1.25))))
    out.append(round_button("btn_home", 110, "purple", lambda s, x, y, r: icon(s, house_path(x, y, r * 1.15))))
    out.append(round_button("btn_music_on", 110, "pink", lambda s, x, y, r: icon(s, note_path(x, y, r * 1.1))))

    def music_off(s, x, y, r):
        icon(s, note_path(x, y, r * 1.1))
        s.line(x - r, y - r, x + r, y + r, stroke=INK, stroke_width=r * 0.42, stroke_linecap="round")
        s.line(x - r, y - r, x + r, y + r, stroke="#ff6679", stroke_width=r * 0.2, stroke_linecap="round")
    out.append(round_button("btn_music_off", 110, "pink", music_off))
    out.append(round_button("btn_character", 124, "pink", lambda s, x, y, r: girl_head_icon(s, x, y + 2, r * 1.05)))
    # The same button with the face of the girl picked: her hair and skin.
    from girls import GIRLS, NAMES
    for name in NAMES:
        g = GIRLS[name]
        out.append(round_button(f"btn_character_{name}", 124, "pink",
                                lambda s, x, y, r, g=g: girl_head_icon(s, x, y + 2, r * 1.05, hair=g["hair"], skin=g["skin"])))
    # The window's icon: the girl's face on a glossy pink tile with a sparkle.
    s = Svg(128, 128)
    glossy_rrect(s, 4, 4, 120, 120, 28, "pink", lip=8, outline=4)
    girl_head_icon(s, 64, 68, 40)
    s.path(sparkle_path(100, 28, 16, 0.16), fill="#ffffff")
    out.append(("app_icon", s))
    out.append(round_button("btn_camera", 124, "blue", camera_icon))
    out.append(round_button("btn_share", 110, "teal", share_icon))
    out.append(round_button("btn_round_pink", 110, "pink", lambda s, x, y, r: None))
    out.append(round_button("btn_round_purple", 110, "purple", lambda s, x, y, r: None))

    # Dialog panel and the dark backdrop behind dialogs.
    s = Svg(660, 440)
    panel(s, 6, 6, 648, 420, rim="pink")
    out.append(("panel_dialog", s))
    s = Svg(1280, 720)
    s.rect(0, 0, 1280, 720, fill=s.radial([(0, "#3a1446", 0.55), (1, "#1a0622", 0.78)], r="75%"))
    out.append(("backdrop", s))

    # Tick badge shown when a category is done.
    s = Svg(72, 72)
    glossy_circle(s, 36, 36, 33, "green", lip=5, outline=3.5)
    icon(s, tick_path(36, 35, 20), width=3.5, shadow=False)
    out.append(("tick", s))

    s = Svg(72, 72)
    gold_star(s, 36, 37, 32, width=3.5)
    out.append(("star", s))
    s = Svg(72, 72)
    gold_star(s, 36, 37, 32, width=3.5, empty=True)
    out.append(("star_empty", s))

    s = Svg(64, 64)
    g = s.radial([(0, "#ffffff", 0.95), (0.35, "#fff4b8", 0.55), (1, "#ffd6f0", 0)])
    s.circle(32, 32, 30, fill=g)
    s.path(sparkle_path(32, 32, 30, 0.14), fill="#ffffff")
    s.path(sparkle_path(32, 32, 14, 0.2), fill="#fff7c2", transform="rotate(45,32,32)")
    out.append(("sparkle", s))

    for name, col in (("dot_pink", "#ff5fa2"), ("dot_yellow", "#ffd23f"), ("dot_blue", "#45b4ff"),
                      ("dot_mint", "#2fd3c4"), ("dot_purple", "#9d63ff"), ("dot_white", "#ffffff")):
        s = Svg(24, 24)
        s.circle(12, 12, 10.5, fill=s.radial([(0, "#ffffff"), (0.35, col), (1, col)], cx="35%", cy="35%", r="70%"))
        s.circle(8.5, 8.5, 2.5, fill="#ffffff", opacity=0.9)
        out.append((name, s))
    s = Svg(32, 32)
    s.path(heart_path(16, 16, 11), fill=s.linear([(0, "#ff9cc8"), (1, "#ff3f8a")]), stroke=INK, stroke_width=2)
    s.ellipse(11, 11, 3, 2, fill="#ffffff", opacity=0.8)
    out.append(("heart", s))

    # Padlock used on shutters and locked items.
    s = Svg(80, 92)
    s.path("M20,44 V30 A20,20 0 0 1 60,30 V44", fill="none", stroke=INK, stroke_width=14, stroke_linecap="round")
    s.path("M20,44 V30 A20,20 0 0 1 60,30 V44", fill="none", stroke="#cfd6e6", stroke_width=7, stroke_linecap="round")
    glossy_rrect(s, 6, 38, 68, 50, 14, "yellow", lip=6, outline=4)
    s.circle(40, 58, 7, fill=INK)
    s.path("M37,60 L35,74 H45 L43,60 Z", fill=INK)
    out.append(("lock", s))
    return out

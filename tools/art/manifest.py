"""What each picture is for, and the README that lists them with their sizes and anchors."""

import dressup
import girls
import looks
import photoshoot
import selection
import shop
import startup

PURPOSE = {
    "ui": {
        "btn_play": "Title screen play button (round, play icon).",
        "btn_yes": "Blank green plaque for a Yes answer; the label is drawn on it.",
        "btn_no": "Blank red plaque for a No answer; the label is drawn on it.",
        "btn_yes_round": "Round Yes button with a tick icon.",
        "btn_no_round": "Round No button with a cross icon.",
        "btn_next": "Round next button (arrow right).",
        "btn_back": "Round back button (arrow left).",
        "btn_close": "Small round close button (cross).",
        "btn_privacy": "Small round privacy button (shield with tick).",
        "btn_rate": "Round rate button (star).",
        "btn_home": "Round home button.",
        "btn_music_on": "Round music-on toggle.",
        "btn_music_off": "Round music-off toggle (crossed note).",
        "btn_character": "Round character-selection button (girl's face).",
        "btn_character_sophia": "The character-selection button with Sophia's face (the map shows the girl picked).",
        "btn_character_emma": "The character-selection button with Emma's face.",
        "btn_character_olivia": "The character-selection button with Olivia's face.",
        "btn_camera": "Round camera button (photo shoot).",
        "app_icon": "The window's icon: the girl's face on a pink tile.",
        "btn_share": "Round share button.",
        "btn_round_pink": "Blank small round button, pink.",
        "btn_round_purple": "Blank small round button, purple.",
        "plaque_wide": "Generic wide plaque for a text label, purple.",
        "plaque_wide_pink": "Generic wide plaque for a text label, pink.",
        "plaque_wide_blue": "Generic wide plaque for a text label, blue.",
        "panel_dialog": "Plain dialog panel (text and buttons are placed on it).",
        "backdrop": "Dark translucent full-screen backdrop behind dialogs.",
        "tick": "Round tick badge: a category is done.",
        "star": "Gold star.",
        "star_empty": "Empty (unlit) star.",
        "sparkle": "Glowing four-point sparkle for effects.",
        "dot_pink": "Confetti / particle dot.", "dot_yellow": "Confetti / particle dot.",
        "dot_blue": "Confetti / particle dot.", "dot_mint": "Confetti / particle dot.",
        "dot_purple": "Confetti / particle dot.", "dot_white": "Confetti / particle dot.",
        "heart": "Small heart particle.",
        "lock": "Padlock for locked items.",
    },
    "consent": {
        "consent_bg": "Backdrop of the first (consent) scene.",
        "consent_panel": "Consent question panel: ribbon header for a title, shield emblem at (96,160), text area "
                         "x 160-790, y 112-412; Yes / No buttons go along the bottom (y 420-540).",
    },
    "splash": {"splash": "Splash picture: mirror with a crown, lipsticks, perfume and a blank ribbon; no letters."},
    "title": {
        "title_bg": "Title background: stage with curtains and fairy lights.",
        "logo_plaque": "Logo plaque with crown; the game's name is written in its purple centre (x 34-626, y 86-220).",
        "highlight": "Shine over the logo plaque (same canvas: place at the plaque's position); blinks with blink 0.",
        "flash": "Full-screen white radial flash for the flash-and-smile loop.",
        "title_girls": "The three girls (Sophia, Emma, Olivia) from head to hips; put its bottom edge on the screen's "
                       "bottom (e.g. top-left at 140,260).",
        "title_blink_0": "Closed eyes of Sophia; same canvas and position as title_girls.",
        "title_blink_1": "Closed eyes of Emma; same canvas and position as title_girls.",
        "title_blink_2": "Closed eyes of Olivia; same canvas and position as title_girls.",
        "title_smile_0": "Open smile of Sophia; same canvas and position as title_girls.",
        "title_smile_1": "Open smile of Emma; same canvas and position as title_girls.",
        "title_smile_2": "Open smile of Olivia; same canvas and position as title_girls.",
        "exit_dialog": "Quit confirmation dialog: ribbon header, teary face at (330,190); text below it, "
                       "Yes / No buttons along the bottom.",
    },
    "loading": {
        "loading_1": "Loading picture: dressing table with mirror and make-up.",
        "loading_2": "Loading picture: wardrobe with dresses, shoes and bags.",
        "loading_3": "Loading picture: boutique front with shopping bags.",
        "progress_frame": "Progress bar frame; the fill sits at (14,12).",
        "progress_fill": "Progress bar fill, 612x36 (crop or scale it horizontally to the progress).",
    },
    "girls": {
        "eye_whites": "Whites of the eyes, shared by all girls (the layer behind the iris).",
        "lashes": "Upper lash lines, shared by all girls.",
        "select_bg": "Character selection background: stage with three podiums (centres x 320, 640, 960; tops at y 640).",
        "select_glow": "Spotlight glow behind the previewed girl (centre it on her; its floor glow is at y 640).",
    },
    "map": {
        "map_bg": "Level map: town, winding path and five pads under the mini-game buttons.",
        "btn_makeup": "Make-up mini-game button.",
        "btn_dressup": "Dress-up mini-game button.",
        "btn_photo": "Photo shoot mini-game button.",
        "btn_shopping": "Shopping mini-game button.",
        "btn_checkout": "Checkout (cash counter) mini-game button.",
        "shutter": "Rolling shutter with padlock covering a locked button (same size and outline as the buttons).",
        "light_off": "Street lamp, unlit (always shown).",
        "light_on": "Street lamp, lit, with glow; same canvas as light_off, shown over it to blink.",
        "rate_dialog": "Rate-us dialog: ribbon header, heart at (330,150), five stars at y 262; text and "
                       "Yes / No buttons below (y 310-460).",
        "popup_panel": "Pop-up panel (e.g. dress the girl first): ribbon header, dress emblem at (300,170); "
                       "text and buttons below.",
    },
    "demo": {
        "demo_bg": "Demo background: sunny hills.",
        "demo_balloon": "Demo balloon to bounce.",
        "demo_star": "Demo star to bounce or spin.",
        "demo_button": "Demo button (pink plaque with a star; label drawn on it).",
    },
}

GIRL_LAYERS = {
    "body": "skin, face (nose, ears, faint blush, bare lips), camisole and shorts",
    "skin": "the body alone without clothes (skin, face, bare lips), for screens that dress her in a layer of their own",
    "outfit": "camisole and shorts alone (the clothes layer over the skin layer)",
    "brows": "eyebrows",
    "eyes_open": "open eyes: whites, iris and lash lines together",
    "iris": "iris and pupil only (the eye-lens layer; goes over eye_whites)",
    "eyes_closed": "closed-eye overlay for blinking; covers the open eyes completely",
    "lips": "default lips",
    "smile": "open smile overlay; covers the default lips",
    "hair": "default hair (falls in front of the shoulders; leaves the face free)",
    "full": "all default layers merged (for screens that show her as one picture)",
    "nameplate": "name plate (300x96); her name is written in its middle",
}

GIRL_LOOK = {
    "sophia": "long straight blonde hair with a heart clip, blue eyes",
    "emma": "brown skin, big dark curls with a headband, brown eyes",
    "olivia": "auburn pigtails with green ribbons, freckles, green eyes",
}


def purpose(group, name):
    if group == "shop":
        try:
            return shop.purpose(name)
        except KeyError:
            raise SystemExit(f"no description for {group}/{name}: add it to tools/art/shop.py")
    if group == "makeup":
        return looks.purpose(name)
    if group == "dressup":
        return dressup.purpose(name)
    if group == "photoshoot":
        return photoshoot.purpose(name)
    if group == "girls":
        for girl in girls.NAMES:
            if name.startswith(girl + "_"):
                layer = name[len(girl) + 1:]
                return f"{girl.capitalize()}: {GIRL_LAYERS.get(layer) or dressup.GIRL_PARTS[layer]}."
    try:
        return PURPOSE[group][name]
    except KeyError:
        raise SystemExit(f"no description for {group}/{name}: add it to tools/art/manifest.py")


def readme(entries):
    """entries: list of (group, name, width, height)."""
    lines = [
        "# Sprites",
        "",
        "Generated by `tools/art/make_art.py`; edit the generator, not these files (see tools/README.md).",
        "All pictures are SVG; width and height are design pixels (1280 x 720 is the full screen).",
        "Pictures that say \"same canvas\" stack: draw them at the same position and size.",
        "",
        "## The girls",
        "",
        f"Every girl layer is {girls.W} x {girls.H}, with one shared origin, so layers stack at the same position.",
        "Draw order from the back: body, eye_whites (or eyes_open), iris, lashes, brows, lips, hair; "
        "eyes_closed and smile go on top when shown. Make-up and dress-up items (lenses, eye shadow, blush, "
        "lipstick, lashes, earrings, necklace, dress, shoes, bag, gift) are drawn on the same canvas, to the anchors below.",
        "",
    ]
    for g in girls.NAMES:
        lines.append(f"- {g.capitalize()}: {GIRL_LOOK[g]}.")
    lines += ["", "Anchors (x, y on the girl canvas):", "", "| Anchor | x | y | Notes |", "|---|---|---|---|"]
    notes = {
        "eye_left": f"eye centre; eye white {2 * girls.EYE_RX} x {2 * girls.EYE_RY}, iris radius 16 at y+3",
        "eye_right": "eye centre",
        "brows_y": "eyebrow line (y only)",
        "lips": "mouth centre; resting lips about 36 x 20",
        "cheek_left": "blush centre", "cheek_right": "blush centre",
        "earlobe_left": "earring hook", "earlobe_right": "earring hook",
        "neck": "neck centre", "necklace": "pendant rests here (collarbones at y 286-290)",
        "shoulder_left": "dress strap / sleeve top", "shoulder_right": "dress strap / sleeve top",
        "waist": "waist line; camisole hem y 424, shorts y 416-474",
        "hand_left": "palm centre (a bag or gift hangs here)", "hand_right": "palm centre",
        "foot_left": "shoe centre; soles at y 647", "foot_right": "shoe centre; soles at y 647",
        "head_top": "top of the hair",
    }
    for k, v in girls.ANCHORS.items():
        x, y = (v if isinstance(v, tuple) else ("-", v))
        lines.append(f"| {k} | {x} | {y} | {notes.get(k, '')} |")
    lines += ["", "Left and right are as seen on screen.", "", "## Title screen", "",
              f"`title_girls` and its overlays are {startup.TITLE_GIRLS_W} x {startup.TITLE_GIRLS_H}; the girls' centres "
              "on that canvas are " + ", ".join(f"{k.capitalize()} x {v}" for k, v in startup.TITLE_GIRL_X.items()) +
              " (blink and smile entries 0, 1, 2 in that order).", "",
              "## Level map", "", "Button centres on `map_bg` (the pads under them are drawn in the background):", "",
              "| Button | x | y |", "|---|---|---|"]
    for k, (x, y) in selection.MAP_SPOTS.items():
        lines.append(f"| btn_{k} | {x} | {y} |")
    lines += ["", "## Make-up catalogue", "",
              "Drawn by `tools/art/looks.py` from one catalogue, which also writes the scenes' item tables "
              "(`assets/scenes/tables/makeup.json`, one row per item in button order). Every layer `makeup/<kind>_<n>` is a "
              f"{girls.W} x {girls.H} girl-canvas layer (so the make-up close-up and a full-figure screen use the same files, "
              "index for index); `makeup/icon_<kind>_<n>` is its grid tile, showing what it puts on. n counts from 1; the "
              "index a screen stores is n - 1.", "",
              "| Table | Layers | Items, in order |", "|---|---|---|"]
    for key, prefix, items in looks.CATEGORIES:
        names = ", ".join(f"{i + 1} {it['name']}" for i, it in enumerate(items))
        lines.append(f"| {key} | makeup/{prefix}_1 .. {prefix}_{len(items)} | {names} |")
    own = {h["own"]: i for i, h in enumerate(looks.HAIRS) if h.get("own")}
    hair_own = ", ".join(f"entry {i} (`hair_{i + 1}`) {g.capitalize()}'s" for g, i in sorted(own.items(), key=lambda e: e[1]))
    lines += ["", f"Hair, 0-based: {hair_own} own hair; a dress-up screen starts each girl in hers.",
              "The lipstick tool of lipstick n is `makeup/lipstick_<n>`; the tools (`blush_brush`, `shadow_tool`, "
              "`mascara`, `lipstick_<n>`) have their working tip at the middle of their canvas.", "",
              "Draw order of the close-up, back to front: skin, outfit, necklace, blush, eye whites, iris or lens, lashes, lips, "
              "closed eyes (when blinking), eye shadow (over the closed lids too), brows, hair, earrings, gift."]
    lines += ["", "## Pictures", ""]
    group = None
    for g, name, w, h in entries:
        if g != group:
            group = g
            lines += ["", f"### {g}", "", "| File | Size | Use |", "|---|---|---|"]
        lines.append(f"| {g}/{name}.svg | {w} x {h} | {purpose(g, name)} |")
    return "\n".join(lines) + "\n"

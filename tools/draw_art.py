#!/usr/bin/env python3
"""Writes the SVG art of the start screen, the pause popup, the tutorial and the six walking
characters into assets/art/start and assets/art/walkers. The geometry that is easier computed
than typed (wheel segments, sun rays, the logo's letters, the characters' parts) lives here;
run it again after changing it:  tools/draw_art.py
The SVG rasteriser draws no text, no named colours and no clip paths: hex colours and plain
shapes only."""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
INK = "#79185f"      # the game's outline purple
SHADOW = "#3b0a1e"
CREAM = "#fff8ec"
SEGMENTS = ["#77009a", "#980057", "#dc5300", "#ff9c00", "#73c400", "#4c9801",
            "#179600", "#009140", "#009484", "#0069ab", "#2626bc", "#40009f"]


def write(rel, w, h, body, view=None):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    vb = view or f"0 0 {w} {h}"
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n')
        f.write(body.strip() + "\n</svg>\n")


def wedge(cx, cy, r, a0, a1, fill, extra=""):
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if a1 - a0 > math.pi else 0
    return (f'<path d="M{cx:.1f} {cy:.1f} L{x0:.1f} {y0:.1f} A{r} {r} 0 {large} 1 {x1:.1f} {y1:.1f} Z" '
            f'fill="{fill}" {extra}/>')


def wheel(cx, cy, r, rim=True, bulbs=True):
    out = []
    if rim:
        out.append(f'<circle cx="{cx}" cy="{cy + 6}" r="{r + 14}" fill="{SHADOW}" opacity="0.3"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r + 14}" fill="{INK}"/>')
    step = 2 * math.pi / 12
    for i in range(12):
        a0 = -math.pi / 2 + i * step - step / 2
        out.append(wedge(cx, cy, r, a0, a0 + step, SEGMENTS[i], f'stroke="{CREAM}" stroke-width="{max(1.5, r / 60):.1f}"'))
        # A light band on each segment's outer part gives it some curve.
        out.append(wedge(cx, cy, r, a0 + 0.04, a0 + step - 0.04, "#ffffff", 'opacity="0.12"'))
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62}" fill="#ffffff" opacity="0.10"/>')
    if bulbs:
        for i in range(24):
            a = i * math.pi / 12
            col = "#fff3b0" if i % 2 == 0 else "#ffc43d"
            out.append(f'<circle cx="{cx + (r + 7) * math.cos(a):.1f}" cy="{cy + (r + 7) * math.sin(a):.1f}" '
                       f'r="{max(2.5, r / 36):.1f}" fill="{col}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.2}" fill="{INK}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.15}" fill="#ffc43d"/>')
    out.append(f'<circle cx="{cx - r * 0.04}" cy="{cy - r * 0.05}" r="{r * 0.06}" fill="#ffffff" opacity="0.7"/>')
    return "\n".join(out)


# ---------------------------------------------------------------- start screen
def start_screen():
    # Sun rays around the logo's place (0.15 of the height, where the start screen puts the
    # logo; it shifts the picture on shorter screens to keep them together), baked into the
    # opaque background, which is far cheaper to draw than a blended layer of rays.
    rays = []
    for i in range(28):
        a0 = i * 2 * math.pi / 28
        rays.append(wedge(720, 384, 1500, a0, a0 + math.pi / 28, "url(#fade)"))
    write("start/start_bg.svg", 1440, 2560, """
<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#ffb347"/><stop offset="45%" stop-color="#ffd36b"/><stop offset="100%" stop-color="#ffe9a8"/>
</linearGradient>
<radialGradient id="fade" gradientUnits="userSpaceOnUse" cx="720" cy="384" r="1300">
<stop offset="0%" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="100%" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient></defs>
<rect width="1440" height="2560" fill="url(#sky)"/>
""" + "\n".join(rays) + """
<circle cx="180" cy="1500" r="6" fill="#ffffff" opacity="0.6"/><circle cx="1290" cy="1180" r="8" fill="#ffffff" opacity="0.5"/>
<circle cx="1220" cy="1780" r="5" fill="#ffffff" opacity="0.6"/><circle cx="260" cy="960" r="7" fill="#ffffff" opacity="0.5"/>
""")

    # The logo: WHEEL over TOWN in round strokes, each letter of the first word in a colour of
    # the wheel; the O of TOWN is a little prize wheel.
    glyphs = {
        "W": ("M0 0 L24 120 L50 48 L76 120 L100 0", 100),
        "H": ("M5 0 V120 M5 60 H85 M85 0 V120", 90),
        "E": ("M75 3 H5 V117 H75 M5 60 H60", 80),
        "L": ("M5 0 V117 H72", 75),
        "T": ("M0 3 H92 M46 3 V120", 92),
        "N": ("M5 120 V0 L85 120 V0", 90),
    }
    colours = ["#e63946", "#ff8c1a", "#ffc43d", "#5cc45c", "#2f9de0"]

    def word(letters, y, fills, tilt):
        parts, x = [], 0
        for i, ch in enumerate(letters):
            if ch == "O":
                parts.append((None, x, 118))
                x += 118 + 30
                continue
            d, w = glyphs[ch]
            parts.append((d, x, w))
            x += w + 34
        total = x - 34
        out = []
        for layer in ("shadow", "ink", "fill", "shine"):
            for i, (d, px, w) in enumerate(parts):
                ox = -total / 2 + px
                rot = (tilt if i % 2 == 0 else -tilt)
                tr = f'transform="translate({ox:.1f} {y}) rotate({rot} {w / 2} 60)"'
                if d is None:
                    if layer == "fill":
                        out.append(f'<g {tr}>' + wheel(59, 60, 50, rim=True, bulbs=False) + "</g>")
                    elif layer == "shadow":
                        out.append(f'<circle {tr} cx="59" cy="70" r="72" fill="{SHADOW}" opacity="0.3"/>')
                    elif layer == "ink":
                        out.append(f'<circle {tr} cx="59" cy="60" r="72" fill="{CREAM}" stroke="{INK}" stroke-width="10"/>')
                    continue
                if layer == "shadow":
                    out.append(f'<path {tr} d="{d}" fill="none" stroke="{SHADOW}" stroke-opacity="0.3" stroke-width="46" '
                               f'stroke-linecap="round" stroke-linejoin="round" transform-origin="0 0"/>'.replace(
                                   f'translate({ox:.1f} {y})', f'translate({ox:.1f} {y + 10})'))
                elif layer == "ink":
                    out.append(f'<path {tr} d="{d}" fill="none" stroke="{INK}" stroke-width="46" '
                               'stroke-linecap="round" stroke-linejoin="round"/>')
                elif layer == "fill":
                    out.append(f'<path {tr} d="{d}" fill="none" stroke="{fills[i % len(fills)]}" stroke-width="28" '
                               'stroke-linecap="round" stroke-linejoin="round"/>')
                else:
                    out.append(f'<path {tr} d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="7" '
                               'stroke-linecap="round" stroke-linejoin="round" transform-origin="0 0"/>'.replace(
                                   f'translate({ox:.1f} {y})', f'translate({ox - 5:.1f} {y - 5})'))
        return "\n".join(out)

    body = '<g transform="translate(300 12) scale(0.77)">\n'
    body += word("WHEEL", 20, colours, 4) + "\n"
    body += word("TOWN", 220, [CREAM], 3) + "\n"
    body += "</g>\n"
    # A ribbon of sparkles around the words.
    for (sx, sy, r) in [(40, 60, 10), (560, 40, 12), (575, 250, 9), (28, 235, 8)]:
        body += (f'<path d="M{sx} {sy - r * 2} L{sx + r * 0.5} {sy - r * 0.5} L{sx + r * 2} {sy} L{sx + r * 0.5} {sy + r * 0.5} '
                 f'L{sx} {sy + r * 2} L{sx - r * 0.5} {sy + r * 0.5} L{sx - r * 2} {sy} L{sx - r * 0.5} {sy - r * 0.5} Z" '
                 f'fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>\n')
    write("start/start_logo.svg", 600, 300, body)

    write("start/start_wheel.svg", 400, 440, wheel(200, 240, 170) + f"""
<path d="M200 96 L176 40 Q200 22 224 40 Z" fill="#e63946" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<circle cx="200" cy="44" r="9" fill="#ffffff" opacity="0.6"/>
""")
    # The footer picture: a row of little houses on a hill, then a cream pavement band.
    houses = []
    x = -20
    cols = ["#ff9aa2", "#ffd36b", "#a0d8ef", "#b5e48c", "#f1c0e8", "#ffb385", "#9bf6ff", "#cdb4db"]
    i = 0
    while x < 1440:
        w = 120 + (i * 37) % 60
        h = 90 + (i * 53) % 70
        c = cols[i % len(cols)]
        top = 150 - h
        houses.append(f'<rect x="{x}" y="{top}" width="{w}" height="{h + 10}" rx="8" fill="{c}" stroke="{INK}" stroke-width="5"/>')
        houses.append(f'<path d="M{x - 8} {top + 4} L{x + w / 2} {top - 46} L{x + w + 8} {top + 4} Z" fill="#e76f51" '
                      f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
        for wx in range(int(x + 20), int(x + w - 30), 44):
            houses.append(f'<rect x="{wx}" y="{top + 22}" width="24" height="26" rx="4" fill="#fff3b0" stroke="{INK}" stroke-width="3"/>')
        x += w + 26
        i += 1
    write("start/start_footer.svg", 1440, 360, f"""
<path d="M0 120 Q360 60 720 110 T1440 96 V360 H0 Z" fill="#7ccf6b"/>
{"".join(houses)}
<rect x="0" y="140" width="1440" height="220" fill="{CREAM}"/>
<rect x="0" y="136" width="1440" height="10" fill="{INK}"/>
<path d="M40 178 H1400" stroke="#f3d9c4" stroke-width="4"/>
""")
    write("start/start_button.svg", 320, 100, f"""
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#ffe27a"/><stop offset="100%" stop-color="#ffb020"/></linearGradient></defs>
<rect x="6" y="14" width="308" height="80" rx="40" fill="#c7861a"/>
<rect x="6" y="6" width="308" height="80" rx="40" fill="url(#g)" stroke="{INK}" stroke-width="5"/>
<rect x="28" y="14" width="264" height="18" rx="9" fill="#ffffff" opacity="0.5"/>
""")


# ---------------------------------------------------------------- pause popup
def pause_popup():
    for frame, (fill, dy) in enumerate([("#9c2a7c", 0), ("#6d1556", 4)]):
        write(f"start/pause_button_{frame}.svg", 130, 130, f"""
<circle cx="65" cy="69" r="56" fill="{SHADOW}" opacity="0.3"/>
<circle cx="65" cy="{63 + dy}" r="56" fill="{fill}" stroke="#ffffff" stroke-width="7"/>
<rect x="44" y="{39 + dy}" width="14" height="48" rx="6" fill="#ffffff"/>
<rect x="72" y="{39 + dy}" width="14" height="48" rx="6" fill="#ffffff"/>
""")
    write("start/pause_popup.svg", 380, 470, f"""
<rect x="9" y="10" width="364" height="454" rx="34" fill="{SHADOW}" opacity="0.25"/>
<rect x="5" y="4" width="364" height="454" rx="34" fill="{CREAM}"/>
<path d="M5 70 V38 Q5 4 39 4 H335 Q369 4 369 38 V70 Z" fill="#ffe3ef"/>
<rect x="170" y="22" width="11" height="32" rx="4" fill="{INK}"/><rect x="193" y="22" width="11" height="32" rx="4" fill="{INK}"/>
<rect x="5" y="4" width="364" height="454" rx="34" fill="none" stroke="{INK}" stroke-width="6"/>
<path d="M30 238 H344" stroke="#f3d9c4" stroke-width="3"/>
""")
    note = ('<path d="M104 76 V150 A20 16 0 1 1 92 136 V96 L150 84 V138 A20 16 0 1 1 138 124 V66 Z" '
            'fill="#ffffff" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>')
    speaker = ('<path d="M70 100 H94 L128 72 V168 L94 140 H70 Z" fill="#ffffff" stroke="{ink}" stroke-width="4" '
               'stroke-linejoin="round"/>'
               '<path d="M146 96 Q162 120 146 144 M160 82 Q186 120 160 158" fill="none" stroke="#ffffff" '
               'stroke-width="9" stroke-linecap="round"/>')
    for name, icon in (("music", note), ("effects", speaker)):
        for frame, on in enumerate((True, False)):
            disc = "#5cc45c" if on else "#b9aeb6"
            slash = "" if on else (f'<path d="M60 60 L180 180" stroke="#ffffff" stroke-width="22" stroke-linecap="round"/>'
                                   f'<path d="M60 60 L180 180" stroke="#e63946" stroke-width="12" stroke-linecap="round"/>')
            write(f"start/switch_{name}_{frame}.svg", 240, 240, f"""
<circle cx="120" cy="126" r="104" fill="{SHADOW}" opacity="0.25"/>
<circle cx="120" cy="118" r="104" fill="{disc}" stroke="{INK}" stroke-width="7"/>
<circle cx="120" cy="118" r="86" fill="#ffffff" opacity="0.15"/>
{icon.format(ink=INK)}
{slash}
""")
    write("start/dev_button.svg", 300, 90, f"""
<rect x="4" y="10" width="292" height="76" rx="38" fill="{SHADOW}" opacity="0.2"/>
<rect x="4" y="4" width="292" height="76" rx="38" fill="#e8f6ff" stroke="{INK}" stroke-width="4" stroke-dasharray="12 8"/>
""")


# ---------------------------------------------------------------- tutorial
def tutorial():
    write("start/tutorial_panel.svg", 600, 560, f"""
<rect x="10" y="10" width="580" height="540" rx="40" fill="{SHADOW}" opacity="0.25"/>
<rect x="6" y="4" width="580" height="540" rx="40" fill="{CREAM}"/>
<path d="M6 118 V44 Q6 4 46 4 H546 Q586 4 586 44 V118 Z" fill="#ffe3ef"/>
<rect x="6" y="4" width="580" height="540" rx="40" fill="none" stroke="{INK}" stroke-width="8"/>
<rect x="30" y="430" width="532" height="92" rx="30" fill="#ffe3ef"/>
""")
    arrow = lambda x: (f'<path d="M{x} 200 H{x + 60} M{x + 40} 176 L{x + 66} 200 L{x + 40} 224" fill="none" '
                       f'stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
    coins = "".join(
        f'<ellipse cx="400" cy="{y}" rx="62" ry="20" fill="#f6c026" stroke="{INK}" stroke-width="6"/>'
        for y in (262, 236, 210, 184))
    coins += f'<ellipse cx="400" cy="158" rx="62" ry="20" fill="#ffd84d" stroke="{INK}" stroke-width="6"/>'
    coins += f'<path d="M388 158 h24" stroke="#c98a00" stroke-width="6" stroke-linecap="round"/>'
    house = f"""
<rect x="596" y="150" width="170" height="130" rx="12" fill="#a0d8ef" stroke="{INK}" stroke-width="7"/>
<path d="M580 160 L681 70 L782 160 Z" fill="#e76f51" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
<rect x="660" y="210" width="42" height="70" rx="6" fill="#ffc43d" stroke="{INK}" stroke-width="5"/>
<rect x="612" y="176" width="34" height="30" rx="4" fill="#fff3b0" stroke="{INK}" stroke-width="4"/>
<rect x="716" y="176" width="34" height="30" rx="4" fill="#fff3b0" stroke="{INK}" stroke-width="4"/>
<path d="M730 30 L738 52 L760 60 L738 68 L730 90 L722 68 L700 60 L722 52 Z" fill="#ffe27a" stroke="{INK}" stroke-width="4"/>
"""
    write("start/tutorial_picture.svg", 800, 340, f"""
<ellipse cx="400" cy="300" rx="390" ry="28" fill="#f3d9c4"/>
<g transform="translate(-20 10)">{wheel(150, 180, 110)}</g>
<path d="M130 36 L110 0 Q130 -8 150 0 Z" fill="#e63946" stroke="{INK}" stroke-width="5"/>
{arrow(262)}{coins}{arrow(490)}{house}
""")


# ---------------------------------------------------------------- walkers
SKIN = "#ffd7b5"
SKIN2 = "#f2c29b"


def shade(hexcol, k=0.8):
    r, g, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


# name: leg, torso, head height (as in src/city/walker_kinds.cpp), trousers, shoes, sleeves,
# hands, shirt
KINDS = {
    "chipmunk": dict(leg=28, torso=44, head=70, trousers="#b5703a", shoes="#7a4520", sleeve="#b5703a",
                     hand="#e6b98a", shirt="#c47e45"),
    "teen": dict(leg=62, torso=64, head=78, trousers="#2b2b3a", shoes="#111118", sleeve="#26232e",
                 hand=SKIN, shirt="#26232e"),
    "gentleman": dict(leg=60, torso=66, head=114, trousers="#4a4f6a", shoes="#2a1a12", sleeve="#5a4a7a",
                      hand=SKIN, shirt="#5a4a7a"),
    "judo_kid": dict(leg=44, torso=50, head=74, trousers="#f4f4f8", shoes=SKIN2, sleeve="#f4f4f8",
                     hand=SKIN, shirt="#f4f4f8"),
    "girl_in_pink": dict(leg=54, torso=58, head=88, trousers=SKIN, shoes="#d81b60", sleeve="#ff8fc0",
                         hand=SKIN, shirt="#ff6fae"),
    "grandma": dict(leg=52, torso=62, head=84, trousers="#8c6f9e", shoes="#5a3a2a", sleeve="#6fa8a0",
                    hand=SKIN, shirt="#6fa8a0"),
}
LINE = 'stroke="#4a1a3a" stroke-width="3" stroke-linejoin="round"'


def leg_svg(name, k):
    L = k["leg"]
    for frame, f in enumerate((1.0, 0.8)):
        tr, sh = shade(k["trousers"], f), shade(k["shoes"], f)
        write(f"walkers/{name}_leg_{frame}.svg", 32, L + 12, f"""
<rect x="9" y="0" width="14" height="{L - 2}" rx="7" fill="{tr}" {LINE}/>
<path d="M3 {L - 4} Q3 {L - 10} 12 {L - 10} H22 Q26 {L - 10} 26 {L - 2} V{L + 4} Q26 {L + 8} 22 {L + 8} H7 Q3 {L + 8} 3 {L + 4} Z" fill="{sh}" {LINE}/>
""")


def arm_svg(name, k):
    A = k["torso"] - 8
    for frame, f in enumerate((1.0, 0.8)):
        write(f"walkers/{name}_arm_{frame}.svg", 24, A + 12, f"""
<rect x="5" y="0" width="14" height="{A - 4}" rx="7" fill="{shade(k["sleeve"], f)}" {LINE}/>
<circle cx="12" cy="{A - 1}" r="7" fill="{shade(k["hand"], f)}" {LINE}/>
""")


def body_svg(name, k):
    T = k["torso"]
    H = T + 16
    base = T + 8  # the hip, the image's origin
    extra = ""
    shape = f'<rect x="13" y="2" width="34" height="{T + 10}" rx="15" fill="{k["shirt"]}" {LINE}/>'
    if name == "chipmunk":
        shape = (f'<path d="M44 {base - 6} Q78 {base - 10} 70 {base - 50} Q64 {base - 78} 48 {base - 64} Q60 {base - 40} 40 {base - 18} Z" '
                 f'fill="#8a5228" {LINE}/>'
                 f'<path d="M52 {base - 56} Q64 {base - 40} 56 {base - 20}" stroke="#f0d2a8" stroke-width="5" fill="none" stroke-linecap="round"/>'
                 f'<ellipse cx="30" cy="{base - T / 2}" rx="18" ry="{T / 2 + 4}" fill="{k["shirt"]}" {LINE}/>'
                 f'<ellipse cx="25" cy="{base - T / 2 + 2}" rx="9" ry="{T / 2 - 6}" fill="#f5dfc0"/>'
                 f'<path d="M42 {base - T + 2} Q48 {base - T / 2} 42 {base - 4}" stroke="#5e3416" stroke-width="4" fill="none" stroke-linecap="round"/>')
    elif name == "teen":
        extra = (f'<path d="M18 {T - 6} H42" stroke="#4a4458" stroke-width="4"/>'
                 f'<path d="M22 6 Q30 16 40 6" stroke="#4a4458" stroke-width="3" fill="none"/>'
                 f'<circle cx="24" cy="18" r="2.5" fill="#c0c0d0"/>')
    elif name == "gentleman":
        extra = (f'<path d="M18 4 L30 {T - 4} L42 4" fill="#e9e2cf" {LINE}/>'
                 f'<path d="M26 6 L30 14 L34 6 Z" fill="#b0243c"/>'
                 f'<circle cx="30" cy="{T * 0.55:.0f}" r="2.2" fill="#4a1a3a"/><circle cx="30" cy="{T * 0.72:.0f}" r="2.2" fill="#4a1a3a"/>')
    elif name == "judo_kid":
        extra = (f'<path d="M18 4 L32 {T * 0.55:.0f} M40 4 L28 {T * 0.45:.0f}" stroke="#c9c9d6" stroke-width="3"/>'
                 f'<rect x="12" y="{T * 0.62:.0f}" width="36" height="8" fill="#1d3f8f" {LINE}/>'
                 f'<path d="M44 {T * 0.66:.0f} L52 {T * 0.66 + 14:.0f} M44 {T * 0.66:.0f} L48 {T * 0.66 + 17:.0f}" stroke="#1d3f8f" stroke-width="4" stroke-linecap="round"/>')
    elif name == "girl_in_pink":
        shape = (f'<path d="M17 2 H43 Q47 2 48 10 L56 {T + 10} H4 L12 10 Q13 2 17 2 Z" fill="{k["shirt"]}" {LINE}/>')
        extra = (f'<path d="M8 {T + 2} H52" stroke="#ffffff" stroke-width="3" stroke-dasharray="5 4"/>'
                 f'<circle cx="30" cy="12" r="4" fill="#ffffff"/>')
    elif name == "grandma":
        shape = (f'<path d="M15 2 H45 Q49 2 49 10 L54 {T + 10} H6 L11 10 Q11 2 15 2 Z" fill="#8c6f9e" {LINE}/>'
                 f'<rect x="13" y="2" width="34" height="{T * 0.62:.0f}" rx="12" fill="{k["shirt"]}" {LINE}/>')
        extra = ''.join(f'<circle cx="25" cy="{y:.0f}" r="2.2" fill="#ffffff"/>' for y in (T * 0.2, T * 0.36, T * 0.52))
    write(f"walkers/{name}_body.svg", 84 if name == "chipmunk" else 60, H, shape + extra)


def head_svg(name, k):
    hh = k["head"]
    cy = hh - 36  # the face's centre; the neck is the image's bottom centre
    face = SKIN if name != "chipmunk" else "#c47e45"
    parts = []
    back = []
    if name == "chipmunk":
        back.append(f'<circle cx="54" cy="{cy - 24}" r="10" fill="#a8693a" {LINE}/>')
        parts.append(f'<circle cx="42" cy="{cy}" r="28" fill="{face}" {LINE}/>')
        parts.append(f'<ellipse cx="24" cy="{cy + 8}" rx="16" ry="12" fill="#f5dfc0" {LINE}/>')
        parts.append(f'<path d="M44 {cy - 27} Q40 {cy - 10} 50 {cy + 6}" stroke="#5e3416" stroke-width="5" fill="none" stroke-linecap="round"/>')
        parts.append(f'<circle cx="10" cy="{cy + 4}" r="5" fill="#4a1a3a"/>')
        parts.append(f'<path d="M16 {cy - 14} Q30 {cy - 24} 46 {cy - 16}" stroke="#f5dfc0" stroke-width="5" fill="none" stroke-linecap="round"/>')
        parts.append(f'<path d="M18 {cy - 20} Q32 {cy - 30} 50 {cy - 22}" stroke="#5e3416" stroke-width="3" fill="none" stroke-linecap="round"/>')
        parts.append(f'<rect x="13" y="{cy + 14}" width="7" height="8" rx="1.5" fill="#ffffff" {LINE}/>')
        parts.append(f'<circle cx="30" cy="{cy - 8}" r="5.5" fill="#2a0f22"/><circle cx="28.5" cy="{cy - 10}" r="1.8" fill="#ffffff"/>')
        parts.append(f'<path d="M14 {cy + 13} Q20 {cy + 18} 26 {cy + 13}" stroke="#4a1a3a" stroke-width="2.5" fill="none" stroke-linecap="round"/>')
    else:
        parts.append(f'<rect x="36" y="{hh - 12}" width="12" height="12" fill="{SKIN2}"/>')
        if name == "girl_in_pink":
            back.append(f'<circle cx="66" cy="{cy - 6}" r="12" fill="#7a3e1c" {LINE}/>')
            back.append(f'<circle cx="70" cy="{cy + 12}" r="10" fill="#7a3e1c" {LINE}/>')
        if name == "grandma":
            back.append(f'<circle cx="56" cy="{cy - 30}" r="15" fill="#d9d4de" {LINE}/>')
        parts.append(f'<circle cx="42" cy="{cy}" r="28" fill="{SKIN}" {LINE}/>')
        parts.append(f'<path d="M14 {cy - 2} Q8 {cy + 2} 14 {cy + 8}" fill="{SKIN}" {LINE}/>')
        parts.append(f'<circle cx="28" cy="{cy - 4}" r="4" fill="#2a0f22"/><circle cx="27" cy="{cy - 5.5}" r="1.4" fill="#ffffff"/>')
        parts.append(f'<circle cx="32" cy="{cy + 9}" r="5" fill="#ff9aa2" opacity="0.6"/>')
        parts.append(f'<path d="M17 {cy + 13} Q22 {cy + 17} 27 {cy + 13}" stroke="#4a1a3a" stroke-width="2.5" fill="none" stroke-linecap="round"/>')
        if name == "teen":
            parts.append(f'<path d="M14 {cy - 6} Q10 {cy - 34} 42 {cy - 32} Q72 {cy - 30} 70 {cy + 4} Q64 {cy - 12} 54 {cy - 14} '
                         f'Q40 {cy - 16} 30 {cy - 8} Q22 {cy - 2} 14 {cy - 6} Z" fill="#15131c" {LINE}/>')
            parts.append(f'<path d="M30 {cy - 24} Q20 {cy - 14} 16 {cy - 4}" stroke="#3d3850" stroke-width="3" fill="none"/>')
        elif name == "gentleman":
            parts.append(f'<path d="M16 {cy + 8} Q24 {cy + 3} 32 {cy + 8} Q24 {cy + 12} 16 {cy + 8} Z" fill="#8c8c96" {LINE}/>')
            parts.append(f'<rect x="6" y="{cy - 34}" width="74" height="10" rx="5" fill="#2f2f3a" {LINE}/>')
            parts.append(f'<rect x="16" y="{cy - 76}" width="54" height="46" rx="5" fill="#2f2f3a" {LINE}/>')
            parts.append(f'<rect x="16" y="{cy - 42}" width="54" height="8" fill="#b0243c"/>')
            parts.append(f'<path d="M52 {cy - 24} Q66 {cy - 20} 68 {cy - 4}" stroke="#c8c8d0" stroke-width="7" fill="none" stroke-linecap="round"/>')
        elif name == "judo_kid":
            parts.append(f'<path d="M16 {cy - 10} Q14 {cy - 32} 42 {cy - 30} Q70 {cy - 30} 70 {cy} Q64 {cy - 18} 46 {cy - 20} '
                         f'Q30 {cy - 20} 16 {cy - 10} Z" fill="#4a2a14" {LINE}/>')
            parts.append(f'<rect x="14" y="{cy - 18}" width="56" height="9" rx="3" fill="#e63946" {LINE}/>')
            parts.append(f'<path d="M68 {cy - 14} L82 {cy - 4} M68 {cy - 12} L80 {cy + 6}" stroke="#e63946" stroke-width="5" stroke-linecap="round"/>')
        elif name == "girl_in_pink":
            parts.append(f'<path d="M14 {cy - 2} Q12 {cy - 34} 44 {cy - 30} Q72 {cy - 28} 70 {cy + 2} Q62 {cy - 14} 48 {cy - 16} '
                         f'Q30 {cy - 18} 14 {cy - 2} Z" fill="#7a3e1c" {LINE}/>')
            parts.append(f'<path d="M46 {cy - 36} L34 {cy - 46} L34 {cy - 26} Z M46 {cy - 36} L58 {cy - 46} L58 {cy - 26} Z" fill="#ff4f9a" {LINE}/>')
            parts.append(f'<circle cx="46" cy="{cy - 36}" r="5" fill="#ffb3d1" {LINE}/>')
        elif name == "grandma":
            parts.append(f'<path d="M14 {cy - 4} Q12 {cy - 32} 44 {cy - 30} Q72 {cy - 28} 70 {cy + 4} Q62 {cy - 14} 48 {cy - 16} '
                         f'Q30 {cy - 18} 14 {cy - 4} Z" fill="#d9d4de" {LINE}/>')
            parts.append(f'<circle cx="27" cy="{cy - 4}" r="8" fill="none" stroke="#6a4a8a" stroke-width="3"/>')
            parts.append(f'<path d="M35 {cy - 4} H50" stroke="#6a4a8a" stroke-width="3"/>')
    write(f"walkers/{name}_head.svg", 84, hh, "".join(back + parts))


def idle_svg(name, k):
    """The character facing the player, waving: its picture while it stands still."""
    L, T, hh = k["leg"], k["torso"], k["head"]
    W = 110
    cx = W / 2
    total = L + T + hh + 14
    sole = total - 4
    hip = sole - L - 4
    sh = hip - T
    out = []
    face = SKIN if name != "chipmunk" else "#c47e45"
    if name == "chipmunk":
        out.append(f'<path d="M{cx + 14} {hip} Q{cx + 52} {hip - 10} {cx + 44} {hip - 50} Q{cx + 38} {hip - 74} {cx + 24} {hip - 60} '
                   f'Q{cx + 34} {hip - 36} {cx + 10} {hip - 14} Z" fill="#8a5228" {LINE}/>')
    for dx in (-9, 9):
        out.append(f'<rect x="{cx + dx - 7}" y="{hip - 4}" width="14" height="{L}" rx="7" fill="{k["trousers"]}" {LINE}/>')
        out.append(f'<rect x="{cx + dx - 10}" y="{sole - 12}" width="20" height="14" rx="7" fill="{k["shoes"]}" {LINE}/>')
    # Left arm down, right arm waving.
    out.append(f'<rect x="{cx - 30}" y="{sh + 2}" width="13" height="{T - 10}" rx="6.5" fill="{k["sleeve"]}" {LINE}/>')
    out.append(f'<circle cx="{cx - 23.5}" cy="{sh + T - 8}" r="7" fill="{k["hand"]}" {LINE}/>')
    out.append(f'<rect x="{cx + 18}" y="{sh - T + 18}" width="13" height="{T - 10}" rx="6.5" fill="{k["sleeve"]}" {LINE} '
               f'transform="rotate(20 {cx + 24} {sh + 6})"/>')
    out.append(f'<circle cx="{cx + 36}" cy="{sh - T + 22}" r="7" fill="{k["hand"]}" {LINE}/>')
    if name in ("girl_in_pink", "grandma"):
        dress = k["shirt"] if name == "girl_in_pink" else "#8c6f9e"
        out.append(f'<path d="M{cx - 14} {sh} H{cx + 14} L{cx + 26} {hip + 10} H{cx - 26} Z" fill="{dress}" {LINE}/>')
        if name == "grandma":
            out.append(f'<rect x="{cx - 17}" y="{sh}" width="34" height="{T * 0.62:.0f}" rx="12" fill="{k["shirt"]}" {LINE}/>')
    else:
        out.append(f'<rect x="{cx - 18}" y="{sh}" width="36" height="{T + 6}" rx="15" fill="{k["shirt"]}" {LINE}/>')
    if name == "chipmunk":
        out.append(f'<ellipse cx="{cx}" cy="{sh + T / 2 + 3}" rx="10" ry="{T / 2 - 6}" fill="#f5dfc0"/>')
    if name == "judo_kid":
        out.append(f'<path d="M{cx - 12} {sh + 2} L{cx + 6} {sh + T * 0.55:.0f} M{cx + 12} {sh + 2} L{cx - 6} {sh + T * 0.55:.0f}" stroke="#c9c9d6" stroke-width="3"/>')
        out.append(f'<rect x="{cx - 19}" y="{sh + T * 0.62:.0f}" width="38" height="8" fill="#1d3f8f" {LINE}/>')
    if name == "gentleman":
        out.append(f'<path d="M{cx - 10} {sh + 2} L{cx} {sh + T - 6} L{cx + 10} {sh + 2}" fill="#e9e2cf" {LINE}/>')
        out.append(f'<path d="M{cx - 4} {sh + 3} L{cx} {sh + 12} L{cx + 4} {sh + 3} Z" fill="#b0243c"/>')
    hy = sh - 30  # the face's centre
    if name == "girl_in_pink":
        for dx in (-32, 32):
            out.append(f'<circle cx="{cx + dx}" cy="{hy + 6}" r="11" fill="#7a3e1c" {LINE}/>')
    if name == "grandma":
        out.append(f'<circle cx="{cx}" cy="{hy - 30}" r="14" fill="#d9d4de" {LINE}/>')
    if name == "chipmunk":
        for dx in (-20, 20):
            out.append(f'<circle cx="{cx + dx * 1.1}" cy="{hy - 22}" r="7" fill="#a8693a" {LINE}/>')
    out.append(f'<circle cx="{cx}" cy="{hy}" r="28" fill="{face}" {LINE}/>')
    if name == "chipmunk":
        out.append(f'<ellipse cx="{cx}" cy="{hy + 10}" rx="16" ry="11" fill="#f5dfc0" {LINE}/>')
        out.append(f'<circle cx="{cx}" cy="{hy + 4}" r="4.5" fill="#4a1a3a"/>')
        out.append(f'<path d="M{cx} {hy - 27} V{hy - 12}" stroke="#5e3416" stroke-width="5" stroke-linecap="round"/>')
        for dx in (-8, 8):
            out.append(f'<path d="M{cx + dx} {hy - 25} Q{cx + dx * 2.2} {hy - 16} {cx + dx * 2.4} {hy - 4}" stroke="#f5dfc0" stroke-width="4" fill="none" stroke-linecap="round"/>')
        out.append(f'<rect x="{cx - 5}" y="{hy + 15}" width="10" height="8" rx="2" fill="#ffffff" {LINE}/>')
    hair = {"teen": "#15131c", "judo_kid": "#4a2a14", "girl_in_pink": "#7a3e1c", "grandma": "#d9d4de"}
    if name in hair:
        out.append(f'<path d="M{cx - 28} {hy - 2} Q{cx - 30} {hy - 32} {cx} {hy - 30} Q{cx + 30} {hy - 32} {cx + 28} {hy - 2} '
                   f'Q{cx + 16} {hy - 18} {cx} {hy - 16} Q{cx - 16} {hy - 18} {cx - 28} {hy - 2} Z" fill="{hair[name]}" {LINE}/>')
    if name == "teen":
        out.append(f'<path d="M{cx - 24} {hy - 16} Q{cx - 4} {hy - 12} {cx + 10} {hy - 2} Q{cx + 4} {hy - 20} {cx - 6} {hy - 24} Z" fill="#15131c" {LINE}/>')
    if name == "judo_kid":
        out.append(f'<rect x="{cx - 28}" y="{hy - 18}" width="56" height="9" rx="3" fill="#e63946" {LINE}/>')
    if name == "girl_in_pink":
        out.append(f'<path d="M{cx + 12} {hy - 28} L{cx} {hy - 38} L{cx} {hy - 18} Z M{cx + 12} {hy - 28} L{cx + 24} {hy - 38} L{cx + 24} {hy - 18} Z" fill="#ff4f9a" {LINE}/>')
    if name == "gentleman":
        out.append(f'<rect x="{cx - 36}" y="{hy - 34}" width="72" height="10" rx="5" fill="#2f2f3a" {LINE}/>')
        out.append(f'<rect x="{cx - 26}" y="{hy - 76}" width="52" height="46" rx="5" fill="#2f2f3a" {LINE}/>')
        out.append(f'<rect x="{cx - 26}" y="{hy - 42}" width="52" height="8" fill="#b0243c"/>')
        out.append(f'<path d="M{cx - 14} {hy + 10} Q{cx} {hy + 3} {cx + 14} {hy + 10} Q{cx} {hy + 14} {cx - 14} {hy + 10} Z" fill="#8c8c96" {LINE}/>')
    for dx in (-10, 10):
        out.append(f'<circle cx="{cx + dx}" cy="{hy - 4}" r="4" fill="#2a0f22"/><circle cx="{cx + dx - 1}" cy="{hy - 5.5}" r="1.4" fill="#ffffff"/>')
        if name == "grandma":
            out.append(f'<circle cx="{cx + dx}" cy="{hy - 4}" r="8" fill="none" stroke="#6a4a8a" stroke-width="3"/>')
    if name != "gentleman":
        out.append(f'<path d="M{cx - 7} {hy + 13} Q{cx} {hy + 19} {cx + 7} {hy + 13}" stroke="#4a1a3a" stroke-width="2.5" fill="none" stroke-linecap="round"/>')
    for dx in (-17, 17):
        out.append(f'<circle cx="{cx + dx}" cy="{hy + 8}" r="5" fill="#ff9aa2" opacity="0.55"/>')
    write(f"walkers/{name}_idle.svg", W, total, "".join(out))
    return W, total, sole


def walkers():
    lines = ["# Walking characters: parts of the walk (side view, facing left; limbs have a back",
             "# frame 1 a shade darker), the standing image (facing the player) and the thrown coin.",
             "# The walker's position is 55 units above its soles.",
             "# name file width height origin_x origin_y frames"]
    for name, k in KINDS.items():
        leg_svg(name, k)
        arm_svg(name, k)
        body_svg(name, k)
        head_svg(name, k)
        W, total, sole = idle_svg(name, k)
        L, T, hh = k["leg"], k["torso"], k["head"]
        bw = 84 if name == "chipmunk" else 60
        lines += [
            f"{name}_leg walkers/{name}_leg_#.svg 32 {L + 12} 16 6 2",
            f"{name}_arm walkers/{name}_arm_#.svg 24 {T - 8 + 12} 12 6 2",
            f"{name}_body walkers/{name}_body.svg {bw} {T + 16} 30 {T + 8} 1",
            f"{name}_head walkers/{name}_head.svg 84 {hh} 42 {hh} 1",
            f"{name}_idle walkers/{name}_idle.svg {W} {total} {W // 2} {sole - 55} 1",
        ]
    write("walkers/coin.svg", 48, 48, f"""
<circle cx="24" cy="24" r="20" fill="#f6c026" stroke="{INK}" stroke-width="4"/>
<circle cx="24" cy="24" r="13" fill="#ffd84d"/>
<path d="M24 15 L26.5 21 L33 21.5 L28 25.5 L29.5 32 L24 28.5 L18.5 32 L20 25.5 L15 21.5 L21.5 21 Z" fill="#f6c026"/>
<circle cx="17" cy="16" r="3.5" fill="#ffffff" opacity="0.7"/>
""")
    lines.append("walker_coin walkers/coin.svg 48 48 24 24 1")
    with open(os.path.join(ROOT, "walkers.manifest"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    start_screen()
    pause_popup()
    tutorial()
    walkers()

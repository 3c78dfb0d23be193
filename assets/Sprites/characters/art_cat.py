"""The cat: a giant head and shoulders that rise from behind a cloud bank,
with its looks (hidden, searching, question, found), paws that grip the
clouds, a tail, the search beam (a masked light with its cone picture and
lower glow, bounded by two turning side blockers) and the event light. One
rig, re-coloured and patterned per coat."""
import math

import art_common as C
from art_common import INK, WHITE, stroke, shade, svg, obj, renderer

SP = "Sprites/characters/cat"
ST = stroke(5)
LAYER = "Middle"
# The run's top bar covers the top of the view, so the head sits low enough
# for the eyes to stay clear of it while searching.
HEAD_Y = 0.7          # head centre above the body's origin
BEAM_Y = HEAD_Y - 0.12  # the beam's origin (the nose) above the body's origin
# The body travels 2.7 units between its hide and search heights. Searching,
# the chin rests on the cloud strip's top edge; the strip is thin because the
# cat's pictures are cut off at CLOUD_CUT below that edge (CloudBank), so the
# hidden cat is gone below the cut rather than covered.
CLOUD_TOP = 1.45      # world height of the cloud strip's top edge
CLOUD_CUT = 0.45      # the cut line, this far below the top edge, inside the strip
CLOUD_X = 0.25        # the strip's centre: the cat and its tail, left of the view's centre
HS = 0.8              # the head is drawn at this scale

# fur, second colour (pattern), muzzle, inner ear, iris, nose, pattern, extra
COATS = {
    "Tabby": dict(fur="#f7a94e", fur2="#d9812c", muzzle="#fff4e2", ear="#ffb3b8", iris="#5fc25a", nose="#ff8a9a",
                  pattern="stripes"),
    "Snowball": dict(fur="#fbf8ff", fur2="#e6e0f2", muzzle="#ffffff", ear="#ffbccb", iris="#5aa8ff", nose="#ff9fb4",
                     pattern="none"),
    "Fluffy": dict(fur="#f3dcc0", fur2="#e3c29c", muzzle="#fff8ee", ear="#ffc0b8", iris="#f0a838", nose="#e58a7a",
                   pattern="fluff"),
    "Midnight": dict(fur="#3d4274", fur2="#ffe98a", muzzle="#5a5f96", ear="#8c7fd6", iris="#ffd84a", nose="#b89cff",
                     pattern="stars"),
    "Calico": dict(fur="#fffaf2", fur2="#f3a04a", muzzle="#ffffff", ear="#ffb8c0", iris="#68c46a", nose="#ff98a8",
                   pattern="calico"),
    "Tuxedo": dict(fur="#3a3344", fur2="#ffffff", muzzle="#ffffff", ear="#ff9fb0", iris="#8fdc5a", nose="#ff8fa6",
                   pattern="tuxedo"),
    "Siamese": dict(fur="#f6ead8", fur2="#6b4a3a", muzzle="#8a6552", ear="#6b4a3a", iris="#4aa8ff", nose="#5a3a2e",
                    pattern="points"),
    "Lion": dict(fur="#f4c35a", fur2="#c2702e", muzzle="#fff1d0", ear="#e89a5a", iris="#c98a22", nose="#a0522d",
                 pattern="mane"),
    "Astro": dict(fur="#c9d0e6", fur2="#8f9bc4", muzzle="#ffffff", ear="#ffb0c8", iris="#7d6bff", nose="#ff8fb0",
                  pattern="astro"),
    "Ghost": dict(fur="#eef0ff", fur2="#c9cdf5", muzzle="#ffffff", ear="#d7dcff", iris="#5d5f9e", nose="#c0c4f0",
                  pattern="ghost"),
    "Robot": dict(fur="#aeb8c6", fur2="#6f7c8e", muzzle="#d7dee8", ear="#ff7a5c", iris="#48e0ff", nose="#ff7a5c",
                  pattern="robot"),
    "Pumpkin": dict(fur="#ff9a33", fur2="#e07616", muzzle="#ffd59a", ear="#ffc06b", iris="#ffe14a", nose="#8a4a1a",
                    pattern="pumpkin"),
    "Panda": dict(fur="#ffffff", fur2="#2f2a36", muzzle="#ffffff", ear="#2f2a36", iris="#2f2a36", nose="#2f2a36",
                  pattern="panda"),
    "Tiger": dict(fur="#ff9b3d", fur2="#3a2a2a", muzzle="#fff6ea", ear="#ffd0b0", iris="#ffcc33", nose="#ff7a7a",
                  pattern="tiger"),
    "Sakura": dict(fur="#ffc6dd", fur2="#ff8fbc", muzzle="#fff2f7", ear="#ff8fbc", iris="#b05fd6", nose="#ff6fa0",
                   pattern="sakura"),
    "BlackCat": dict(fur="#2e2836", fur2="#4a4256", muzzle="#3e3648", ear="#ff8fa8", iris="#ffd23f", nose="#ff8fa8",
                     pattern="none"),
    "Snowman": dict(fur="#ffffff", fur2="#e84a5f", muzzle="#ffffff", ear="#cfe4ff", iris="#2e2836", nose="#ff8a3d",
                    pattern="snowman"),
}

HEAD_PATH = ("M -140 20 Q -146 -78 -96 -104 L -116 -156 Q -116 -168 -104 -164 L -48 -124 Q 0 -136 48 -124 "
             "L 104 -164 Q 116 -168 116 -156 L 96 -104 Q 146 -78 140 20 Q 128 116 0 118 Q -128 116 -140 20 Z")


# ---------------------------------------------------------------- parts (px, y down, pivot at the origin)
def pattern(c):
    p, f2 = c["pattern"], c["fur2"]
    out = ""
    if p in ("stripes", "tiger"):
        w = 9 if p == "stripes" else 12
        for x, y, l, a in [(0, -118, 36, 90), (-24, -114, 28, 80), (24, -114, 28, 100), (-128, -10, 30, 10),
                           (-124, 18, 26, 0), (128, -10, 30, 170), (124, 18, 26, 180), (-110, -52, 24, 25),
                           (110, -52, 24, 155)]:
            dx, dy = l * math.cos(math.radians(a)), l * math.sin(math.radians(a))
            out += ('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                    % (x, y, x + dx, y + dy, f2, w))
    elif p == "calico":
        out = ('<path d="M -96 -104 Q -60 -122 -30 -118 Q -20 -80 -60 -62 Q -110 -56 -128 -40 Q -134 -80 -96 -104 Z" '
               'fill="%s"/>' % f2 +
               '<path d="M 50 -122 Q 96 -110 120 -60 Q 90 -50 62 -70 Q 40 -90 50 -122 Z" fill="#4a3a3a"/>')
    elif p == "tuxedo":
        out = '<path d="M -60 118 Q -70 40 0 10 Q 70 40 60 118 Z" fill="%s"/>' % f2
    elif p == "points":
        out = '<ellipse cx="0" cy="32" rx="70" ry="56" fill="%s" opacity="0.55"/>' % f2
    elif p == "panda":
        out = ('<ellipse cx="-52" cy="-12" rx="38" ry="44" fill="%s" transform="rotate(-20 -52 -12)"/>' % f2 +
               '<ellipse cx="52" cy="-12" rx="38" ry="44" fill="%s" transform="rotate(20 52 -12)"/>' % f2)
    elif p == "stars":
        for x, y, r in [(-90, -60, 8), (70, -90, 6), (100, -30, 7), (-40, -100, 5)]:
            out += ('<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s"/>'
                    % (x, y - 2 * r, x, y, x + 2 * r, y, x, y, x, y + 2 * r, x, y, x - 2 * r, y, x, y, x, y - 2 * r,
                       f2))
    elif p == "pumpkin":
        for x in (-70, 0, 70):
            out += '<path d="M %g -118 Q %g 0 %g 112" fill="none" stroke="%s" stroke-width="7"/>' % (
                x * 0.8, x * 1.25, x * 0.8, f2)
    elif p == "sakura":
        for x, y in [(-96, -40), (88, -70), (-40, -96), (108, 10)]:
            for i in range(5):
                a = math.radians(i * 72)
                out += '<circle cx="%g" cy="%g" r="6" fill="%s"/>' % (x + 8 * math.cos(a), y + 8 * math.sin(a), f2)
            out += '<circle cx="%g" cy="%g" r="4" fill="#ffffff"/>' % (x, y)
    elif p == "robot":
        for x, y in [(-118, -30), (118, -30), (-80, 90), (80, 90)]:
            out += '<circle cx="%g" cy="%g" r="7" fill="%s" %s/>' % (x, y, f2, stroke(3))
        out += '<path d="M -70 -108 L 70 -108" stroke="%s" stroke-width="6" stroke-dasharray="10 10"/>' % f2
    elif p == "snowman":
        out = ('<circle cx="-40" cy="82" r="6" fill="%s"/><circle cx="0" cy="90" r="6" fill="%s"/>'
               '<circle cx="40" cy="82" r="6" fill="%s"/>' % (INK, INK, INK))
    return out


def scaled(body, box):
    """Draws `body` at the head scale around the origin."""
    minx, miny, w, h = box
    return svg('<g transform="scale(%g)">%s</g>' % (HS, body), (minx * HS, miny * HS, w * HS, h * HS))


def head(c):
    p = c["pattern"]
    back = ""
    if p == "mane":
        spikes = []
        for i in range(24):
            a = math.radians(i * 15)
            r = 190 if i % 2 == 0 else 158
            spikes.append("%s %.1f %.1f" % ("M" if i == 0 else "L", r * math.cos(a), r * math.sin(a) - 10))
        back = '<path d="%s Z" fill="%s" %s/>' % (" ".join(spikes), c["fur2"], ST)
    elif p == "fluff":
        back = "".join('<circle cx="%g" cy="%g" r="34" fill="%s" %s/>' % (x, y, c["fur"], ST)
                       for x, y in [(-138, 40), (138, 40), (-118, 84), (118, 84)])
    elif p == "ghost":
        back = ('<path d="M -140 20 Q -150 150 -110 170 Q -90 140 -70 172 Q -45 140 -20 172 Q 0 142 20 172 '
                'Q 45 140 70 172 Q 90 140 110 170 Q 150 150 140 20 Z" fill="%s" fill-opacity="0.85" %s/>'
                % (c["fur"], ST))
    fur = c["fur"]
    body = back + '<path d="%s" fill="%s"/>' % (HEAD_PATH, fur)
    body += pattern(c)
    # inner ears
    body += ('<path d="M -98 -112 L -106 -148 L -66 -122 Z" fill="%s"/>' % c["ear"] +
             '<path d="M 98 -112 L 106 -148 L 66 -122 Z" fill="%s"/>' % c["ear"])
    body += '<path d="%s" fill="none" %s/>' % (HEAD_PATH, ST)
    # muzzle, nose, mouth, whiskers, cheeks
    m = c["muzzle"]
    body += ('<ellipse cx="-24" cy="46" rx="32" ry="24" fill="%s"/><ellipse cx="24" cy="46" rx="32" ry="24" '
             'fill="%s"/>' % (m, m))
    if p == "snowman":
        body += '<path d="M -6 20 L 44 32 L -4 40 Z" fill="%s" %s/>' % (c["nose"], stroke(4))
    else:
        body += '<path d="M -14 22 Q 0 18 14 22 Q 12 34 0 38 Q -12 34 -14 22 Z" fill="%s" %s/>' % (c["nose"], stroke(4))
    body += '<path d="M 0 38 L 0 46 M -22 52 Q -11 62 0 48 Q 11 62 22 52" fill="none" %s/>' % stroke(4.5)
    for s in (-1, 1):
        for dy, da in ((0, 4), (14, -6)):
            body += ('<path d="M %g %g L %g %g" %s/>' % (s * 62, 40 + dy, s * 108, 34 + dy + da, stroke(3.5)))
    body += ('<ellipse cx="-92" cy="40" rx="18" ry="10" fill="#ff9db0" opacity="0.55"/>'
             '<ellipse cx="92" cy="40" rx="18" ry="10" fill="#ff9db0" opacity="0.55"/>')
    if p == "astro":
        body += ('<circle cx="0" cy="-10" r="182" fill="#bfe6ff" fill-opacity="0.22" %s/>' % ST +
                 '<path d="M -120 -110 Q -80 -160 -20 -170" fill="none" stroke="#ffffff" stroke-width="10" '
                 'stroke-linecap="round" opacity="0.85"/>')
    elif p == "robot":
        body += ('<path d="M 0 -128 L 0 -176" %s/><circle cx="0" cy="-184" r="12" fill="#ff7a5c" %s/>' % (ST, ST))
    elif p == "pumpkin":
        body += '<path d="M -6 -130 Q -14 -160 6 -176 L 18 -168 Q 6 -154 10 -130 Z" fill="#5aa848" %s/>' % ST
    elif p == "snowman":
        body += ('<path d="M -120 100 Q 0 150 120 100 L 124 124 Q 0 176 -124 124 Z" fill="%s" %s/>'
                 % (c["fur2"], ST))
    return scaled(body, (-200, -210, 400, 400))


def eyes_open(c):
    body = ""
    for x in (-52, 52):
        body += '<ellipse cx="%g" cy="-18" rx="31" ry="35" fill="#ffffff" %s/>' % (x, ST)
    body += ('<path d="M -84 -66 Q -56 -80 -28 -68" fill="none" %s/><path d="M 28 -68 Q 56 -80 84 -66" fill="none" '
             '%s/>' % (stroke(5), stroke(5)))
    return scaled(body, (-100, -90, 200, 120))


def pupils(c):
    body = ""
    for x in (-52, 52):
        body += ('<circle cx="%g" cy="-14" r="21" fill="%s"/><circle cx="%g" cy="-14" r="12" fill="%s"/>'
                 '<circle cx="%g" cy="-22" r="6" fill="#ffffff"/>' % (x, c["iris"], x, INK, x + 7))
    return scaled(body, (-90, -50, 180, 72))


def eyes_sly(c):
    body = ""
    for x in (-52, 52):
        body += '<path d="M %g -14 Q %g -2 %g -14" fill="none" %s/>' % (x - 28, x, x + 28, stroke(7))
        body += '<path d="M %g -22 L %g -30" fill="none" %s/>' % (x + (22 if x > 0 else -22), x + (30 if x > 0 else -30),
                                                                stroke(5))
    return scaled(body, (-100, -60, 200, 80))


def eyes_found(c):
    body = ""
    for x in (-52, 52):
        body += '<path d="M %g -6 Q %g -40 %g -6" fill="none" %s/>' % (x - 26, x, x + 26, stroke(8))
    body += ('<path d="M -30 56 Q 0 96 30 56 Z" fill="#c9505f" %s/>' % stroke(4.5) +
             '<path d="M 12 58 L 18 72 L 24 58 Z" fill="#ffffff" %s/>' % stroke(2.5))
    return scaled(body, (-100, -60, 200, 170))


def eyes_puzzled(c):
    """The question look: eyes rolled up and aside, one brow raised."""
    body = ""
    for x in (-52, 52):
        body += '<ellipse cx="%g" cy="-16" rx="27" ry="31" fill="#ffffff" %s/>' % (x, ST)
        body += '<circle cx="%g" cy="-30" r="11" fill="%s"/>' % (x + 12, INK)
    body += ('<path d="M -80 -60 Q -52 -66 -26 -58" fill="none" %s/><path d="M 26 -78 Q 56 -96 84 -74" fill="none" '
             '%s/>' % (stroke(5), stroke(5)))
    return scaled(body, (-100, -100, 200, 130))


def mark(text):
    if text == "!":
        body = ('<path d="M -14 -80 Q 0 -92 14 -80 L 8 -10 Q 0 -2 -8 -10 Z" fill="#ff5f6d" %s/>' % stroke(5) +
                '<circle cx="0" cy="16" r="12" fill="#ff5f6d" %s/>' % stroke(5))
        return svg(body, (-40, -100, 80, 140))
    body = ('<circle cx="0" cy="-10" r="62" fill="#ffffff" %s/>' % stroke(5) +
            '<path d="M -22 -32 Q -22 -58 2 -58 Q 26 -58 26 -36 Q 26 -18 6 -10 L 4 6" fill="none" stroke="#7b5cff" '
            'stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>' +
            '<circle cx="4" cy="28" r="8" fill="#7b5cff"/>' +
            '<path d="M -40 36 L -62 70 L -16 50 Z" fill="#ffffff" %s/>' % stroke(5) +
            '<path d="M -38 34 L -20 50" stroke="#ffffff" stroke-width="8"/>')
    return svg(body, (-80, -80, 160, 160))


def torso(c):
    """Shoulders and chest: they fill the gap between the chin and the clouds."""
    fur = c["fur"]
    chest = c["muzzle"] if c["pattern"] in ("tuxedo", "panda", "calico") else shade(fur, 1.25)
    op = ' fill-opacity="0.8"' if c["pattern"] == "ghost" else ""
    body = ('<ellipse cx="0" cy="0" rx="125" ry="45" fill="%s"%s %s/>' % (fur, op, ST) +
            '<ellipse cx="0" cy="8" rx="62" ry="32" fill="%s"%s/>' % (chest, op))
    return svg(body, (-133, -53, 266, 106))

def tail(c):
    fur = c["fur"] if c["pattern"] not in ("panda",) else c["fur2"]
    tip = c["fur2"] if c["pattern"] in ("stripes", "tiger", "tuxedo", "points", "mane") else fur
    path = "M -10 20 Q 60 10 70 -60 Q 78 -120 40 -160 Q 20 -186 44 -200"
    body = ('<path d="%s" fill="none" stroke="%s" stroke-width="44" stroke-linecap="round"/>' % (path, INK) +
            '<path d="%s" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>' % (path, fur) +
            '<path d="M 44 -178 Q 24 -190 44 -200" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>'
            % tip)
    return scaled(body, (-40, -230, 150, 270))


def paw(c):
    fur = c["fur"] if c["pattern"] != "panda" else c["fur2"]
    body = ('<path d="M -40 46 L -40 -4 Q -40 -36 0 -36 Q 40 -36 40 -4 L 40 46 Z" fill="%s" %s/>' % (fur, ST) +
            '<path d="M -14 -34 L -14 -20 M 14 -34 L 14 -20" %s/>' % stroke(4) +
            '<ellipse cx="0" cy="-2" rx="13" ry="10" fill="#ffb3c1"/>' +
            "".join('<circle cx="%g" cy="-20" r="5.5" fill="#ffb3c1"/>' % x for x in (-20, 0, 20)))
    return scaled(body, (-46, -42, 92, 96))


def clouds():
    """The cloud strip the cat hides behind: 5.4 units wide and under one
    unit deep, its top edge at y 0, white on top with a lilac underside."""
    edge = "#b9b3d6"
    shade_c = "#ebe5fa"
    white = "#fdfbff"
    xs = list(range(-225, 226, 45))
    radii = [30, 40, 34, 46, 36, 44, 38, 46, 34, 40, 30]
    top = [(x, r - 4 - (r - 30) * 0.5, r) for x, r in zip(xs, radii)]
    ends = [(-248, 44, 28), (248, 44, 28)]
    under = [(x, 60, 24 if i % 2 else 28) for i, x in enumerate(range(-216, 217, 48))]
    body = (-232, 8, 464, 60, 28)  # x, y, w, h, corner radius

    def circles(items, fill, grow=0.0, lift=0.0, extra=""):
        return "".join('<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (x, y - lift, r + grow, fill, extra)
                       for x, y, r in items)

    def rect(x, y, w, h, rx, fill, extra=""):
        return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>' % (x, y, w, h, rx, fill, extra)

    shapes = top + ends + under
    out = ""
    # a soft shadow on whatever is behind, then the outline, the lilac body
    # and the white upper half over it
    out += circles(under, "#3b2414", extra=' fill-opacity="0.08"', lift=-8)
    out += circles(shapes, edge, grow=5) + rect(body[0] - 5, body[1] - 5, body[2] + 10, body[3] + 10, body[4] + 5, edge)
    out += circles(shapes, shade_c) + rect(*body, shade_c)
    out += circles([(x, y - 3, r - 5) for x, y, r in top + ends], white)
    out += rect(-228, 6, 456, 34, 17, white)
    out += circles([(x, 38, 16) for x in range(-200, 201, 40)], white)
    # gloss on the puffs and a few soft lines on the underside
    out += "".join('<path d="M %g %g Q %g %g %g %g" fill="none" stroke="#ffffff" stroke-width="7" '
                   'stroke-linecap="round"/>' % (x - r * 0.55, y - r * 0.35, x - r * 0.1, y - r * 0.8,
                                                  x + r * 0.35, y - r * 0.62)
                   for x, y, r in top[1::2])
    out += "".join('<path d="M %g %g Q %g %g %g %g" fill="none" stroke="#f6f3ff" stroke-width="6" '
                   'stroke-linecap="round"/>' % (x - w, y, x, y + 5, x + w, y)
                   for x, y, w in [(-150, 62, 34), (20, 66, 40), (170, 60, 30)])
    return svg(out, (-290, -40, 580, 150))


def light_square():
    return svg('<rect x="-50" y="-50" width="100" height="100" fill="#ffffff"/>', (-50, -50, 100, 100))


def beam():
    """The cone picture, apex at the bottom (the object is flipped upside down)."""
    defs = ('<linearGradient id="b" x1="0" y1="1" x2="0" y2="0">'
            '<stop offset="0" stop-color="#fffbe0" stop-opacity="0.5"/>'
            '<stop offset="0.5" stop-color="#fff0a0" stop-opacity="0.26"/>'
            '<stop offset="1" stop-color="#ffe680" stop-opacity="0.12"/></linearGradient>')
    body = '<path d="M -150 0 L 150 0 L 0 125 Z" fill="url(#b)"/>'
    return svg(body, (-150, 0, 300, 125), ppu=10, pivot=(0.5, 0.0), defs=defs)


def beam_under():
    """The beam's lower glow, hanging from its top edge."""
    defs = ('<linearGradient id="u" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fff3a8" stop-opacity="0"/>'
            '<stop offset="0.7" stop-color="#fff3a8" stop-opacity="0.1"/>'
            '<stop offset="0.94" stop-color="#fff6c8" stop-opacity="0.14"/>'
            '<stop offset="1" stop-color="#fff6c8" stop-opacity="0.06"/></linearGradient>')
    return svg('<rect x="-50" y="0" width="100" height="100" fill="url(#u)"/>', (-50, 0, 100, 100), ppu=7800,
               pivot=(0.5, 1.0), defs=defs)


# ---------------------------------------------------------------- animation
def hands_anim():
    def paws(y0, y1, length):
        return [("PawL", "localPosition.y", [(0, y0), (length, y1)]), ("PawR", "localPosition.y", [(0, y0), (length, y1)])]
    C.write_json("Anim/Cat/HandsHidden.json", C.clip(0.5, True, paws(-0.6, -0.6, 0.5)))
    C.write_json("Anim/Cat/HandsShow.json", C.clip(0.22, False, paws(-0.6, 0.1, 0.22)))
    C.write_json("Anim/Cat/HandsShown.json", C.clip(1.0, True, [
        ("PawL", "localPosition.y", [(0, 0.1), (0.5, 0.13), (1, 0.1)]),
        ("PawR", "localPosition.y", [(0, 0.13), (0.5, 0.1), (1, 0.13)])]))
    C.write_json("Anim/Cat/HandsHide.json", C.clip(0.22, False, paws(0.1, -0.6, 0.22)))

    def cond(p, mode="if"):
        return {"parameter": p, "mode": mode}
    C.write_json("Anim/Cat/Hands.json", {
        "parameters": [{"name": "IsShow", "type": "bool", "default": False},
                       {"name": "ImmediateHide", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": "Anim/Cat/HandsHidden", "transitions": [{"to": "Show", "conditions": [cond("IsShow")]}]},
            {"name": "Show", "clip": "Anim/Cat/HandsShow",
             "transitions": [{"to": "Shown", "hasExitTime": True, "exitTime": 1}]},
            {"name": "Shown", "clip": "Anim/Cat/HandsShown",
             "transitions": [{"to": "Hide", "conditions": [cond("IsShow", "ifNot")]}]},
            {"name": "Hide", "clip": "Anim/Cat/HandsHide",
             "transitions": [{"to": "Hidden", "hasExitTime": True, "exitTime": 1}]},
        ],
        "anyState": [{"to": "Hidden", "conditions": [cond("ImmediateHide")], "canTransitionToSelf": True}],
    })


def tail_anim():
    C.write_json("Anim/Cat/TailIdle.json", C.clip(2.4, True, [("", "localRotation", [(0, -6), (1.2, 8), (2.4, -6)])]))
    C.write_json("Anim/Cat/TailHappy.json", C.clip(0.36, True, [("", "localRotation", [(0, -16), (0.18, 18), (0.36, -16)])]))

    def cond(p):
        return {"parameter": p, "mode": "if"}
    C.write_json("Anim/Cat/Tail.json", {
        "parameters": [{"name": "Found", "type": "trigger"}, {"name": "Continue", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": "Anim/Cat/TailIdle", "transitions": [{"to": "Happy", "conditions": [cond("Found")]}]},
            {"name": "Happy", "clip": "Anim/Cat/TailHappy",
             "transitions": [{"to": "Idle", "conditions": [cond("Continue")]}]},
        ],
    })


def look_anim():
    """Small life in the hidden look: the ears twitch now and then."""
    C.write_json("Anim/Cat/HideLook.json", C.clip(3.0, True, [
        ("Eyes", "localPosition.y", [(0, 0), (2.4, 0), (2.55, 0.04), (2.7, 0), (3.0, 0)])]))


# ---------------------------------------------------------------- template
def cat_template(name, c):
    sp = "%s/%s" % (SP, name)
    head = obj("Head", position=(0, HEAD_Y), children=[
        obj("HeadBase", components=[renderer(sp + "/head", LAYER, 20)]),
        obj("HideLook", children=[obj("Eyes", components=[renderer(SP + "/eyes_sly", LAYER, 30)])]),
        obj("SearchLook", active=False, children=[
            obj("Eyes", components=[renderer(SP + "/eyes_open", LAYER, 30)]),
            obj("BlackEyes", components=[renderer(sp + "/pupils", LAYER, 31)]),
            obj("VisibleLight", position=(0, BEAM_Y - HEAD_Y), components=[
                {"type": "SpriteMask", "sprite": SP + "/light", "alphaCutoff": 0.2},
                {"type": "Light2DMask", "m_Properties": {"m_Radius": 14, "m_Angle": 170, "m_Rotation": 90,
                                                         "m_Resolution": 48, "m_LayerMask": 9728},
                 "m_SourceSprite": SP + "/light", "sendEventMessage": False}]),
        ]),
        obj("FoundLook", active=False, children=[
            obj("Eyes", components=[renderer(SP + "/eyes_found", LAYER, 30)]),
            obj("Mark", position=(1.45, 0.5), rotation=-12, components=[renderer(SP + "/mark_found", LAYER, 32)]),
        ]),
        obj("QuestionLook", active=False, children=[
            obj("Eyes", components=[renderer(SP + "/eyes_puzzled", LAYER, 30)]),
            obj("Mark", position=(1.55, 0.55), components=[renderer(SP + "/mark_question", LAYER, 32)])]),
        obj("HatPivot", position=(0, 0.97)),
        obj("FacePivot"),
    ])
    body = obj("Body", position=(0, -1), children=[
        obj("Tail", position=(1.0, 0.05), components=[renderer(sp + "/tail", LAYER, 5),
                                                       {"type": "Animator", "controller": "Anim/Cat/Tail"}]),
        obj("Torso", position=(0, 0.2), components=[renderer(sp + "/torso", LAYER, 10)]),
        head,
        obj("EventLight", position=(0, BEAM_Y), components=[
            {"type": "SpriteRenderer", "enabled": False, "sprite": SP + "/light"},
            {"type": "Light2DSource", "m_Properties": {"m_Radius": 14, "m_Angle": 170, "m_Rotation": 90,
                                                       "m_Resolution": 30, "m_LayerMask": 9984},
             "m_SourceSprite": SP + "/light", "sendEventMessage": True}]),
        obj("LightMaskLeft", position=(0, BEAM_Y), children=[
            obj("Block", layer=13, rotation=-18, components=[{"type": "LightMask"},
                                                              {"type": "BoxCollider2D", "size": [30, 60],
                                                               "offset": [-15.02, 0]}]),
            obj("LightUnder", scale=[440, 540, 1], components=[
                renderer(SP + "/beam_under", "Light", 1, mask="visibleInside")]),
        ]),
        obj("LightMaskRight", position=(0, BEAM_Y), children=[
            obj("Block", layer=13, rotation=18, components=[{"type": "LightMask"},
                                                             {"type": "BoxCollider2D", "size": [30, 60],
                                                              "offset": [15.02, 0]}]),
        ]),
        obj("Beam", position=(0, BEAM_Y), scale=[0.2, -0.62, 1], components=[
            renderer(SP + "/beam", "Light", 0, mask="visibleInside")]),
    ])
    hands = obj("Hands", position=(0, CLOUD_TOP - 0.05), components=[{"type": "Animator", "controller": "Anim/Cat/Hands"}],
                children=[obj("PawL", position=(-0.95, -0.6), components=[renderer(sp + "/paw", LAYER, 45)]),
                          obj("PawR", position=(0.95, -0.6), components=[renderer(sp + "/paw", LAYER, 45)])])
    cloud = obj("Clouds", position=(CLOUD_X, CLOUD_TOP), components=[
        renderer(SP + "/clouds", LAYER, 50),
        {"type": "CloudBank", "parts": ["Body/Tail", "Body/Torso", "Body/Head", "Hands"], "cutDepth": CLOUD_CUT}])
    cat = {"type": "Cat", "moveEyeLimit": 0.14, "lightAngleMagnification": 1,
           "hideObject": "Body/Head/HideLook", "searchObject": "Body/Head/SearchLook",
           "questionObject": "Body/Head/QuestionLook", "foundObject": "Body/Head/FoundLook",
           "handsAnimator": "Hands", "catBody": "Body", "light2DBase": "Body/Head/SearchLook/VisibleLight",
           "eventLight2DBase": "Body/EventLight", "lightMask": "Body/Beam", "lightUnder": "Body/LightMaskLeft/LightUnder",
           "tailAnimator": "Body/Tail", "headgearPivotArray": ["Body/Head/HatPivot"],
           "faceItemPivotArray": ["Body/Head/FacePivot"], "blackEyes": "Body/Head/SearchLook/BlackEyes",
           "lightMaskLeft": "Body/LightMaskLeft", "lightMaskRight": "Body/LightMaskRight"}
    return obj("Cat_" + name, components=[cat], children=[body, hands, cloud])


def icon(name, c):
    def inner(doc):
        start = doc.index(">", doc.index("viewBox")) + 1
        return doc[start:doc.rindex("</svg>")]
    body = '<rect x="4" y="4" width="192" height="192" rx="36" fill="%s" %s/>' % (shade(c["fur"], 1.5) if c["fur"] != "#ffffff" else "#d6ecff", stroke(5))
    body += '<g transform="translate(100 118) scale(0.42)">%s%s%s</g>' % (inner(head(c)), inner(eyes_open(c)), inner(pupils(c)))
    return svg(body, (0, 0, 200, 200), pivot=(0.5, 0.5))


def build(skins):
    names = [r["name"] for r in skins if r["id"] < 2000 or r["id"] >= 5000]
    missing = [n for n in names if n not in COATS]
    if missing:
        raise SystemExit("cat coats without a look: %s" % missing)
    C.write(SP + "/eyes_open.svg", eyes_open(None))
    C.write(SP + "/eyes_sly.svg", eyes_sly(None))
    C.write(SP + "/eyes_found.svg", eyes_found(None))
    C.write(SP + "/eyes_puzzled.svg", eyes_puzzled(None))
    C.write(SP + "/mark_found.svg", mark("!"))
    C.write(SP + "/mark_question.svg", mark("?"))
    C.write(SP + "/clouds.svg", clouds())
    C.write(SP + "/light.svg", light_square())
    C.write(SP + "/beam.svg", beam())
    C.write(SP + "/beam_under.svg", beam_under())
    for name in names:
        c = COATS[name]
        d = "%s/%s/" % (SP, name)
        C.write(d + "head.svg", head(c))
        C.write(d + "pupils.svg", pupils(c))
        C.write(d + "torso.svg", torso(c))
        C.write(d + "tail.svg", tail(c))
        C.write(d + "paw.svg", paw(c))
        C.write_json("Cat/Prefab/Cat_%s.json" % name, cat_template(name, c))
        C.write("Cat/Icon/Icon_Cat_%s.svg" % name, icon(name, c))
    C.write_json("Templates/Cat.json", cat_template("Tabby", COATS["Tabby"]) | {"name": "Cat"})
    hands_anim()
    tail_anim()


"""The girl: one rig of parts, re-coloured and re-dressed per outfit, her
poses as clips of one animation controller, the outfit templates and icons,
and the Girl character template (physics, effects, avatar pivot)."""
import art_common as C
from art_common import INK, SKIN, SKIN_SHADE, BLUSH, WHITE, stroke, shade, svg, obj, renderer

SP = "Sprites/characters/girl"
ST = stroke()
# The girl draws just under the shelters, so she hides behind (or under) them.
LAYER = "Stage"

# ---------------------------------------------------------------- outfits
# hair, top, bottom (skirt / shorts / long), legs (thigh), sock, shoe, hairstyle, accessory, detail
OUTFITS = {
    "Schoolgirl": dict(hair="#8a5234", top="#fdfbf7", bottom="#3f5aa8", style="skirt", legs=SKIN, sock="#ffffff",
                       shoe="#7a3f2a", hairstyle="twin", acc="bow", detail="schoolcollar"),
    "Pajamas": dict(hair="#8a5234", top="#ffc2da", bottom="#ffc2da", style="shorts", legs=SKIN, sock="#fff0f6",
                    shoe="#ff8fb8", hairstyle="bob", acc="nightcap", detail="dots"),
    "Raincoat": dict(hair="#6b3f2a", top="#ffd23f", bottom="#ffd23f", style="skirt", legs=SKIN, sock="#e84a4a",
                     shoe="#e84a4a", hairstyle="bob", acc="hood", detail="toggles"),
    "Ninja": dict(hair="#3b2f4a", top="#4a3d6e", bottom="#3a3058", style="shorts", legs="#3a3058", sock="#2e2646",
                  shoe="#2e2646", hairstyle="pony", acc="ninja", detail="sash"),
    "Sailor": dict(hair="#d9873c", top="#ffffff", bottom="#2f6fd6", style="skirt", legs=SKIN, sock="#ffffff",
                   shoe="#2f3b66", hairstyle="pony", acc="sailorhat", detail="sailorcollar"),
    "Knight": dict(hair="#e7b54a", top="#c9d3de", bottom="#5a6f8c", style="shorts", legs="#8e9bab", sock="#8e9bab",
                   shoe="#6a7687", hairstyle="pony", acc="helmet", detail="armour"),
    "Maid": dict(hair="#4a3040", top="#3b3550", bottom="#3b3550", style="skirt", legs=SKIN, sock="#ffffff",
                 shoe="#2b2538", hairstyle="twin", acc="maidband", detail="apron"),
    "Astronaut": dict(hair="#8a5234", top="#f4f6fb", bottom="#f4f6fb", style="shorts", legs="#e1e6f0",
                      sock="#e1e6f0", shoe="#ff8a3d", hairstyle="bob", acc="bubble", detail="spacebadge"),
    "Detective": dict(hair="#b3612f", top="#b07a44", bottom="#6e5138", style="skirt", legs=SKIN, sock="#6e5138",
                      shoe="#4a3426", hairstyle="bob", acc="deerstalker", detail="coat"),
    "Idol": dict(hair="#ff7eb6", top="#7fe0e6", bottom="#ff7eb6", style="skirt", legs=SKIN, sock="#ffffff",
                 shoe="#ff5fa2", hairstyle="twin", acc="idol", detail="stars"),
    "Princess": dict(hair="#ffd36b", top="#d9b8ff", bottom="#f5a6d8", style="long", legs=SKIN, sock="#ffffff",
                     shoe="#ffcf4a", hairstyle="long", acc="tiara", detail="gems"),
    "Explorer": dict(hair="#7a4a2e", top="#d8c28a", bottom="#8c7a4a", style="shorts", legs=SKIN, sock="#e6dcc0",
                     shoe="#6b4a2e", hairstyle="pony", acc="pith", detail="pockets"),
    "Chef": dict(hair="#3b2f4a", top="#ffffff", bottom="#6b6f80", style="shorts", legs="#6b6f80", sock="#ffffff",
                 shoe="#3d3d4a", hairstyle="bun", acc="chefhat", detail="chefbuttons"),
    "Kimono": dict(hair="#2e2438", top="#ff6b7a", bottom="#ff6b7a", style="long", legs=SKIN, sock="#ffffff",
                   shoe="#a8453a", hairstyle="bun", acc="kanzashi", detail="obi"),
    "Witch": dict(hair="#ff9a3d", top="#7b4fc7", bottom="#5b3a9e", style="skirt", legs="#2e2446", sock="#2e2446",
                  shoe="#2e2446", hairstyle="long", acc="witchhat", detail="cape"),
}

# ---------------------------------------------------------------- rig layout (units)
HIP_Y = 0.56
ARM_F = (0.01, 0.32)
ARM_B = (-0.05, 0.32)
NECK = (0.0, 0.37)
LEG_F = (0.03, 0.0)
LEG_B = (-0.04, 0.0)
KNEE = (0.0, -0.25)

ORDER = {k: v + 20 for k, v in dict(LegB=1, ArmB=2, HairBack=3, Torso=4, LegF=5, Skirt=6, Neck=7, ArmF=8, Head=9,
                                      Face=10, HairFront=11, Acc=12).items()}


# ---------------------------------------------------------------- parts (px, pivot at the origin, y down)
def thigh(o, back=False):
    c = shade(o["legs"], 0.9) if back else o["legs"]
    return svg('<rect x="-7" y="-5" width="14" height="32" rx="7" fill="%s" %s/>' % (c, ST), (-10, -8, 20, 38))


def shin(o, back=False):
    k = 0.9 if back else 1.0
    sk, so, sh = shade(SKIN if o["legs"] == SKIN else o["legs"], k), shade(o["sock"], k), shade(o["shoe"], k)
    body = ('<rect x="-6.5" y="-4" width="13" height="27" rx="6.5" fill="%s"/>' % sk +
            '<path d="M -6.5 7 L 6.5 7 L 6.5 22 L -6.5 22 Z" fill="%s"/>' % so +
            '<rect x="-6.5" y="-4" width="13" height="27" rx="6.5" fill="none" %s/>' % ST +
            '<path d="M -8 19 Q -9 30 -1 30 L 12 30 Q 18 30 16.5 24 Q 15 19 6 18.5 Z" fill="%s" %s/>' % (sh, ST) +
            '<path d="M 2 22 Q 8 21 12 24" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
            % shade(sh, 1.35))
    return svg(body, (-12, -7, 32, 40))


def arm(o, back=False):
    k = 0.9 if back else 1.0
    sleeve = shade(o.get("sleeve", o["top"]), k)
    hand = shade(o.get("glove", SKIN), k)
    body = ('<rect x="-5" y="6" width="10" height="21" rx="5" fill="%s" %s/>' % (shade(SKIN, k), ST) +
            '<circle cx="0" cy="28" r="6.5" fill="%s" %s/>' % (hand, ST) +
            '<rect x="-6.5" y="-6" width="13" height="19" rx="6.5" fill="%s" %s/>' % (sleeve, ST))
    return svg(body, (-10, -9, 20, 46))


TORSO_PATH = "M -15 2 L -13.5 -29 Q -12.5 -38 -4 -39.5 L 4 -39.5 Q 12.5 -38 13.5 -29 L 15 2 Z"


def torso(o):
    top = o["top"]
    d = o["detail"]
    extra = ""
    if d == "schoolcollar":
        extra = ('<path d="M -9 -39 L 0 -28 L 9 -39 Z" fill="#3f5aa8" %s/>' % ST +
                 '<path d="M -6 -30 L 0 -25 L 6 -30 L 4 -22 L 0 -25 L -4 -22 Z" fill="#e8424f" %s/>' % stroke(2.5))
    elif d == "dots":
        extra = "".join('<circle cx="%g" cy="%g" r="2.6" fill="#ffffff"/>' % p
                        for p in [(-7, -30), (6, -26), (-3, -16), (8, -10), (-9, -6), (2, -4)])
    elif d == "toggles":
        extra = ('<path d="M 0 -39 L 0 2" stroke="%s" stroke-width="2.5"/>' % shade(top, 0.7) +
                 "".join('<rect x="-4" y="%g" width="8" height="3.5" rx="1.7" fill="#7a4a2e"/>' % y
                         for y in (-30, -19, -8)))
    elif d == "sash":
        extra = '<path d="M -14.5 -6 L 14.5 -10 L 14.8 -3 L -14.8 1 Z" fill="#e84a4a" %s/>' % stroke(2.5)
    elif d == "sailorcollar":
        extra = ('<path d="M -13 -38 L 0 -22 L 13 -38 L 8 -39.5 L 0 -30 L -8 -39.5 Z" fill="#2f6fd6" %s/>' % ST +
                 '<path d="M -5 -26 L 0 -21 L 5 -26 L 3 -17 L 0 -21 L -3 -17 Z" fill="#e84a4a" %s/>' % stroke(2.2))
    elif d == "armour":
        extra = ('<path d="M -13 -22 Q 0 -15 13 -22" fill="none" stroke="%s" stroke-width="2.5"/>' % shade(top, 0.7) +
                 '<path d="M -6 -13 L 6 -13 L 4 -4 L 0 -1 L -4 -4 Z" fill="#e84a4a" %s/>' % stroke(2.2) +
                 '<circle cx="-10" cy="-33" r="2" fill="%s"/><circle cx="10" cy="-33" r="2" fill="%s"/>'
                 % (shade(top, 0.65), shade(top, 0.65)))
    elif d == "apron":
        extra = ('<path d="M -9 -30 L 9 -30 L 11 2 L -11 2 Z" fill="#ffffff" %s/>' % stroke(2.5) +
                 '<path d="M -9 -30 Q 0 -35 9 -30" fill="none" stroke="#ffffff" stroke-width="3"/>' +
                 '<circle cx="0" cy="-36" r="3.2" fill="#ffffff" %s/>' % stroke(2))
    elif d == "spacebadge":
        extra = ('<rect x="-9" y="-28" width="18" height="12" rx="3" fill="#8fb7ff" %s/>' % stroke(2.2) +
                 '<circle cx="-4" cy="-22" r="2" fill="#ff5f6d"/><circle cx="3" cy="-22" r="2" fill="#ffd23f"/>' +
                 '<path d="M -15 -8 L 15 -8" stroke="#ff8a3d" stroke-width="4"/>')
    elif d == "coat":
        extra = ('<path d="M -12 -39 L -3 -20 L -3 2 M 12 -39 L 3 -20 L 3 2" fill="none" %s/>' % stroke(2.5) +
                 '<circle cx="-7" cy="-10" r="1.8" fill="%s"/><circle cx="7" cy="-10" r="1.8" fill="%s"/>'
                 % (INK, INK))
    elif d == "stars":
        extra = "".join('<path d="M %g %g l 2 4 l 4.5 0.5 l -3.3 3 l 1 4.5 l -4.2 -2.3 l -4.2 2.3 l 1 -4.5 l -3.3 -3 '
                        'l 4.5 -0.5 Z" fill="#ffe35a"/>' % p for p in [(-6, -32), (4, -18), (-4, -10)])
    elif d == "gems":
        extra = ('<path d="M -13 -34 Q 0 -24 13 -34" fill="none" stroke="#ffcf4a" stroke-width="3"/>' +
                 '<circle cx="0" cy="-27" r="3.5" fill="#ff5fa2" %s/>' % stroke(2) +
                 '<path d="M -15 -4 Q 0 2 15 -4" fill="none" stroke="#ffcf4a" stroke-width="3"/>')
    elif d == "pockets":
        extra = ('<rect x="-11" y="-27" width="8" height="8" rx="1.5" fill="%s" %s/>' % (shade(top, 0.85), stroke(2)) +
                 '<rect x="3" y="-27" width="8" height="8" rx="1.5" fill="%s" %s/>' % (shade(top, 0.85), stroke(2)) +
                 '<path d="M -15 -5 L 15 -5" stroke="#6b4a2e" stroke-width="4"/>')
    elif d == "chefbuttons":
        extra = ('<path d="M -13 -38 L 3 2" stroke="%s" stroke-width="2"/>' % shade(top, 0.8) +
                 "".join('<circle cx="%g" cy="%g" r="2.2" fill="#c9ccd8"/>' % p
                         for p in [(-3, -28), (5, -28), (-1, -16), (7, -16)]) +
                 '<path d="M -8 -39 L 0 -33 L 8 -39" fill="#e84a4a" %s/>' % stroke(2))
    elif d == "obi":
        extra = ('<path d="M -13 -38 L 4 -14 M -4 -39 L 10 -22" fill="none" stroke="#ffffff" stroke-width="3"/>' +
                 '<path d="M -15 -14 L 15 -14 L 15 -3 L -15 -3 Z" fill="#ffd23f" %s/>' % stroke(2.5) +
                 '<path d="M -15 -9 L 15 -9" stroke="#ff8a3d" stroke-width="2"/>')
    elif d == "cape":
        extra = ('<path d="M -12 -38 L 12 -38 L 8 -32 L -8 -32 Z" fill="#3a2a5a" %s/>' % stroke(2.2) +
                 '<circle cx="0" cy="-34" r="2.8" fill="#ffd23f"/>')
    body = ('<path d="%s" fill="%s" %s/>' % (TORSO_PATH, top, ST) + extra +
            '<path d="%s" fill="none" %s/>' % (TORSO_PATH, ST))
    return svg(body, (-19, -44, 38, 49))


def skirt(o):
    c = o["bottom"]
    s = o["style"]
    if s == "shorts":
        p = "M -15 -7 L 15 -7 L 16.5 12 L 3 12 L 0 4 L -3 12 L -16.5 12 Z"
        body = '<path d="%s" fill="%s" %s/>' % (p, c, ST)
        box = (-20, -11, 40, 27)
    elif s == "long":
        p = "M -15 -7 L 15 -7 Q 20 12 22 31 Q 0 36 -22 31 Q -20 12 -15 -7 Z"
        body = ('<path d="%s" fill="%s" %s/>' % (p, c, ST) +
                '<path d="M -18 22 Q 0 27 18 22" fill="none" stroke="%s" stroke-width="2.5"/>' % shade(c, 1.35))
        box = (-26, -11, 52, 51)
    else:
        p = "M -15 -7 L 15 -7 Q 19 3 24 13 Q 0 19 -24 13 Q -19 3 -15 -7 Z"
        body = ('<path d="%s" fill="%s" %s/>' % (p, c, ST) +
                ''.join('<path d="M %g -3 L %g 14" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
                        % (x, x * 1.4, shade(c, 0.78)) for x in (-8, 0, 8)))
        box = (-28, -11, 56, 32)
    return svg(body, box)


HEAD_ELLIPSE = '<ellipse cx="3" cy="-33" rx="32" ry="30"'


def neck():
    return svg('<rect x="-5" y="-10" width="10" height="14" rx="3" fill="%s" %s/>' % (SKIN_SHADE, ST), (-8, -13, 16, 20))


def head():
    body = ('<circle cx="-15" cy="-30" r="7" fill="%s" %s/>' % (SKIN, ST) +
            HEAD_ELLIPSE + ' fill="%s" %s/>' % (SKIN, ST))
    return svg(body, (-34, -67, 72, 72))


def hair_back(o):
    c = o["hair"]
    st = o["hairstyle"]
    base = '<ellipse cx="0" cy="-37" rx="35" ry="32" fill="%s" %s/>' % (c, ST)
    extra = ""
    if st == "twin":
        extra = ('<path d="M -30 -52 Q -56 -50 -52 -20 Q -50 -4 -40 2 Q -42 -18 -32 -32 Z" fill="%s" %s/>' % (c, ST) +
                 '<circle cx="-31" cy="-52" r="6" fill="#ff6b8a" %s/>' % stroke(2.5))
    elif st == "pony":
        extra = ('<path d="M -26 -56 Q -60 -54 -56 -26 Q -54 -10 -46 -4 Q -48 -26 -30 -40 Z" fill="%s" %s/>' % (c, ST))
    elif st == "bob":
        extra = '<path d="M -35 -36 Q -38 -10 -24 -8 L 24 -8 Q 38 -10 35 -36 Z" fill="%s" %s/>' % (c, ST)
    elif st == "long":
        extra = '<path d="M -35 -38 Q -42 4 -26 26 Q -4 30 14 18 Q 10 -4 30 -30 Z" fill="%s" %s/>' % (c, ST)
    elif st == "bun":
        extra = ('<circle cx="-14" cy="-68" r="13" fill="%s" %s/>' % (c, ST))
    return svg(extra + base, (-62, -86, 104, 118))


def hair_front(o):
    c = o["hair"]
    body = ('<path d="M -33 -34 Q -34 -67 3 -67 Q 37 -66 36 -36 Q 32 -38 29 -43 Q 25 -36 19 -45 Q 13 -37 7 -46 '
            'Q 0 -39 -6 -47 Q -13 -41 -20 -48 Q -27 -40 -33 -34 Z" fill="%s" %s/>' % (c, ST) +
            '<path d="M 29 -44 Q 37 -30 33 -15 Q 27 -27 26 -40 Z" fill="%s" %s/>' % (c, ST) +
            '<path d="M -16 -58 Q -4 -63 8 -61" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
            % shade(c, 1.4))
    return svg(body, (-38, -71, 78, 60))


def face(kind):
    blush = ('<ellipse cx="0" cy="-21" rx="5" ry="3" fill="%s" opacity="0.7"/>' % BLUSH +
             '<ellipse cx="28" cy="-21" rx="4.5" ry="3" fill="%s" opacity="0.7"/>' % BLUSH)
    if kind == "normal":
        eyes = "".join('<ellipse cx="%g" cy="-30" rx="4.3" ry="5.8" fill="%s"/>'
                       '<circle cx="%g" cy="-32.5" r="1.7" fill="#ffffff"/>' % (x, INK, x + 1.3) for x in (7, 22))
        mouth = '<path d="M 11 -19 Q 15 -15 19 -19" fill="none" %s/>' % stroke(2.5)
    elif kind == "blink":
        eyes = "".join('<path d="M %g -29 Q %g -26 %g -29" fill="none" %s/>' % (x - 4, x, x + 4, stroke(2.8))
                       for x in (7, 22))
        mouth = '<path d="M 11 -19 Q 15 -15 19 -19" fill="none" %s/>' % stroke(2.5)
    elif kind == "shock":
        eyes = "".join('<circle cx="%g" cy="-30" r="6" fill="#ffffff" %s/><circle cx="%g" cy="-30" r="2.3" fill="%s"/>'
                       % (x, stroke(2.3), x + 0.8, INK) for x in (7, 22))
        eyes += ('<path d="M 2 -41 L 10 -39" fill="none" %s/><path d="M 19 -39 L 27 -41" fill="none" %s/>'
                 % (stroke(2.3), stroke(2.3)))
        mouth = ('<ellipse cx="15" cy="-16" rx="3.6" ry="4.6" fill="#c9505f" %s/>' % stroke(2.2) +
                 '<path d="M 38 -48 Q 34 -40 38 -38 Q 42 -40 38 -48 Z" fill="#8fd3ff" %s/>' % stroke(1.8))
    elif kind == "happy":
        eyes = "".join('<path d="M %g -28 Q %g -35 %g -28" fill="none" %s/>' % (x - 4.5, x, x + 4.5, stroke(3))
                       for x in (7, 22))
        mouth = '<path d="M 9.5 -21 Q 15 -11 20.5 -21 Z" fill="#c9505f" %s/>' % stroke(2.2)
    else:  # hush: eyes squeezed shut
        eyes = ('<path d="M 3 -33 L 10 -30 L 3 -27" fill="none" %s/>' % stroke(2.8) +
                '<path d="M 26 -33 L 19 -30 L 26 -27" fill="none" %s/>' % stroke(2.8))
        mouth = '<path d="M 10 -18 q 2.5 -2.5 5 0 q 2.5 2.5 5 0" fill="none" %s/>' % stroke(2.3)
    return svg(blush + eyes + mouth, (-8, -52, 52, 44))


def accessory(o):
    a = o["acc"]
    if a == "bow":
        b = ('<path d="M -16 -62 L -30 -72 Q -34 -62 -30 -54 Z" fill="#e8424f" %s/>' % ST +
             '<path d="M -16 -62 L -2 -74 Q 4 -64 -1 -55 Z" fill="#e8424f" %s/>' % ST +
             '<circle cx="-16" cy="-63" r="4.5" fill="#ff6b7a" %s/>' % ST)
    elif a == "nightcap":
        b = ('<path d="M -32 -50 Q -20 -78 12 -74 Q 30 -70 34 -52 Q 0 -62 -32 -50 Z" fill="#ffc2da" %s/>' % ST +
             '<path d="M -20 -70 Q -44 -78 -50 -56" fill="none" stroke="#ffc2da" stroke-width="11" '
             'stroke-linecap="round"/>' +
             '<path d="M -20 -70 Q -44 -78 -50 -56" fill="none" %s/>' % stroke(1.5) +
             '<circle cx="-50" cy="-54" r="7" fill="#ffffff" %s/>' % ST +
             '<path d="M -33 -50 Q 0 -62 35 -51" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    elif a == "hood":
        b = ('<path d="M -38 -28 Q -44 -74 4 -74 Q 44 -72 40 -40 Q 36 -56 4 -62 Q -26 -62 -28 -30 Z" fill="#ffd23f" '
             '%s/>' % ST + '<path d="M -2 -73 L 2 -80" %s/>' % stroke(3))
    elif a == "ninja":
        b = ('<path d="M -33 -47 Q 3 -56 37 -46 L 36 -39 Q 3 -48 -33 -40 Z" fill="#e84a4a" %s/>' % ST +
             '<path d="M -32 -44 Q -48 -44 -56 -34 M -32 -42 Q -46 -36 -50 -26" fill="none" stroke="#e84a4a" '
             'stroke-width="5" stroke-linecap="round"/>' +
             '<circle cx="4" cy="-45" r="4" fill="#c9ccd8" %s/>' % stroke(2) +
             '<path d="M 2 -24 Q 18 -27 34 -22 Q 34 -6 14 -4 Q 2 -6 0 -14 Z" fill="#4a3d6e" %s/>' % ST)
    elif a == "sailorhat":
        b = ('<path d="M -24 -58 Q -22 -76 4 -76 Q 30 -76 30 -58 Z" fill="#ffffff" %s/>' % ST +
             '<path d="M -30 -58 Q 4 -64 36 -58 Q 4 -52 -30 -58 Z" fill="#ffffff" %s/>' % ST +
             '<path d="M -20 -66 Q 4 -70 27 -66" fill="none" stroke="#2f6fd6" stroke-width="3"/>')
    elif a == "helmet":
        b = ('<path d="M -34 -34 Q -36 -74 3 -74 Q 40 -74 38 -36 L 30 -38 Q 28 -60 3 -62 Q -24 -60 -26 -36 Z" '
             'fill="#c9d3de" %s/>' % ST +
             '<path d="M 3 -74 Q 0 -92 -22 -96 Q -6 -84 -6 -74 Z" fill="#e84a4a" %s/>' % ST +
             '<path d="M -8 -70 Q 3 -72 14 -70" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
    elif a == "maidband":
        b = ('<path d="M -26 -58 Q 3 -72 32 -58 L 30 -53 Q 3 -65 -24 -53 Z" fill="#ffffff" %s/>' % ST +
             "".join('<circle cx="%g" cy="%g" r="3.5" fill="#ffffff" %s/>' % (x, y, stroke(2))
                     for x, y in [(-18, -63), (-6, -67), (8, -68), (20, -65)]))
    elif a == "bubble":
        b = ('<circle cx="3" cy="-36" r="44" fill="#bfe6ff" fill-opacity="0.28" %s/>' % ST +
             '<path d="M -26 -62 Q -14 -74 2 -76" fill="none" stroke="#ffffff" stroke-width="5" '
             'stroke-linecap="round" opacity="0.9"/>' +
             '<path d="M 24 -72 L 34 -92" %s/><circle cx="35" cy="-94" r="4" fill="#ff5f6d" %s/>' % (ST, ST))
    elif a == "deerstalker":
        b = ('<path d="M -32 -48 Q -32 -78 3 -78 Q 38 -78 38 -48 Z" fill="#a0723d" %s/>' % ST +
             '<path d="M 30 -50 Q 46 -48 48 -42 Q 38 -42 30 -46 Z" fill="#8a5f30" %s/>' % ST +
             '<path d="M -18 -76 L -10 -50 M 3 -78 L 3 -49 M 22 -76 L 16 -50" stroke="%s" stroke-width="2"/>'
             % shade("#a0723d", 0.7) +
             '<circle cx="3" cy="-79" r="3.5" fill="#8a5f30" %s/>' % stroke(2))
    elif a == "idol":
        b = ('<path d="M -14 -74 l 4 8 l 9 1 l -6.5 6 l 2 9 l -8.5 -4.5 l -8.5 4.5 l 2 -9 l -6.5 -6 l 9 -1 Z" '
             'fill="#ffe35a" %s/>' % stroke(2.5) +
             '<path d="M -12 -30 Q -10 -4 12 -10" fill="none" stroke="%s" stroke-width="2.5"/>' % INK +
             '<circle cx="14" cy="-10" r="3.5" fill="#7fe0e6" %s/>' % stroke(2))
    elif a == "tiara":
        b = ('<path d="M -18 -60 L -12 -76 L -4 -64 L 4 -82 L 12 -64 L 20 -76 L 26 -60 Q 4 -66 -18 -60 Z" '
             'fill="#ffcf4a" %s/>' % ST +
             '<circle cx="4" cy="-70" r="3.5" fill="#ff5fa2"/><circle cx="-11" cy="-66" r="2.4" fill="#7fe0e6"/>'
             '<circle cx="19" cy="-66" r="2.4" fill="#7fe0e6"/>')
    elif a == "pith":
        b = ('<path d="M -28 -52 Q -26 -84 4 -84 Q 34 -84 34 -52 Z" fill="#e3d39e" %s/>' % ST +
             '<path d="M -40 -50 Q 4 -60 46 -50 Q 4 -42 -40 -50 Z" fill="#e3d39e" %s/>' % ST +
             '<path d="M -26 -58 Q 4 -64 32 -58" fill="none" stroke="#8c7a4a" stroke-width="4"/>')
    elif a == "chefhat":
        b = ('<rect x="-22" y="-72" width="50" height="16" rx="3" fill="#ffffff" %s/>' % ST +
             '<path d="M -24 -70 Q -40 -86 -22 -98 Q -12 -116 6 -106 Q 24 -118 34 -98 Q 48 -86 30 -70 Z" '
             'fill="#ffffff" %s/>' % ST)
    elif a == "kanzashi":
        b = ("".join('<circle cx="%g" cy="%g" r="5" fill="#ffb3c8" %s/>' % (-6 + 7 * math_cos(i), -72 + 7 * math_sin(i),
                                                                            stroke(2)) for i in range(5)) +
             '<circle cx="-6" cy="-72" r="3.5" fill="#ffd23f"/>' +
             '<path d="M -2 -70 L 10 -84" stroke="#a8453a" stroke-width="3"/>')
    elif a == "witchhat":
        b = ('<path d="M -42 -52 Q 4 -66 48 -52 Q 4 -40 -42 -52 Z" fill="#5b3a9e" %s/>' % ST +
             '<path d="M -22 -56 Q -6 -84 2 -118 Q 14 -110 30 -118 Q 22 -86 30 -56 Z" fill="#7b4fc7" %s/>' % ST +
             '<path d="M -21 -62 Q 4 -68 30 -62 L 30 -56 Q 4 -62 -22 -56 Z" fill="#ffd23f" %s/>' % stroke(2.2))
    else:
        b = ""
    return svg(b, (-62, -122, 116, 126))


def math_cos(i):
    import math
    return math.cos(i * 2 * math.pi / 5)


def math_sin(i):
    import math
    return math.sin(i * 2 * math.pi / 5)


def aura(w, h):
    """The invincibility glow: a soft golden ring with twinkles."""
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.55" stop-color="#fff5b0" stop-opacity="0"/>'
            '<stop offset="0.85" stop-color="#ffd84a" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient>')
    body = '<ellipse cx="0" cy="0" rx="%g" ry="%g" fill="url(#g)"/>' % (w / 2, h / 2)
    for x, y, r in [(-0.42, -0.3, 7), (0.4, -0.38, 5), (0.36, 0.3, 6), (-0.3, 0.36, 4.5)]:
        cx, cy = x * w, y * h
        body += ('<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="#fff3a0"/>'
                 % (cx, cy - r * 1.6, cx, cy, cx + r * 1.6, cy, cx, cy, cx, cy + r * 1.6, cx, cy, cx - r * 1.6, cy,
                    cx, cy, cx, cy - r * 1.6))
    return svg(body, (-w / 2 - 4, -h / 2 - 4, w + 8, h + 8), defs=defs)


# ---------------------------------------------------------------- animation
BASE = {
    ("Body", "localPosition.x"): 0.0, ("Body", "localPosition.y"): HIP_Y, ("Body", "localRotation"): 0.0,
    ("Body", "localScale.x"): 1.0,
    ("Body/LegF", "localRotation"): 0.0, ("Body/LegF/ShinF", "localRotation"): 0.0,
    ("Body/LegB", "localRotation"): 0.0, ("Body/LegB/ShinB", "localRotation"): 0.0,
    ("Body/ArmF", "localRotation"): 6.0, ("Body/ArmB", "localRotation"): -6.0,
    ("Body/Head", "localRotation"): 0.0, ("Body/Skirt", "localRotation"): 0.0,
    ("RunFx", "active"): 1.0, ("SitFx", "active"): 0.0,
}


def pose_clip(length, loop, keys, face_keys, events=()):
    curves = []
    for (path, prop), base in BASE.items():
        k = keys.get((path, prop), [(0, base)])
        interp = "constant" if prop == "active" else "smooth"
        if len(k) == 1:
            k = [k[0], (length, k[0][1])]
        curves.append((path, prop, k, interp))
    sprites = [("Body/Head/Face", [(t, "%s/face_%s" % (SP, f)) for t, f in face_keys])]
    return C.clip(length, loop, curves, sprites, events)


def cyc(length, pairs):
    """Looping keys: the last key repeats the first."""
    k = [(t * length, v) for t, v in pairs]
    return k + [(length, pairs[0][1])]


def clips():
    run_len = 0.5
    run = pose_clip(run_len, True, {
        ("Body", "localPosition.y"): cyc(run_len, [(0, HIP_Y - 0.01), (0.25, HIP_Y + 0.035), (0.5, HIP_Y - 0.01),
                                                  (0.75, HIP_Y + 0.035)]),
        ("Body", "localRotation"): [(0, -9)],
        ("Body/LegF", "localRotation"): cyc(run_len, [(0, 38), (0.5, -34)]),
        ("Body/LegF/ShinF", "localRotation"): cyc(run_len, [(0, -12), (0.2, -6), (0.55, -48), (0.75, -88)]),
        ("Body/LegB", "localRotation"): cyc(run_len, [(0, -34), (0.5, 38)]),
        ("Body/LegB/ShinB", "localRotation"): cyc(run_len, [(0, -48), (0.25, -88), (0.5, -12), (0.7, -6)]),
        ("Body/ArmF", "localRotation"): cyc(run_len, [(0, -46), (0.5, 52)]),
        ("Body/ArmB", "localRotation"): cyc(run_len, [(0, 52), (0.5, -46)]),
        ("Body/Head", "localRotation"): cyc(run_len, [(0, 6), (0.25, 3), (0.5, 6), (0.75, 3)]),
    }, [(0, "normal")], events=[(0.02, "OnEvent2"), (0.27, "OnEvent2")])

    idle_len = 1.6
    idle = pose_clip(idle_len, True, {
        ("Body", "localPosition.y"): cyc(idle_len, [(0, HIP_Y), (0.5, HIP_Y - 0.008)]),
        ("Body/ArmF", "localRotation"): cyc(idle_len, [(0, 6), (0.5, 10)]),
        ("Body/ArmB", "localRotation"): cyc(idle_len, [(0, -6), (0.5, -10)]),
        ("Body/Head", "localRotation"): cyc(idle_len, [(0, 0), (0.5, 3)]),
    }, [(0, "normal"), (1.3, "blink"), (1.42, "normal")])

    sit_len = 1.0
    # Hugging her knees, head on them, eyes squeezed shut.
    sit = pose_clip(sit_len, True, {
        ("Body", "localPosition.x"): [(0, -0.06)],
        ("Body", "localPosition.y"): cyc(sit_len, [(0, 0.1), (0.5, 0.097)]),
        ("Body", "localRotation"): cyc(sit_len, [(0, -18), (0.5, -20)]),
        ("Body/LegF", "localRotation"): [(0, 158)],
        ("Body/LegF/ShinF", "localRotation"): [(0, -150)],
        ("Body/LegB", "localRotation"): [(0, 150)],
        ("Body/LegB/ShinB", "localRotation"): [(0, -142)],
        ("Body/ArmF", "localRotation"): cyc(sit_len, [(0, 54), (0.5, 51)]),
        ("Body/ArmB", "localRotation"): cyc(sit_len, [(0, 46), (0.5, 43)]),
        ("Body/Head", "localRotation"): cyc(sit_len, [(0, -12), (0.5, -10)]),
        ("Body/Skirt", "localRotation"): [(0, 138)],
        ("RunFx", "active"): [(0, 0)], ("SitFx", "active"): [(0, 1)],
    }, [(0, "hush")])

    found_len = 1.2
    found = pose_clip(found_len, False, {
        ("Body", "localPosition.y"): [(0, HIP_Y), (0.12, HIP_Y + 0.16), (0.3, HIP_Y), (found_len, HIP_Y)],
        ("Body", "localRotation"): [(0, 4), (found_len, 4)],
        ("Body/LegF", "localRotation"): [(0, 10), (0.12, 24), (0.3, 12), (found_len, 12)],
        ("Body/LegF/ShinF", "localRotation"): [(0, 0), (0.12, -30), (0.3, 0), (found_len, 0)],
        ("Body/LegB", "localRotation"): [(0, -10), (0.12, -22), (0.3, -12), (found_len, -12)],
        ("Body/LegB/ShinB", "localRotation"): [(0, 0), (0.12, -34), (0.3, 0), (found_len, 0)],
        ("Body/ArmF", "localRotation"): [(0, 100), (0.12, 118), (0.5, 108), (found_len, 112)],
        ("Body/ArmB", "localRotation"): [(0, -100), (0.12, -122), (0.5, -110), (found_len, -114)],
        ("Body/Head", "localRotation"): [(0, 8), (found_len, 8)],
    }, [(0, "shock")], events=[(1.1, "OnEvent1")])

    goal_len = 0.8
    goal = pose_clip(goal_len, True, {
        ("Body", "localPosition.y"): cyc(goal_len, [(0, HIP_Y), (0.35, HIP_Y + 0.3), (0.7, HIP_Y)]),
        ("Body/LegF", "localRotation"): cyc(goal_len, [(0, 4), (0.35, 46), (0.7, 4)]),
        ("Body/LegF/ShinF", "localRotation"): cyc(goal_len, [(0, 0), (0.35, -70), (0.7, 0)]),
        ("Body/LegB", "localRotation"): cyc(goal_len, [(0, -4), (0.35, 30), (0.7, -4)]),
        ("Body/LegB/ShinB", "localRotation"): cyc(goal_len, [(0, 0), (0.35, -80), (0.7, 0)]),
        ("Body/ArmF", "localRotation"): cyc(goal_len, [(0, 120), (0.35, 150), (0.7, 120)]),
        ("Body/ArmB", "localRotation"): cyc(goal_len, [(0, -130), (0.35, -160), (0.7, -130)]),
        ("Body/Head", "localRotation"): cyc(goal_len, [(0, 4), (0.35, 10)]),
    }, [(0, "happy")])

    cont_len = 0.6
    cont = pose_clip(cont_len, False, {
        ("Body", "localPosition.y"): [(0, HIP_Y), (0.2, HIP_Y + 0.22), (0.45, HIP_Y), (cont_len, HIP_Y)],
        ("Body", "localScale.x"): [(0, 1), (0.15, -1), (0.3, 1), (0.45, -1), (0.55, 1), (cont_len, 1)],
        ("Body/ArmF", "localRotation"): [(0, 120), (0.3, 150), (cont_len, 30)],
        ("Body/ArmB", "localRotation"): [(0, -120), (0.3, -150), (cont_len, -30)],
    }, [(0, "happy")])

    change_len = 0.45
    change = pose_clip(change_len, False, {
        ("Body", "localPosition.y"): [(0, HIP_Y), (0.18, HIP_Y + 0.2), (0.36, HIP_Y), (change_len, HIP_Y)],
        ("Body/ArmF", "localRotation"): [(0, 60), (0.18, 140), (change_len, 6)],
        ("Body/ArmB", "localRotation"): [(0, -60), (0.18, -140), (change_len, -6)],
    }, [(0, "happy")])
    return dict(Idle=idle, Run=run, Sit=sit, Found=found, Goal=goal, Continue=cont, Change=change)


def controller():
    def cond(p, mode="if"):
        return {"parameter": p, "mode": mode}
    return {
        "parameters": [{"name": "IsRunning", "type": "bool", "default": False},
                       {"name": "BeFound", "type": "trigger"}, {"name": "Goal", "type": "trigger"},
                       {"name": "Continue", "type": "trigger"}, {"name": "ChangeAvatar", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": "Anim/Girl/Idle", "transitions": [{"to": "Run", "conditions": [cond("IsRunning")]}]},
            {"name": "Run", "clip": "Anim/Girl/Run",
             "transitions": [{"to": "Sit", "conditions": [cond("IsRunning", "ifNot")]}]},
            {"name": "Sit", "clip": "Anim/Girl/Sit", "transitions": [{"to": "Run", "conditions": [cond("IsRunning")]}]},
            {"name": "Found", "clip": "Anim/Girl/Found",
             "transitions": [{"to": "Continue", "conditions": [cond("Continue")]}]},
            {"name": "Goal", "clip": "Anim/Girl/Goal"},
            {"name": "Continue", "clip": "Anim/Girl/Continue",
             "transitions": [{"to": "Run", "hasExitTime": True, "exitTime": 1, "conditions": [cond("IsRunning")]},
                             {"to": "Sit", "hasExitTime": True, "exitTime": 1,
                              "conditions": [cond("IsRunning", "ifNot")]}]},
            {"name": "Change", "clip": "Anim/Girl/Change",
             "transitions": [{"to": "Run", "hasExitTime": True, "exitTime": 1, "conditions": [cond("IsRunning")]},
                             {"to": "Idle", "hasExitTime": True, "exitTime": 1,
                              "conditions": [cond("IsRunning", "ifNot")]}]},
        ],
        "anyState": [
            {"to": "Found", "conditions": [cond("BeFound")], "canTransitionToSelf": False},
            {"to": "Goal", "conditions": [cond("Goal")], "canTransitionToSelf": False},
            {"to": "Change", "conditions": [cond("ChangeAvatar")], "canTransitionToSelf": True},
        ],
    }


# ---------------------------------------------------------------- templates
def avatar_template(name, o):
    sp = "%s/%s" % (SP, name)

    def part(n, sprite, order, pos=(0, 0), children=None):
        return obj(n, position=pos, components=[renderer(sprite, LAYER, order)], children=children)

    head = obj("Head", position=NECK, children=[
        part("HairBack", sp + "/hair_back", ORDER["HairBack"]),
        part("Neck", SP + "/neck", ORDER["Neck"]),
        part("HeadBase", SP + "/head", ORDER["Head"]),
        part("Face", SP + "/face_normal", ORDER["Face"]),
        part("HairFront", sp + "/hair_front", ORDER["HairFront"]),
        part("Accessory", sp + "/accessory", ORDER["Acc"]),
    ])
    body = obj("Body", position=(0, HIP_Y), children=[
        part("LegB", sp + "/thigh_b", ORDER["LegB"], LEG_B,
             [part("ShinB", sp + "/shin_b", ORDER["LegB"], KNEE)]),
        part("ArmB", sp + "/arm_b", ORDER["ArmB"], ARM_B),
        part("Torso", sp + "/torso", ORDER["Torso"]),
        part("LegF", sp + "/thigh_f", ORDER["LegF"], LEG_F,
             [part("ShinF", sp + "/shin_f", ORDER["LegF"], KNEE)]),
        part("Skirt", sp + "/skirt", ORDER["Skirt"]),
        head,
        part("ArmF", sp + "/arm_f", ORDER["ArmF"], ARM_F),
    ])
    run_fx = obj("RunFx", children=[obj("InvincibleRun", position=(0, 0.8), active=False, components=[
        {"type": "InvinciableObj_Run"}, renderer(SP + "/aura_run", LAYER, 18)])])
    sit_fx = obj("SitFx", active=False, children=[obj("InvincibleSit", position=(0.12, 0.52), active=False, components=[
        {"type": "InvinciableObj_Sit"}, renderer(SP + "/aura_sit", LAYER, 18)])])
    return obj("Girl_" + name, components=[
        {"type": "Animator", "controller": "Anim/Girl/Girl"},
        {"type": "AnimationListener"},
        {"type": "GirlMono", "invinciable_Sit": "SitFx/InvincibleSit", "invinciable_Run": "RunFx/InvincibleRun"},
    ], children=[body, run_fx, sit_fx])


def icon(name, o):
    """The outfit's icon: a bust on a rounded tile."""
    def inner(doc):
        start = doc.index(">", doc.index("viewBox")) + 1
        return doc[start:doc.rindex("</svg>")].replace('<defs></defs>', '')

    bg = shade(o["top"], 1.55) if o["top"] not in ("#ffffff", "#fdfbf7", "#f4f6fb") else "#cfe9ff"
    parts = [
        ('<g transform="translate(100 208) scale(1.55)">', inner(torso(o)), "</g>"),
        ('<g transform="translate(96 151) scale(1.55)">', inner(hair_back(o)) + inner(neck()) +
         inner(head()) + inner(face("normal")) + inner(hair_front(o)) + inner(accessory(o)), "</g>"),
    ]
    body = '<rect x="4" y="4" width="192" height="192" rx="36" fill="%s" %s/>' % (bg, stroke(5))
    body += "".join(a + b + c for a, b, c in parts)
    return C.svg(body, (0, 0, 200, 200), pivot=(0.5, 0.5))


def girl_template():
    dust = {
        "type": "ParticleSystem",
        "main": {"duration": 1, "looping": True, "startLifetime": [0.35, 0.55], "startSpeed": [0.8, 1.6],
                 "startSize": [0.1, 0.18], "startColor": ["#e9d6bfd0", "#ffffffb0"], "maxParticles": 40},
        "emission": {"rateOverTime": 10},
        "shape": {"type": "cone", "angle": 25, "radius": 0.08, "rotation": 70},
        "sizeOverLifetime": {"size": {"curve": [[0, 0.6], [1, 1.6]]}},
        "colorOverLifetime": {"color": {"alphas": [[0, 1], [1, 0]]}},
    }

    def effect(n, sprite, main, emission, shape, extra=None, active=False, pos=(0, 0)):
        ps = {"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape,
              "colorOverLifetime": {"color": {"alphas": [[0, 1], [0.7, 0.8], [1, 0]]}}}
        if extra:
            ps.update(extra)
        return obj(n, position=pos, active=active, components=[
            ps, {"type": "ParticleRenderer", "sprite": sprite, "sortingLayer": "Effect", "sortingOrder": 0}])

    fx = "Sprites/characters/fx"
    return obj("Girl", layer=8, components=[
        {"type": "Girl", "coinEffect": "Templates/Effects/CoinGet", "avatarChangeEffect": "Templates/Effects/AvatarChange",
         "presentEffect": "Templates/Effects/PresentGet", "avatarPivot": "AvatarPivot", "dashEffect": "DashEffect",
         "defaultRunningEffect": "RunDust", "slowRunningEffect": "HoneyDrops", "slipRunningEffect": "SlipSplash",
         "standSize": [0.62, 1.5], "standOffset": [0.02, 0.8], "sitSize": [0.75, 1.05], "sitOffset": [0.12, 0.52]},
        {"type": "RigidBody2D", "bodyType": "Dynamic", "gravityScale": 0},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.62, 1.5], "offset": [0.02, 0.8]},
    ], children=[
        obj("AvatarPivot"),
        effect("DashEffect", fx + "/streak",
               {"duration": 1, "looping": True, "startLifetime": [0.18, 0.3], "startSpeed": [7, 10],
                "startSize": [0.35, 0.6], "startColor": ["#ffffffd0", "#bfe8ffd0"], "maxParticles": 60},
               {"rateOverTime": 36}, {"type": "cone", "angle": 2, "radius": 0.6, "rotation": 90,
                                      "offset": [0.1, 0.8]}),
        obj("RunDust", position=(-0.1, 0.04), active=False, components=[
            dust, {"type": "ParticleRenderer", "sprite": fx + "/puff", "sortingLayer": "Effect", "sortingOrder": 0}]),
        effect("HoneyDrops", fx + "/honey",
               {"duration": 1, "looping": True, "startLifetime": [0.4, 0.6], "startSpeed": [0.6, 1.4],
                "startSize": [0.08, 0.14], "startColor": ["#ffb43a", "#ffd26b"], "gravityModifier": 0.25,
                "maxParticles": 40},
               {"rateOverTime": 9}, {"type": "cone", "angle": 30, "radius": 0.08, "rotation": 50},
               pos=(-0.05, 0.04)),
        effect("SlipSplash", fx + "/drop",
               {"duration": 1, "looping": True, "startLifetime": [0.3, 0.5], "startSpeed": [1.5, 2.6],
                "startSize": [0.07, 0.13], "startColor": ["#8fd8ff", "#ffffff"], "gravityModifier": 0.45,
                "maxParticles": 50},
               {"rateOverTime": 18}, {"type": "cone", "angle": 25, "radius": 0.12, "rotation": 40},
               pos=(-0.05, 0.03)),
        obj("LightFloor", layer=13, components=[
            {"type": "LightMask"},
            {"type": "RigidBody2D", "bodyType": "Static"},
            {"type": "BoxCollider2D", "size": [40, 4], "offset": [0, -2.0]},
        ]),
    ])


def effect_templates():
    fx = "Sprites/characters/fx"

    def burst(name, sprite, count, speed, life, size, colors, gravity=0, rot=None):
        ps = {"type": "ParticleSystem",
              "main": {"duration": 0.6, "looping": False, "startLifetime": life, "startSpeed": speed,
                       "startSize": size, "startColor": colors, "gravityModifier": gravity, "maxParticles": count,
                       "startRotation": [0, 360]},
              "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
              "shape": {"type": "circle", "radius": 0.1},
              "sizeOverLifetime": {"size": {"curve": [[0, 1], [1, 0.3]]}},
              "colorOverLifetime": {"color": {"alphas": [[0, 1], [0.6, 1], [1, 0]]}}}
        if rot:
            ps["rotationOverLifetime"] = {"angularVelocity": rot}
        return obj(name, components=[ps, {"type": "ParticleRenderer", "sprite": sprite, "sortingLayer": "Effect",
                                          "sortingOrder": 5}])

    C.write_json("Templates/Effects/CoinGet.json",
                 burst("CoinGet", fx + "/sparkle", 10, [1.5, 2.8], [0.3, 0.45], [0.14, 0.24],
                       ["#fff3a0", "#ffc83a"], rot=180))
    C.write_json("Templates/Effects/AvatarChange.json",
                 burst("AvatarChange", fx + "/star", 24, [2.2, 4.0], [0.6, 0.9], [0.16, 0.3],
                       {"random": {"colors": [[0, "#ff7eb6"], [0.33, "#ffe35a"], [0.66, "#7fe0e6"],
                                              [1, "#b89cff"]]}}, rot=220))
    C.write_json("Templates/Effects/PresentGet.json",
                 burst("PresentGet", fx + "/confetti", 22, [2.0, 3.6], [0.6, 1.0], [0.1, 0.18],
                       {"random": {"colors": [[0, "#ff6b8a"], [0.5, "#ffd23f"], [1, "#5fc8ff"]]}}, gravity=0.35,
                       rot=360))


def fx_sprites():
    d = "Sprites/characters/fx/"
    C.write(d + "puff.svg", svg('<circle cx="0" cy="0" r="45" fill="#ffffff"/>', (-50, -50, 100, 100)))
    C.write(d + "honey.svg", svg('<path d="M 0 -46 Q 40 10 30 28 Q 18 48 0 48 Q -18 48 -30 28 Q -40 10 0 -46 Z" '
                                 'fill="#ffffff"/>', (-50, -50, 100, 100)))
    C.write(d + "drop.svg", svg('<path d="M 0 -46 Q 36 10 28 28 Q 16 46 0 46 Q -16 46 -28 28 Q -36 10 0 -46 Z" '
                                'fill="#ffffff"/><circle cx="-10" cy="14" r="8" fill="#e8f8ff"/>',
                                (-50, -50, 100, 100)))
    C.write(d + "streak.svg", svg('<rect x="-50" y="-5" width="100" height="10" rx="5" fill="#ffffff"/>',
                                  (-50, -50, 100, 100)))
    C.write(d + "sparkle.svg", svg('<path d="M 0 -48 Q 6 -6 48 0 Q 6 6 0 48 Q -6 6 -48 0 Q -6 -6 0 -48 Z" '
                                   'fill="#ffffff"/>', (-50, -50, 100, 100)))
    C.write(d + "star.svg", svg('<path d="M 0 -46 L 13 -16 L 45 -14 L 20 8 L 28 40 L 0 23 L -28 40 L -20 8 L -45 -14 '
                                'L -13 -16 Z" fill="#ffffff" stroke="#ffffff" stroke-width="6" '
                                'stroke-linejoin="round"/>', (-50, -50, 100, 100)))
    C.write(d + "confetti.svg", svg('<rect x="-40" y="-22" width="80" height="44" rx="8" fill="#ffffff"/>',
                                    (-50, -50, 100, 100)))


def build(skins):
    names = [r["name"] for r in skins if 4000 <= r["id"] < 5000]
    missing = [n for n in names if n not in OUTFITS]
    if missing:
        raise SystemExit("girl outfits without a look: %s" % missing)
    # shared parts
    C.write(SP + "/neck.svg", neck())
    C.write(SP + "/head.svg", head())
    for k in ("normal", "blink", "shock", "happy", "hush"):
        C.write("%s/face_%s.svg" % (SP, k), face(k))
    C.write(SP + "/aura_run.svg", aura(120, 190))
    C.write(SP + "/aura_sit.svg", aura(130, 125))
    for name in names:
        o = OUTFITS[name]
        d = "%s/%s/" % (SP, name)
        C.write(d + "thigh_f.svg", thigh(o))
        C.write(d + "thigh_b.svg", thigh(o, True))
        C.write(d + "shin_f.svg", shin(o))
        C.write(d + "shin_b.svg", shin(o, True))
        C.write(d + "arm_f.svg", arm(o))
        C.write(d + "arm_b.svg", arm(o, True))
        C.write(d + "torso.svg", torso(o))
        C.write(d + "skirt.svg", skirt(o))
        C.write(d + "hair_back.svg", hair_back(o))
        C.write(d + "hair_front.svg", hair_front(o))
        C.write(d + "accessory.svg", accessory(o))
        C.write_json("Girl/Prefab/Girl_%s.json" % name, avatar_template(name, o))
        C.write("Girl/Icon/Icon_Girl_%s.svg" % name, icon(name, o))
    for n, c in clips().items():
        C.write_json("Anim/Girl/%s.json" % n, c)
    C.write_json("Anim/Girl/Girl.json", controller())
    C.write_json("Templates/Girl.json", girl_template())
    effect_templates()
    fx_sprites()

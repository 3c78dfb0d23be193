"""The cat's hats and face items: a template per row (one sprite at the hat
or face pivot, or nothing for the rows that mean "none") and an icon each."""
import math

import art_common as C
import art_cat
from art_common import INK, stroke, shade, svg, obj, renderer

SP = "Sprites/characters/items"
ST = stroke(4.5)


def star(cx, cy, r, fill, sw=3):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%.1f %.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="M %s Z" fill="%s" %s/>' % (" L ".join(pts), fill, stroke(sw))


def flower(cx, cy, r, petal, centre="#ffd23f"):
    out = ""
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75,
                                                                  petal, stroke(2.5))
    return out + '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r * 0.55, centre, stroke(2.5))


# Hats: drawn with the pivot (the top of the head between the ears) at the origin, y down.
HATS = {
    "None": None,
    "Bow": lambda: ('<path d="M -40 -14 L -88 -46 Q -98 -14 -86 10 Z" fill="#ff7eb6" %s/>' % ST +
                    '<path d="M -40 -14 L 6 -46 Q 16 -14 4 10 Z" fill="#ff7eb6" %s/>' % ST +
                    '<circle cx="-41" cy="-16" r="13" fill="#ff9fca" %s/>' % ST),
    "Ribbon": lambda: ('<path d="M -70 6 Q 0 -20 70 6 L 66 18 Q 0 -6 -66 18 Z" fill="#e8424f" %s/>' % ST +
                       '<path d="M 30 -8 L 64 -40 Q 76 -14 62 4 Z" fill="#e8424f" %s/>' % ST +
                       '<path d="M 30 -8 L 84 -4 Q 80 22 56 20 Z" fill="#e8424f" %s/>' % ST +
                       '<circle cx="32" cy="-8" r="10" fill="#ff6b7a" %s/>' % ST),
    "Crown": lambda: ('<path d="M -56 8 L -62 -52 L -30 -24 L 0 -66 L 30 -24 L 62 -52 L 56 8 Q 0 -4 -56 8 Z" '
                      'fill="#ffd23f" %s/>' % ST +
                      '<circle cx="0" cy="-14" r="9" fill="#ff5f6d" %s/>' % stroke(3) +
                      '<circle cx="-34" cy="-8" r="6" fill="#5fc8ff" %s/><circle cx="34" cy="-8" r="6" fill="#5fc8ff" %s/>'
                      % (stroke(3), stroke(3)) +
                      "".join('<circle cx="%g" cy="%g" r="6" fill="#fff3a0" %s/>' % (x, y, stroke(3))
                              for x, y in [(-62, -56), (0, -70), (62, -56)])),
    "Cap": lambda: ('<path d="M -62 6 Q -66 -62 0 -64 Q 62 -62 60 6 Z" fill="#3f7be8" %s/>' % ST +
                    '<path d="M 40 0 Q 100 -6 118 8 Q 80 22 36 12 Z" fill="#2f5fc4" %s/>' % ST +
                    '<circle cx="0" cy="-64" r="7" fill="#2f5fc4" %s/>' % stroke(3) +
                    '<path d="M -30 -30 Q 0 -44 30 -30" fill="none" stroke="#ffffff" stroke-width="8" '
                    'stroke-linecap="round"/>'),
    "Beret": lambda: ('<path d="M -80 2 Q -90 -50 -10 -56 Q 80 -58 86 -14 Q 80 10 -80 2 Z" fill="#e84a4a" %s/>' % ST +
                      '<path d="M -4 -56 L 4 -76" %s/>' % stroke(6)),
    "Pirate": lambda: ('<path d="M -104 2 Q -70 -24 -48 -70 Q 0 -40 48 -70 Q 70 -24 104 2 Q 0 -14 -104 2 Z" '
                       'fill="#3a3344" %s/>' % ST +
                       '<circle cx="0" cy="-30" r="13" fill="#ffffff" %s/>' % stroke(3) +
                       '<path d="M -6 -28 L -2 -24 M 6 -28 L 2 -24 M -14 -12 L 14 -2 M 14 -12 L -14 -2" %s/>'
                       % stroke(3) +
                       '<path d="M -100 0 Q 0 -16 100 0" fill="none" stroke="#ffd23f" stroke-width="5"/>'),
    "TopHat": lambda: ('<path d="M -76 6 Q 0 -14 76 6 Q 0 22 -76 6 Z" fill="#3a3344" %s/>' % ST +
                       '<path d="M -46 2 L -44 -104 Q 0 -116 44 -104 L 46 2 Q 0 10 -46 2 Z" fill="#3a3344" %s/>' % ST +
                       '<path d="M -45 -18 Q 0 -8 45 -18 L 45 -36 Q 0 -26 -45 -36 Z" fill="#e8424f" %s/>' % stroke(3)),
    "Halo": lambda: ('<ellipse cx="0" cy="-52" rx="62" ry="16" fill="none" stroke="%s" stroke-width="16"/>' % INK +
                     '<ellipse cx="0" cy="-52" rx="62" ry="16" fill="none" stroke="#ffe35a" stroke-width="9"/>'),
    "Helmet": lambda: ('<path d="M -68 8 Q -72 -70 0 -72 Q 72 -70 68 8 Z" fill="#ffd23f" %s/>' % ST +
                       '<path d="M -88 8 Q 0 -6 88 8 L 86 20 Q 0 6 -86 20 Z" fill="#ffc01a" %s/>' % ST +
                       '<path d="M -12 -70 L -12 -6 M 12 -70 L 12 -6" stroke="#e8a400" stroke-width="6"/>'),
    "Wizard": lambda: ('<path d="M -84 6 Q 0 -14 84 6 Q 0 24 -84 6 Z" fill="#3b4fa8" %s/>' % ST +
                       '<path d="M -52 0 Q -20 -80 10 -150 Q 18 -120 40 -118 Q 34 -60 52 0 Z" fill="#5468d4" %s/>' % ST +
                       star(-8, -44, 14, "#ffe35a") + star(18, -90, 10, "#ffe35a")),
    "Antlers": lambda: "".join(
        '<g transform="scale(%d 1)"><path d="M 50 10 Q 70 -30 60 -80 M 62 -50 Q 92 -60 102 -90 M 66 -30 Q 36 -50 34 -76" '
        'fill="none" stroke="%s" stroke-width="20" stroke-linecap="round"/>'
        '<path d="M 50 10 Q 70 -30 60 -80 M 62 -50 Q 92 -60 102 -90 M 66 -30 Q 36 -50 34 -76" fill="none" '
        'stroke="#b07a44" stroke-width="11" stroke-linecap="round"/></g>' % (s, INK) for s in (-1, 1)),
    "FlowerCrown": lambda: ('<path d="M -82 4 Q 0 -28 82 4" fill="none" stroke="#5aa848" stroke-width="8"/>' +
                            flower(-64, -6, 14, "#ff9fca") + flower(-22, -20, 15, "#ffffff") +
                            flower(22, -20, 15, "#b89cff") + flower(64, -6, 14, "#ffe35a", "#ff8a3d")),
    "PumpkinHat": lambda: ('<ellipse cx="0" cy="-34" rx="56" ry="40" fill="#ff9a33" %s/>' % ST +
                           '<path d="M -20 -72 Q -28 -34 -20 4 M 20 -72 Q 28 -34 20 4" fill="none" stroke="#e07616" '
                           'stroke-width="5"/>' +
                           '<path d="M -4 -72 Q -10 -96 8 -106 L 18 -98 Q 4 -90 8 -72 Z" fill="#5aa848" %s/>' % ST),
    "Earmuffs": lambda: ('<path d="M -88 24 Q -90 -40 0 -44 Q 90 -40 88 24" fill="none" stroke="%s" stroke-width="18"/>'
                         % INK + '<path d="M -88 24 Q -90 -40 0 -44 Q 90 -40 88 24" fill="none" stroke="#ff6b8a" '
                         'stroke-width="10"/>' +
                         '<circle cx="-92" cy="30" r="34" fill="#ffffff" %s/><circle cx="92" cy="30" r="34" fill="#ffffff" '
                         '%s/>' % (ST, ST) +
                         '<circle cx="-92" cy="30" r="18" fill="#ffc6dd"/><circle cx="92" cy="30" r="18" fill="#ffc6dd"/>'),
}

EYE_X, EYE_Y = 41.6, -14.4

# Face items: drawn with the pivot (the head's centre) at the origin, y down.
FACES = {
    "None": None,
    "Blush": lambda: ('<ellipse cx="-78" cy="30" rx="30" ry="18" fill="#ff7fa0" opacity="0.65"/>'
                      '<ellipse cx="78" cy="30" rx="30" ry="18" fill="#ff7fa0" opacity="0.65"/>'
                      + "".join('<path d="M %g 24 L %g 36" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
                                % (x, x - 6) for x in (-86, -72, 70, 84))),
    "Glasses": lambda: ("".join('<circle cx="%g" cy="%g" r="31" fill="#dff2ff" fill-opacity="0.25" stroke="%s" '
                                'stroke-width="7"/>' % (x, EYE_Y, INK) for x in (-EYE_X, EYE_X)) +
                        '<path d="M -12 -16 Q 0 -24 12 -16" fill="none" %s/>' % stroke(6) +
                        '<path d="M -72 -18 L -104 -30 M 72 -18 L 104 -30" %s/>' % stroke(6)),
    "Monocle": lambda: ('<circle cx="%g" cy="%g" r="32" fill="#eaf6ff" fill-opacity="0.25" stroke="#e3b23c" '
                        'stroke-width="7"/>' % (EYE_X, EYE_Y) +
                        '<circle cx="%g" cy="%g" r="36" fill="none" %s/>' % (EYE_X, EYE_Y, stroke(2.5)) +
                        '<path d="M 60 12 Q 80 60 56 96" fill="none" stroke="#e3b23c" stroke-width="4" '
                        'stroke-dasharray="6 5"/>'),
    "Mustache": lambda: ('<path d="M 0 30 Q -18 22 -40 30 Q -62 40 -74 24 Q -70 52 -40 50 Q -14 48 0 38 '
                         'Q 14 48 40 50 Q 70 52 74 24 Q 62 40 40 30 Q 18 22 0 30 Z" fill="#6b3f2a" %s/>' % ST),
    "Mask": lambda: ('<path fill-rule="evenodd" d="M -100 -30 Q 0 -56 100 -30 Q 106 6 70 12 Q 40 16 0 4 Q -40 16 -70 12 '
                     'Q -106 6 -100 -30 Z M -66 -14 a 24 18 0 1 0 48 0 a 24 18 0 1 0 -48 0 Z '
                     'M 18 -14 a 24 18 0 1 0 48 0 a 24 18 0 1 0 -48 0 Z" fill="#3a3344" %s/>' % ST +
                     '<path d="M -100 -24 Q -126 -30 -136 -10 M -100 -20 Q -120 -8 -124 10" fill="none" '
                     'stroke="#3a3344" stroke-width="8" stroke-linecap="round"/>'),
    "Whiskers": lambda: "".join('<path d="M %g %g Q %g %g %g %g" fill="none" stroke="#ffffff" stroke-width="7" '
                                'stroke-linecap="round"/><path d="M %g %g Q %g %g %g %g" fill="none" %s/>'
                                % (s * 52, y, s * 100, y - 16, s * 138, y + 6, s * 52, y, s * 100, y - 16, s * 138, y + 6,
                                   stroke(3)) for s in (-1, 1) for y in (30, 44, 58)),
    "Shades": lambda: ('<path d="M -78 -34 L -8 -34 Q -8 4 -40 6 Q -74 4 -78 -34 Z M 8 -34 L 78 -34 Q 74 4 40 6 '
                       'Q 8 4 8 -34 Z" fill="#2e2836" %s/>' % ST +
                       '<path d="M -8 -30 L 8 -30" %s/>' % stroke(6) +
                       '<path d="M -64 -26 L -44 -26 M 22 -26 L 42 -26" stroke="#ffffff" stroke-width="5" '
                       'stroke-linecap="round" opacity="0.8"/>'),
    "Bandage": lambda: ('<g transform="translate(72 -58) rotate(-30)"><rect x="-34" y="-12" width="68" height="24" '
                        'rx="11" fill="#ffd9b0" %s/><rect x="-11" y="-12" width="22" height="24" fill="#f7c08a"/>'
                        '<circle cx="-4" cy="-4" r="2" fill="#d99a62"/><circle cx="4" cy="4" r="2" fill="#d99a62"/>'
                        '</g>' % ST),
    "Star": lambda: star(-80, 34, 20, "#ffe35a", 4) + star(88, -60, 12, "#ffe35a", 3),
    "Heart": lambda: "".join('<path d="M %g %g q -16 -22 -34 -6 q -16 18 34 44 q 50 -26 34 -44 q -18 -16 -34 6 Z" '
                             'fill="#ff5f8f" fill-opacity="0.9" %s/>' % (x, EYE_Y - 16, ST) for x in (-EYE_X, EYE_X)) +
                     '<path d="M -12 -16 L 12 -16" %s/>' % stroke(6),
    "Clown": lambda: ('<circle cx="0" cy="22" r="24" fill="#ff3b4f" %s/>' % ST +
                      '<circle cx="-7" cy="14" r="7" fill="#ffffff" opacity="0.8"/>'),
    "Blossom": lambda: flower(-78, -70, 16, "#ffb3c8") + flower(-48, -88, 11, "#ffffff", "#ffb3c8"),
    "Frost": lambda: ('<ellipse cx="-78" cy="30" rx="28" ry="16" fill="#a8dcff" opacity="0.7"/>'
                      '<ellipse cx="78" cy="30" rx="28" ry="16" fill="#a8dcff" opacity="0.7"/>' +
                      "".join('<g transform="translate(%g %g)">%s</g>' % (x, y, "".join(
                          '<path d="M 0 0 L %.1f %.1f" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
                          % (14 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a))) for a in range(0, 360, 60)))
                              for x, y in [(-96, -70), (96, -66)])),
}


def item_svg(draw):
    return svg(draw(), (-160, -170, 320, 280))


def icon(kind, name, draw):
    def inner(doc):
        start = doc.index(">", doc.index("viewBox")) + 1
        return doc[start:doc.rindex("</svg>")]
    tile = "#ffe9c4" if kind == "Hat" else "#e3f1ff"
    body = '<rect x="4" y="4" width="192" height="192" rx="36" fill="%s" %s/>' % (tile, stroke(5))
    # a plain cat head for scale, pale, with the item on it
    ghost = dict(art_cat.COATS["Snowball"])
    ghost["fur"] = "#f2ecf8"
    head_y = 130 if kind == "Hat" else 112
    s = 0.36 if kind == "Hat" else 0.5
    body += '<g transform="translate(100 %g) scale(%g)">%s</g>' % (head_y, s, inner(art_cat.head(ghost)))
    if draw is None:
        body += ('<circle cx="100" cy="%g" r="30" fill="none" stroke="#c0b4c8" stroke-width="9"/>'
                 '<path d="M 79 %g L 121 %g" stroke="#c0b4c8" stroke-width="9" stroke-linecap="round"/>'
                 % (head_y - 10, head_y + 11, head_y - 31))
    elif kind == "Hat":
        body += '<g transform="translate(100 %g) scale(%g)">%s</g>' % (head_y - 0.97 * 100 * s, s, draw())
    else:
        body += '<g transform="translate(100 %g) scale(%g)">%s</g>' % (head_y, s, draw())
    return svg(body, (0, 0, 200, 200), pivot=(0.5, 0.5))


def build(skins):
    for kind, table, lo, order in (("Hat", HATS, 3000, 40), ("Face", FACES, 2000, 35)):
        names = [r["name"] for r in skins if lo <= r["id"] < lo + 1000]
        missing = [n for n in names if n not in table]
        if missing:
            raise SystemExit("%s rows without a look: %s" % (kind, missing))
        for name in names:
            draw = table[name]
            comps = None
            if draw is not None:
                C.write("%s/%s_%s.svg" % (SP, kind, name), item_svg(draw))
                comps = [renderer("%s/%s_%s" % (SP, kind, name), art_cat.LAYER, order)]
            C.write_json("%s/Prefab/%s_%s.json" % (kind, kind, name), obj("%s_%s" % (kind, name), components=comps))
            C.write("%s/Icon/Icon_%s_%s.svg" % (kind, kind, name), icon(kind, name, draw))

"""Shared helpers: SVG documents, files, templates and clips."""
import json
import os

ASSETS = None
WRITTEN = [0]

INK = "#4a2f45"      # outlines
SW = 3.5             # outline width, px (100 px = 1 unit)
SKIN = "#ffe3cf"
SKIN_SHADE = "#f6c9ae"
BLUSH = "#ff9db0"
WHITE = "#ffffff"


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    WRITTEN[0] += 1


def write_json(rel, obj):
    write(rel, json.dumps(obj, indent=1) + "\n")


def svg(body, box, ppu=None, pivot=True, defs=""):
    """A document over box = (minx, miny, w, h) in px, y down; the pivot is
    the origin (0, 0) of the drawing unless pivot is False or a pair."""
    minx, miny, w, h = box
    attrs = ""
    if ppu:
        attrs += ' data-ppu="%g"' % ppu
    if pivot is True:
        px = -minx / w
        py = (miny + h) / h
        attrs += ' data-pivot="%.4f %.4f"' % (px, py)
    elif pivot:
        attrs += ' data-pivot="%.4f %.4f"' % pivot
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g"%s>%s%s</svg>\n'
            % (w, h, minx, miny, w, h, attrs, d, body))


def stroke(w=SW, color=INK):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (color, w)


def shade(hexcolor, k):
    """Darker (k < 1) or lighter (k > 1) version of a colour."""
    h = hexcolor.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if k <= 1:
        r, g, b = r * k, g * k, b * k
    else:
        t = k - 1
        r, g, b = r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t
    return "#%02x%02x%02x" % (max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b))))


def obj(name, position=None, components=None, children=None, active=None, scale=None, rotation=None, layer=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(sprite, layer, order, mask=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": layer, "sortingOrder": order}
    if mask:
        c["maskInteraction"] = mask
    if color:
        c["color"] = color
    return c


def clip(length, loop, curves=(), sprites=(), events=()):
    c = {"length": length, "loop": loop, "curves": [], "sprites": [], "events": []}
    for path, prop, keys, *interp in curves:
        c["curves"].append({"path": path, "property": prop, "keys": [[round(t, 4), round(v, 4)] for t, v in keys],
                            "interpolation": interp[0] if interp else "smooth"})
    for path, keys in sprites:
        c["sprites"].append({"path": path, "keys": [[t, s] for t, s in keys]})
    for t, name, *arg in events:
        e = {"time": t, "name": name}
        if arg:
            e["string"] = arg[0]
        c["events"].append(e)
    if not c["sprites"]:
        del c["sprites"]
    if not c["events"]:
        del c["events"]
    return c

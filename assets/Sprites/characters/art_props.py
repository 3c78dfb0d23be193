"""The dog that dog triggers show, coins (plain and bobbing), the present on
the stage and its picture in the user interface."""
import art_common as C
from art_common import INK, stroke, shade, svg, obj, renderer

SP = "Sprites/characters"
ST = stroke(4.5)


# ---------------------------------------------------------------- dog
def dog_head(sleep):
    eyes = ('<path d="M -46 -8 Q -34 0 -22 -8 M 22 -8 Q 34 0 46 -8" fill="none" %s/>' % stroke(5) if sleep else
            '<ellipse cx="-34" cy="-10" rx="9" ry="12" fill="%s"/><ellipse cx="34" cy="-10" rx="9" ry="12" fill="%s"/>'
            '<circle cx="-31" cy="-14" r="3.5" fill="#ffffff"/><circle cx="37" cy="-14" r="3.5" fill="#ffffff"/>'
            % (INK, INK))
    mouth = ('<path d="M -10 34 Q 0 40 10 34" fill="none" %s/>' % stroke(4) if sleep else
             '<path d="M -14 30 Q 0 44 14 30" fill="none" %s/><path d="M -6 38 Q 0 56 8 40 Z" fill="#ff7a8a" %s/>'
             % (stroke(4), stroke(3)))
    body = ('<path d="M -64 -40 Q -106 -40 -98 10 Q -92 44 -66 30 Z" fill="#a8673a" %s/>' % ST +
            '<path d="M 64 -40 Q 106 -40 98 10 Q 92 44 66 30 Z" fill="#a8673a" %s/>' % ST +
            '<ellipse cx="0" cy="0" rx="74" ry="64" fill="#f6e0c0" %s/>' % ST +
            '<path d="M -20 -62 Q 0 -40 20 -62 Q 0 -70 -20 -62 Z" fill="#d99a62"/>' +
            '<ellipse cx="0" cy="26" rx="34" ry="24" fill="#ffffff"/>' +
            '<ellipse cx="0" cy="14" rx="12" ry="9" fill="%s"/>' % INK + eyes + mouth +
            '<ellipse cx="-52" cy="18" rx="11" ry="7" fill="#ff9db0" opacity="0.6"/>'
            '<ellipse cx="52" cy="18" rx="11" ry="7" fill="#ff9db0" opacity="0.6"/>')
    return svg(body, (-110, -80, 220, 150))


def dog_paws():
    body = "".join('<path d="M %g 40 L %g 0 Q %g -26 %g -26 Q %g -26 %g 0 L %g 40 Z" fill="#f6e0c0" %s/>'
                   '<path d="M %g -24 L %g -12 M %g -24 L %g -12" %s/>'
                   % (x - 26, x - 26, x - 26, x, x + 26, x + 26, x + 26, ST, x - 8, x - 8, x + 8, x + 8, stroke(3.5))
                   for x in (-62, 62))
    return svg(body, (-96, -32, 192, 76))


def zzz():
    body = "".join('<path d="M %g %g l %g 0 l %g %g l %g 0" fill="none" stroke="#7b8cff" stroke-width="%g" '
                   'stroke-linecap="round" stroke-linejoin="round"/>' % (x, y, s, -s, s, s, w)
                   for x, y, s, w in [(-30, 10, 18, 6), (0, -18, 24, 7), (34, -52, 30, 8)])
    return svg(body, (-40, -64, 112, 90))


def dog_collar():
    return svg('<path d="M -60 0 Q 0 24 60 0 L 58 14 Q 0 38 -58 14 Z" fill="#e84a4a" %s/>'
               '<circle cx="0" cy="28" r="10" fill="#ffd23f" %s/>' % (ST, stroke(3.5)), (-66, -8, 132, 50))


def dog_template(reverse):
    s = -1 if reverse else 1
    head = obj("Head", position=(0, 0.95), children=[
        obj("Awake", components=[renderer(SP + "/dog/head", "Front", 12)]),
        obj("Asleep", active=False, components=[renderer(SP + "/dog/head_sleep", "Front", 12)]),
        # The letters read the right way round on the mirrored dog too.
        obj("Zzz", active=False, position=(0.75, 0.65), scale=[s, 1, 1],
            components=[renderer(SP + "/dog/zzz", "Front", 14)]),
    ])
    pup = obj("Pup", position=(0, -1.6), children=[
        obj("Collar", position=(0, 0.42), components=[renderer(SP + "/dog/collar", "Front", 11)]),
        head,
        obj("Paws", position=(0, 0.2), components=[renderer(SP + "/dog/paws", "Front", 13)]),
    ])
    return obj("Dog", position=(3.9 if not reverse else -0.7, -7.9), scale=[s, 1, 1], components=[
        {"type": "Dog"},
        {"type": "Animator", "controller": "Anim/Dog/Dog"},
        {"type": "AnimationListener"},
    ], children=[pup])


def dog_anim():
    def look(asleep):
        return [("Pup/Head/Awake", "active", [(0, 0 if asleep else 1), (0.1, 0 if asleep else 1)], "constant"),
                ("Pup/Head/Asleep", "active", [(0, 1 if asleep else 0), (0.1, 1 if asleep else 0)], "constant"),
                ("Pup/Head/Zzz", "active", [(0, 1 if asleep else 0), (0.1, 1 if asleep else 0)], "constant")]
    C.write_json("Anim/Dog/Enter.json", C.clip(0.45, False, [("Pup", "localPosition.y", [(0, -1.6), (0.3, 0.12), (0.45, 0)]),
                                                            ("Pup/Head", "localRotation", [(0, 0), (0.45, 0)])] + look(False)))
    C.write_json("Anim/Dog/Awake.json", C.clip(2.0, True, [
        ("Pup", "localPosition.y", [(0, 0), (2.0, 0)]),
        ("Pup/Head", "localRotation", [(0, 0), (0.5, 9), (1.0, 0), (1.5, -9), (2.0, 0)])] + look(False)))
    C.write_json("Anim/Dog/Sleep.json", C.clip(2.4, True, [
        ("Pup", "localPosition.y", [(0, 0), (1.2, -0.05), (2.4, 0)]),
        ("Pup/Head", "localRotation", [(0, -14), (1.2, -16), (2.4, -14)]),
        ("Pup/Head/Zzz", "localPosition.y", [(0, 0.6), (1.2, 0.75), (2.4, 0.6)])] + look(True)))
    C.write_json("Anim/Dog/Leave.json", C.clip(0.5, False, [
        ("Pup", "localPosition.y", [(0, 0), (0.12, 0.1), (0.5, -1.8)]),
        ("Pup/Head", "localRotation", [(0, 0), (0.5, 0)])] + look(False), events=[(0.5, "DestroyObject")]))

    def cond(p, mode="if"):
        return {"parameter": p, "mode": mode}
    C.write_json("Anim/Dog/Dog.json", {
        "parameters": [{"name": "IsSleep", "type": "bool", "default": False}, {"name": "Hide", "type": "trigger"}],
        "defaultState": "Enter",
        "states": [
            {"name": "Enter", "clip": "Anim/Dog/Enter", "transitions": [
                {"to": "Sleep", "hasExitTime": True, "exitTime": 1, "conditions": [cond("IsSleep")]},
                {"to": "Awake", "hasExitTime": True, "exitTime": 1, "conditions": [cond("IsSleep", "ifNot")]}]},
            {"name": "Awake", "clip": "Anim/Dog/Awake", "transitions": [{"to": "Sleep", "conditions": [cond("IsSleep")]}]},
            {"name": "Sleep", "clip": "Anim/Dog/Sleep",
             "transitions": [{"to": "Awake", "conditions": [cond("IsSleep", "ifNot")]}]},
            {"name": "Leave", "clip": "Anim/Dog/Leave"},
        ],
        "anyState": [{"to": "Leave", "conditions": [cond("Hide")], "canTransitionToSelf": False}],
    })


# ---------------------------------------------------------------- coins
def coin():
    body = ('<circle cx="0" cy="0" r="30" fill="#ffc83a" %s/>' % ST +
            '<circle cx="0" cy="0" r="21" fill="none" stroke="#f59f1a" stroke-width="4"/>' +
            '<path d="M 0 -13 L 4 -4 L 13 -3 L 6 3 L 8 12 L 0 7 L -8 12 L -6 3 L -13 -3 L -4 -4 Z" fill="#fff3a0" %s/>'
            % stroke(2.5) +
            '<path d="M -18 -14 Q -12 -22 -2 -24" fill="none" stroke="#fffbe0" stroke-width="4" stroke-linecap="round"/>')
    return svg(body, (-34, -34, 68, 68))


def coin_object(name="coinGame", pos=(0, 0)):
    return obj(name, layer=12, position=pos, components=[
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.3}], children=[
        obj("Picture", components=[renderer(SP + "/coin", "Character", 5), {"type": "Animator",
                                                                           "controller": "Anim/Coin/Coin"}])])


def coin_anim():
    C.write_json("Anim/Coin/Spin.json", C.clip(1.4, True, [
        ("", "localScale.x", [(0, 1), (0.35, 0.2), (0.7, -1), (1.05, 0.2), (1.4, 1)])]))
    C.write_json("Anim/Coin/Coin.json", {"states": [{"name": "Spin", "clip": "Anim/Coin/Spin"}]})


# ---------------------------------------------------------------- present
def gift():
    body = ('<rect x="-38" y="-40" width="76" height="64" rx="8" fill="#ff7eb6" %s/>' % ST +
            '<rect x="-44" y="-54" width="88" height="20" rx="7" fill="#ff9fca" %s/>' % ST +
            '<path d="M -8 -54 L -8 24 M 8 -54 L 8 24" stroke="#ffe35a" stroke-width="9"/>' +
            '<path d="M -8 -54 L -8 24 M 8 -54 L 8 24" fill="none" %s/>' % stroke(2) +
            '<path d="M 0 -54 Q -34 -86 -36 -62 Q -30 -50 0 -54 Q 34 -86 36 -62 Q 30 -50 0 -54 Z" fill="#ffe35a" %s/>'
            % ST +
            '<path d="M -28 -30 L -28 10" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>')
    return svg(body, (-52, -80, 104, 110))


def gift_glow():
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff6b0" stop-opacity="0"/></radialGradient>')
    return svg('<circle cx="0" cy="0" r="60" fill="url(#g)"/>', (-60, -60, 120, 120), defs=defs)


def gift_anim():
    C.write_json("Anim/Gift/Bob.json", C.clip(1.2, True, [
        ("Picture", "localPosition.y", [(0, 0.0), (0.6, 0.08), (1.2, 0.0)]),
        ("Picture", "localRotation", [(0, -4), (0.6, 4), (1.2, -4)]),
        ("Glow", "localScale.x", [(0, 1), (0.6, 1.15), (1.2, 1)]),
        ("Glow", "localScale.y", [(0, 1), (0.6, 1.15), (1.2, 1)])]))
    C.write_json("Anim/Gift/Gift.json", {"states": [{"name": "Bob", "clip": "Anim/Gift/Bob"}]})


def build():
    d = SP + "/dog/"
    C.write(d + "head.svg", dog_head(False))
    C.write(d + "head_sleep.svg", dog_head(True))
    C.write(d + "paws.svg", dog_paws())
    C.write(d + "zzz.svg", zzz())
    C.write(d + "collar.svg", dog_collar())
    C.write_json("Templates/Dog.json", dog_template(False))
    C.write_json("Templates/Dog_Reverse.json", dog_template(True) | {"name": "Dog_Reverse"})
    dog_anim()

    C.write(SP + "/coin.svg", coin())
    coin_anim()
    C.write_json("Templates/Coin.json", obj("Coin", components=[{"type": "Coin"}], children=[coin_object()]))
    C.write_json("Templates/MoveCoin.json", obj("MoveCoin", layer=12, components=[
        {"type": "MoveCoin", "coinTransform": "coinGame"},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 4], "offset": [-0.9, 1.2]}],
        children=[coin_object()]))

    C.write(SP + "/gift.svg", gift())
    C.write(SP + "/gift_glow.svg", gift_glow())
    gift_anim()
    C.write_json("Templates/Gift.json", obj("Present", layer=11, components=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 0.9], "offset": [0, 0.45]},
        {"type": "Animator", "controller": "Anim/Gift/Gift"}], children=[
        obj("Glow", position=(0, 0.4), components=[renderer(SP + "/gift_glow", "Character", 3)]),
        obj("Picture", position=(0, 0.42), components=[renderer(SP + "/gift", "Character", 4)])]))
    C.write_json("Templates/Gift_UI.json", obj("Gift_UI", components=[
        {"type": "RectTransform", "sizeDelta": [110, 116]},
        {"type": "Image", "sprite": SP + "/gift", "preserveAspect": True, "raycastTarget": False}]))

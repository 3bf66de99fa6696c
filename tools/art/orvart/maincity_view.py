"""The main city's own art: the eleven parallax layers (sky, clouds, far
and near mountains, hills, town walls, roofs, the ground), the three mists,
the fifteen buildings (each an armature: its body, a waving flag and a
pulsing light), the sunshine armature, and the building name plate.

The layers are drawn at the size they show; F scales the numbers below,
chosen at half size. The skylines come from a seeded generator, so the same
source comes back on every build."""
import math
import random

from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture

TEX = "res/uitab/uiMainCity/textures/"
BUILD = "res/common/animations/build/"
F = 2
SKY = "#5c8cbe"


def _ridge(rng, w, base, amp, waves):
    """A skyline: heights for each column from a few sine waves."""
    phases = [(rng.uniform(0, 6.28), rng.uniform(0.6, 1.4) * (k + 1)) for k in range(waves)]

    def height(x):
        return base + amp * sum(math.sin(x / w * math.pi * 2 * fr + p) / (k + 1) for k, (p, fr) in enumerate(phases))
    return height


def _skyline(w, h, height, step=8):
    return [(x, h - height(x)) for x in list(range(0, w, step)) + [w]]


def _sky(w, h):
    # The upper sky is one colour; it warms towards the horizon.
    defs = c.linear("sky", [(0, SKY), (0.45, SKY), (1, "#ecd6b0")])
    return c.document(w, h, c.rounded(0, 0, w, h, 0, "url(#sky)"), defs)


def _clouds(w, h, rng):
    defs = c.radial("puff", [(0, "#faf8f0", 0.47), (0.5, "#faf8f0", 0.35), (1, "#faf8f0", 0)])
    body = ""
    for _ in range(14):
        cx, cy = rng.uniform(0, w), rng.uniform(h * 0.3, h * 0.6)
        for _ in range(5):
            bx, by, br = cx + rng.uniform(-40, 40) * F, cy + rng.uniform(-8, 8) * F, rng.uniform(12, 26) * F
            body += c.ellipse(bx, by, br * 1.3, br, "url(#puff)")
    return c.document(w, h, body, defs)


def _range(w, h, rng, base, amp, top, bottom, edge=None, waves=4):
    height = _ridge(rng, w, base, amp, waves)
    line = _skyline(w, h, height)
    defs = c.linear("land", [(0, top), (1, bottom)])
    body = c.shape(c.path([(0, h)] + line + [(w, h)]), "url(#land)", "none", 0)
    if edge:
        body += c.shape(c.path(line, close=False), "none", edge, 2 * F, ' stroke-linecap="round"')
    return c.document(w, h, body, defs)


def _town(w, h, rng, base, roof, wall, step):
    """Rows of houses with pointed roofs over a wall line, lit windows in
    a grid on each front."""
    u = max(1, step // 22)
    defs = (c.linear("wall", [(0, c.shade(wall, 1.08)), (1, c.shade(wall, 0.82))]) +
            c.linear("roof", [(0, c.shade(roof, 1.15)), (1, c.shade(roof, 0.8))]) +
            '<pattern id="lit" patternUnits="userSpaceOnUse" width="%d" height="%d">%s</pattern>\n' % (
                9 * u, 10 * u, c.rounded(0, 0, 3 * u, 4 * u, 0.5 * u, "#ffdc8c", extra=' fill-opacity="0.8"')))
    body = ""
    x = 0
    while x < w:
        bw = rng.randint(step, step * 2)
        bh = base + rng.randint(0, step)
        peak = step * 0.6
        body += c.shape(c.path([(x, h - bh), (x + bw / 2, h - bh - peak), (x + bw, h - bh)]), "url(#roof)", c.shade(roof, 0.6), u)
        body += c.rounded(x, h - bh, bw, bh, 0, "url(#wall)", c.shade(wall, 0.6), u)
        body += ('<rect x="%d" y="%s" width="%d" height="%s" fill="url(#lit)"/>\n' % (
            x + 4 * u, c.f(h - bh + 6 * u), max(0, bw - 8 * u), c.f(max(0, bh - 12 * u))))
        x += bw + rng.randint(1, step // 2)
    return c.document(w, h, body, defs)


def _ground(w, h, rng):
    """The near layer: a grassy terrace with a road and bushes."""
    height = _ridge(rng, w, h * 0.9, 6 * F, 3)
    line = _skyline(w, h, height)
    defs = c.linear("grass", [(0, "#78aa5a"), (1, "#466e3c")]) + c.radial("bush", [(0, "#4a8c4a"), (1, "#2e5e32")], 0.4, 0.35, 0.7)
    body = c.shape(c.path([(0, h)] + line + [(w, h)]), "url(#grass)", "none", 0)
    body += c.shape(c.path(line, close=False), "none", "#96c86e", 2 * F)
    road = [(x, h - 28 * F - 6 * F * math.sin(x / w * 6.28 * 2) + 9 * F) for x in list(range(0, w, 8)) + [w]]
    body += c.shape(c.path(road, close=False), "none", "#967e60", 18 * F + 2)
    body += c.shape(c.path(road, close=False), "none", "#c4aa80", 18 * F)
    for _ in range(60):
        tx, ty = rng.randint(0, w - 1), rng.randint(int(h * 0.3), h - 40 * F)
        body += c.circle(tx, ty, 6 * F, "url(#bush)", extra=' fill-opacity="0.9"')
    return c.document(w, h, body, defs)


def _layers():
    rng = random.Random(7)
    far = 625 * F
    return {
        1: (far, 340 * F, _sky(far, 340 * F)),
        2: (far, 340 * F, _clouds(far, 340 * F, rng)),
        3: (far, 340 * F, _range(far, 340 * F, rng, 240 * F, 20 * F, "#aabad2", "#c4cedc")),
        4: (far, 340 * F, _range(far, 340 * F, rng, 207 * F, 24 * F, "#8296b2", "#a0b0c4", "#b4c4d6")),
        5: (far, 340 * F, _range(far, 340 * F, rng, 195 * F, 18 * F, "#6c8c78", "#82a084")),
        6: (670 * F, 260 * F, _range(670 * F, 260 * F, rng, 168 * F, 14 * F, "#5c8060", "#6e9268", waves=5)),
        7: (800 * F, 260 * F, _town(800 * F, 260 * F, rng, 155 * F, "#785450", "#aa9680", 22 * F)),
        8: (910 * F, 260 * F, _range(910 * F, 260 * F, rng, 155 * F, 12 * F, "#54784e", "#608856", "#78a064")),
        9: (1000 * F, 260 * F, _town(1000 * F, 260 * F, rng, 127 * F, "#8c463c", "#c8b696", 28 * F)),
        10: (1105 * F, 260 * F, _range(1105 * F, 260 * F, rng, 147 * F, 10 * F, "#608c50", "#507a46", "#82b064", waves=3)),
        11: (846 * F, 105 * F, _ground(846 * F, 105 * F, rng)),
    }


def _mist(w, h, opacity):
    defs = c.radial("mist", c.glow_stops("#ffffff", opacity, 1.6))
    body = "".join(c.ellipse(w * (0.15 + i * 0.14), h / 2, h * 0.5 + (i % 2) * 6, h * 0.5 + (i % 2) * 6, "url(#mist)")
                   for i in range(6))
    return c.document(w, h, body, defs)


# ---- buildings ----------------------------------------------------------------

def _building(kind, w, h, wall, roof, accent):
    defs = (c.linear("wall", [(0, c.shade(wall, 1.1)), (1, c.shade(wall, 0.78))]) +
            c.linear("roof", [(0, c.shade(roof, 1.25)), (1, c.shade(roof, 0.75))]) + c.linear("stone", [(0, "#bebec8"), (1, "#80808c")]))
    edge = c.shade(wall, 0.45)
    body = c.rounded(w * 0.12, h * 0.42, w * 0.76, h * 0.58 - 2, 4, "url(#wall)", edge, 1.5)
    if kind == "tower":
        body += c.rounded(w * 0.36, h * 0.06, w * 0.28, h * 0.44, 3, "url(#wall)", edge, 1.5)
        body += c.shape(c.path([(w * 0.3, h * 0.1), (w * 0.5, 1), (w * 0.7, h * 0.1)]), "url(#roof)", edge, 1.5)
        body += c.rounded(w * 0.46, h * 0.16, w * 0.08, h * 0.1, 2, accent, edge, 0.8)
    elif kind == "dome":
        body += c.shape("M%s %s A%s %s 0 0 1 %s %s Z" % (c.f(w * 0.2), c.f(h * 0.44), c.f(w * 0.3), c.f(w * 0.3), c.f(w * 0.8),
                                                        c.f(h * 0.44)), "url(#roof)", edge, 1.5)
    elif kind == "stone":
        body += c.rounded(w * 0.4, h * 0.08, w * 0.2, h * 0.82, 6, "url(#stone)", "#50505a", 1.5)
        body += c.rounded(w * 0.44, h * 0.14, w * 0.12, h * 0.04, 2, accent)
    else:
        body += c.shape(c.path([(w * 0.04, h * 0.46), (w * 0.5, h * 0.12), (w * 0.96, h * 0.46)]), "url(#roof)", edge, 1.5)
    body += c.rounded(w * 0.43, h * 0.7, w * 0.14, h * 0.3 - 2, 3, "#462e1e", c.INK, 1)
    for fx in (0.25, 0.7):
        body += c.rounded(w * fx, h * 0.55, w * 0.08, h * 0.1, 2, accent, edge, 0.8)
    return c.document(w, h, body, defs)


def _flag(colour):
    defs = c.linear("cloth", [(0, c.shade(colour, 1.2)), (1, c.shade(colour, 0.8))])
    body = c.rounded(1, 0, 2, 34, 1, "#5a4632")
    body += c.shape("M3 2 Q14 3 25 8 Q14 12 3 16 Z", "url(#cloth)", c.shade(colour, 0.5), 0.8)
    return c.document(26, 34, body, defs)


def _light(colour, opacity, r=18):
    defs = c.radial("glow", c.glow_stops(colour, opacity, 1.5))
    return c.document(r * 2, r * 2, c.circle(r, r, r, "url(#glow)"), defs)


BUILDINGS = {
    # name: (kind, width, height, wall, roof, accent)
    "ladder": ("house", 170, 130, "#b4966e", "#5a6e96", "#ffdc78"),
    "instance": ("tower", 160, 190, "#aaa096", "#a03c32", "#ffc864"),
    "mailbox": ("house", 110, 100, "#be5a46", "#783c32", "#fff0c8"),
    "shop": ("house", 170, 140, "#c8b48c", "#3c7850", "#ffdc78"),
    "callingboard": ("dome", 170, 160, "#968cbe", "#6e5aaa", "#d2beff"),
    "arena": ("dome", 210, 160, "#beaa82", "#aa503c", "#ffd26e"),
    "tower": ("tower", 150, 220, "#8c8ca0", "#464678", "#a0dcff"),
    "quartermaster": ("house", 200, 160, "#aabed2", "#3c5a96", "#c8f0ff"),
    "privateShop": ("house", 130, 120, "#785078", "#462850", "#ffb4f0"),
    "lifestream": ("dome", 200, 190, "#78aa82", "#327850", "#b4ffc8"),
    "achievement": ("stone", 150, 170, "#9696a0", "#787882", "#ffe68c"),
    "speinsmid": ("stone", 160, 170, "#6e5a78", "#503c5a", "#ff7878"),
    "union": ("tower", 190, 210, "#beaa8c", "#3c64a0", "#ffdc78"),
    "top": ("tower", 150, 200, "#c8bea0", "#b48c28", "#fff0a0"),
    "dixiakuangxue": ("house", 400, 300, "#6e6054", "#463c34", "#ffbe5a"),
}


def _building_armature(name, look):
    kind, w, h, wall, roof, accent = look
    a = Armature(BUILD, name)
    a.picture("body", w, h, _building(kind, w, h, wall, roof, accent))
    a.picture("flag", 26, 34, _flag(accent))
    a.picture("light", 36, 36, _light(accent, 0.78))
    a.bone("body", "body", 0, 255)
    a.bone("flag", "flag", 1, 255)
    a.bone("light", "light", 2, 0)
    # The skeleton's origin is the building's foot.
    top = h * 0.95
    body = [key(0, x=0, y=h / 2, op=255), key(48, x=0, y=h / 2, op=255)]
    flag = [key(0, x=w * 0.3, y=top, sx=1.0, op=255), key(12, x=w * 0.3, y=top, sx=0.8, op=255),
            key(24, x=w * 0.3, y=top, sx=1.0, op=255), key(36, x=w * 0.3, y=top, sx=0.85, op=255),
            key(48, x=w * 0.3, y=top, sx=1.0, op=255)]
    light = [key(0, x=0, y=h * 0.62, s=0.8, op=40), key(24, x=0, y=h * 0.62, s=1.2, op=200),
             key(48, x=0, y=h * 0.62, s=0.8, op=40)]
    a.movement(name, 48, {"body": body, "flag": flag, "light": light}, loop=True)
    return a


def _rays(w=120, h=320):
    defs = c.linear("ray", [(0, "#fff6c8", 0.35), (1, "#fff6c8", 0.1)])
    body = ""
    for i in range(3):
        x = 30 + i * 30
        body += c.shape(c.path([(x - 6, 0), (x + 6, 0), (x + 26, 320), (x - 10, 320)]), "url(#ray)", "none", 0)
    return c.document(w, h, body, defs)


def _sunshine():
    a = Armature(BUILD, "sunshine")
    a.picture("rays", 120, 320, _rays())
    a.picture("sun", 80, 80, _light("#fffadc", 0.86, 40))
    a.bone("rays", "rays", 0, 0)
    a.bone("sun", "sun", 1, 0)
    at = dict(x=0, y=0)
    a.movement("sunshine_1", 24, {"rays": [key(0, op=0, **at), key(24, op=255, **at)],
                                  "sun": [key(0, s=0.6, op=0, **at), key(24, s=1.0, op=255, **at)]})
    a.movement("sunshine_2", 48, {"rays": [key(0, op=255, **at), key(24, op=180, **at), key(48, op=255, **at)],
                                  "sun": [key(0, s=1.0, op=255, **at), key(24, s=1.1, op=230, **at),
                                          key(48, s=1.0, op=255, **at)]}, loop=True)
    a.movement("sunshine_3", 12, {"rays": [key(0, op=255, **at), key(12, op=120, **at)],
                                  "sun": [key(0, s=1.0, op=255, **at), key(12, s=0.9, op=150, **at)]})
    a.movement("sunshine_4", 12, {"rays": [key(0, op=120, **at), key(12, op=0, **at)],
                                  "sun": [key(0, s=0.9, op=150, **at), key(12, s=0.6, op=0, **at)]})
    return a


def _armatures():
    return [_building_armature(n, look) for n, look in BUILDINGS.items()] + [_sunshine()]


def texts():
    return [d for a in _armatures() for d in a.files()[1]]


def pictures():
    out = [Picture(TEX + "bg%d-1.png" % n, w, h, svg) for n, (w, h, svg) in _layers().items()]
    out += [Picture(TEX + name, w, h, _mist(w, h, op / 255.0))
            for name, w, h, op in (("bg9-2.png", 400, 60, 90), ("bg9-3.png", 300, 50, 110), ("bg9-4.png", 360, 56, 100))]
    out.append(Picture("res/common/texture/background/bg_name_4.png", 110, 30,
                       c.framed_picture(110, 30, 8, "#32241a", "#281e16", "#c4a060", 0.84, 1.5, 0.12)))
    return out + [a.files()[0] for a in _armatures()]

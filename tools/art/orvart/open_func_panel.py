"""The badges of the functions a player unlocks (res/uitab/openFunc/<id>.png,
one per function id the unlock table names): a round enamel badge in the
colour of the function's kind with a gold rim and a light emblem, and the
purple halo the unlock popup turns behind it."""
import math

from orvart import common as c
from orvart.picture import Picture

S = 100
C = S / 2
LIGHT = "url(#light)"
DARK = "#281e18"
BLUE = ("#5096e6", "#1c3c82")
RED = ("#eb6050", "#781e1c")
GREEN = ("#6ec86e", "#22602c")
UNLOCK_GOLD = ("#f5c85a", "#966018")
PURPLE = ("#b478f0", "#462478")
TEAL = ("#5ac8c8", "#185a64")


# The emblems' parts: SVG shapes in the light colour unless told dark.
def box(x0, y0, x1, y1, r=2, fill=LIGHT):
    return c.rounded(x0, y0, x1 - x0, y1 - y0, r, fill)


def ring(cx, cy, r, w, colour="#faf4e2"):
    return c.circle(cx, cy, r, "none", colour, w)


def line(ax, ay, bx, by, w, colour="#faf4e2"):
    return c.shape("M%s %s L%s %s" % (c.f(ax), c.f(ay), c.f(bx), c.f(by)), "none", colour, w, ' stroke-linecap="round"')


def poly(points, fill=LIGHT):
    return c.shape(c.path(points), fill, "none", 0)


def dot(cx, cy, r, fill=LIGHT):
    return c.circle(cx, cy, r, fill)


def bag():
    return box(32, 42, 68, 74, 6) + ring(C, 40, 9, 4)


def dots(n):
    cols = 3 if n > 4 else 2
    rows = (n + cols - 1) // cols
    out = ""
    for i in range(n):
        r, k = divmod(i, cols)
        out += dot(C + (k - (cols - 1) / 2) * 16, C + (r - (rows - 1) / 2) * 16, 6)
    return out


def sword():
    return (poly([(C - 4, 70), (C - 4, 30), (C, 22), (C + 4, 30), (C + 4, 70)]) + box(C - 14, 66, C + 14, 71, 2) +
            box(C - 3, 71, C + 3, 80, 1))


def two_swords():
    return line(30, 72, 70, 30, 6) + line(30, 30, 70, 72, 6)


def coin():
    return dot(C, C, 22) + ring(C, C, 16, 3, DARK) + box(C - 3, C - 10, C + 3, C + 10, 1, DARK)


def shield():
    return poly([(30, 30), (70, 30), (68, 56), (C, 78), (32, 56)]) + line(C, 36, C, 66, 4, DARK)


def book():
    return box(30, 30, 70, 72, 3) + line(C, 32, C, 70, 3, DARK) + line(36, 42, 46, 42, 2, DARK)


def envelope():
    return box(28, 34, 72, 68, 3) + line(30, 36, C, 54, 3, DARK) + line(70, 36, C, 54, 3, DARK)


def flame():
    return (c.shape("M50 22 C60 34 66 42 64 54 C63 66 57 76 50 76 C43 76 37 66 36 54 C34 42 40 34 50 22 Z", LIGHT, "none", 0) +
            poly([(C, 46), (56, 60), (C, 70), (44, 60)], DARK))


def house():
    return poly([(26, 48), (C, 26), (74, 48)]) + box(32, 48, 68, 74, 2) + box(44, 58, 56, 74, 1, DARK)


def ladder():
    out = box(34, 24, 39, 78, 1) + box(61, 24, 66, 78, 1)
    for y in (34, 46, 58, 70):
        out += box(36, y, 64, y + 4, 1)
    return out


def task():
    return box(32, 26, 68, 76, 3) + line(40, 52, 48, 60, 4, DARK) + line(48, 60, 62, 42, 4, DARK)


def bubble():
    return box(24, 30, 76, 62, 10) + poly([(36, 58), (48, 60), (34, 74)])


def world_bubble():
    return bubble() + ring(C, 46, 10, 3, DARK) + line(40, 46, 60, 46, 2, DARK)


def hammer():
    return line(48, 40, 70, 76, 7) + box(28, 28, 62, 42, 3)


def gem():
    return poly([(C, 24), (72, 44), (C, 78), (28, 44)]) + line(28, 44, 72, 44, 2, DARK)


def tower():
    return box(34, 58, 66, 76, 2) + box(38, 42, 62, 58, 2) + box(42, 26, 58, 42, 2)


def stone():
    pts = [(C + 24 * math.cos(math.radians(a)), C + 24 * math.sin(math.radians(a))) for a in range(30, 390, 60)]
    return poly(pts) + dot(C, C, 7, DARK)


def star():
    return poly(c.star_points(C, C + 2, 26, 11))


def friends():
    return dot(40, 40, 9) + dot(62, 40, 9) + box(26, 54, 54, 74, 8) + box(48, 54, 76, 74, 8)


def flag():
    return box(32, 24, 37, 78, 1) + poly([(37, 26), (72, 36), (37, 48)])


def horns():
    return (dot(C, 56, 18) + poly([(34, 48), (26, 22), (44, 42)]) + poly([(66, 48), (74, 22), (56, 42)]) +
            dot(43, 56, 4, DARK) + dot(57, 56, 4, DARK))


def auto():
    return ring(C, C, 20, 6) + poly([(62, 20), (76, 34), (58, 40)]) + dot(C, C, 6, DARK)


def chevrons(n):
    out = ""
    for i in range(n):
        x = C - (n - 1) * 8 + i * 16
        out += poly([(x - 8, 30), (x + 6, C), (x - 8, 70), (x - 2, 70), (x + 12, C), (x - 2, 30)])
    return out


def pickaxe():
    return line(36, 74, 62, 34, 6) + poly([(30, 36), (C, 24), (74, 34), (C, 32)])


def trial():
    return poly([(C, 22), (70, 36), (66, 62), (C, 78), (34, 62), (30, 36)]) + poly(c.star_points(C, C, 12, 5), DARK)


def summit():
    return poly([(24, 74), (44, 36), (54, 52), (62, 42), (78, 74)]) + poly([(62, 26), (72, 30), (62, 34)]) + line(62, 26, 62, 42, 2)


ICONS = {
    1: (UNLOCK_GOLD, bag), 2: (BLUE, lambda: dots(3)), 3: (RED, sword), 4: (PURPLE, sword), 5: (UNLOCK_GOLD, coin),
    6: (BLUE, shield), 7: (TEAL, book), 8: (RED, two_swords), 9: (BLUE, envelope), 10: (RED, flame),
    11: (UNLOCK_GOLD, house), 12: (TEAL, ladder), 13: (GREEN, task), 14: (GREEN, bubble), 15: (PURPLE, house),
    16: (UNLOCK_GOLD, coin), 17: (RED, hammer), 18: (PURPLE, gem), 19: (TEAL, world_bubble), 21: (TEAL, tower),
    22: (BLUE, lambda: dots(4)), 23: (BLUE, lambda: dots(5)), 24: (BLUE, lambda: dots(6)), 26: (TEAL, stone),
    27: (PURPLE, star), 28: (GREEN, friends), 30: (RED, trial), 32: (PURPLE, summit), 33: (GREEN, flag),
    35: (BLUE, house), 36: (RED, house), 38: (RED, horns), 39: (GREEN, auto), 40: (UNLOCK_GOLD, lambda: chevrons(1)),
    41: (UNLOCK_GOLD, lambda: chevrons(2)), 42: (UNLOCK_GOLD, lambda: chevrons(3)), 45: (UNLOCK_GOLD, pickaxe),
}


def _badge(family, emblem):
    top, bottom = family
    defs = (c.linear("enamel", [(0, c.shade(top, 1.15)), (0.55, top), (1, bottom)]) +
            c.linear("rim", [(0, c.GOLD_LIGHT), (0.5, "#d2a050"), (1, "#7a5018")]) +
            c.linear("light", [(0, "#fffcf0"), (1, "#e6dcc4")]) +
            c.linear("shine", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)]) +
            c.shadow_filter("drop", 0, 2, 2, 0.5) + c.shadow_filter("emb", 0, 1.2, 0.8, 0.55))
    body = c.circle(C, C, 46, "url(#rim)", "#5a3a10", 1)
    body += c.circle(C, C, 42, "url(#enamel)")
    body += c.shape("M%s %s A42 42 0 0 1 %s %s Q%s %s %s %s Z" % (
        c.f(C - 40), c.f(C - 8), c.f(C + 40), c.f(C - 8), c.f(C), c.f(C - 20), c.f(C - 40), c.f(C - 8)), "url(#shine)", "none", 0)
    body += c.group(emblem(), extra=' filter="url(#emb)"')
    body += c.circle(C, C, 44, "none", "#ffecaa", 1.5)
    return c.document(S, S, c.group(body, extra=' filter="url(#drop)"'), defs)


def _halo(n=200):
    """A purple glow with twelve soft rays, turned by the popup."""
    m = n / 2
    defs = (c.radial("glow", [(0, "#f0d2ff", 0.85), (0.3, "#be6eff", 0.5), (1, "#be6eff", 0)]) +
            c.radial("ray", [(0, "#be6eff", 0.8), (1, "#be6eff", 0)]) +
            '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>\n')
    rays = ""
    for i in range(12):
        a = math.radians(i * 30)
        da = math.radians(6)
        rays += c.shape(c.path([(m, m), (m + m * math.cos(a - da), m + m * math.sin(a - da)),
                                (m + m * math.cos(a + da), m + m * math.sin(a + da))]), "url(#ray)", "none", 0)
    body = c.group(rays, extra=' filter="url(#soft)"') + c.circle(m, m, m, "url(#glow)")
    return c.document(n, n, body, defs)


def pictures():
    out = [Picture("res/uitab/openFunc/%d.png" % icon, S, S, _badge(family, emblem)) for icon, (family, emblem) in sorted(ICONS.items())]
    out.append(Picture("res/common/texture/decorate/purple_effect.png", 200, 200, _halo()))
    return out

"""The activity hall: the lacquered title strip and its plum blossom, the
list's and the panel's plates, the scroll arrow, the pictures of the
double-reward and first-recharge activities, and the merchant who hosts
them."""
import math

from orvart import common as c
from orvart.picture import Picture

ACT = "res/uitab/uiActivity/texture/"
LACQUER, LACQUER_DARK = "#96201e", "#560c12"
ACTIVITY_GOLD, ACTIVITY_GOLD_DARK = "#f6c85a", "#aa7624"
NIGHT, NIGHT_DEEP = "#182246", "#0a0e20"
ACTIVITY_STEEL, ACTIVITY_STEEL_DARK = "#bec8d7", "#606c80"
JADE = "#5adcaa"
RED = "#be2830"


def _title_strip(w=700, h=50):
    """A lacquered band with gold edges that fade towards both ends."""
    fade = [(0, "#ffffff", 0), (0.18, "#ffffff", 1), (0.82, "#ffffff", 1), (1, "#ffffff", 0)]
    defs = (c.linear("fade", fade, 0, 0, 1, 0) + c.linear("lacq", [(0, "#b42a28"), (0.5, LACQUER), (1, LACQUER_DARK)]) +
            c.linear("gold", [(0, c.GOLD_LIGHT), (1, ACTIVITY_GOLD_DARK)]) +
            '<mask id="ends"><rect width="%d" height="%d" fill="url(#fade)"/></mask>\n' % (w, h))
    body = c.rounded(0, 4, w, h - 8, 6, "url(#lacq)", extra=' fill-opacity="0.94"')
    body += c.rounded(0, 6, w, (h - 12) * 0.4, 4, "#ffffff", extra=' opacity="0.1"')
    for top in (4, h - 7):
        body += c.rounded(0, top, w, 3, 1.5, "url(#gold)")
    return c.document(w, h, c.group(body, extra=' mask="url(#ends)"'), defs)


def _flower(size=44):
    """A five-petal plum blossom with a gold heart."""
    m, r = size / 2, size * 0.2
    defs = c.radial("petal", [(0, "#ffe0e8"), (0.6, "#ff96aa"), (1, "#e05a7e")]) + c.shadow_filter("drop", 0, 1, 1, 0.4)
    body = ""
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        body += c.circle(m + math.cos(a) * r * 1.15, m + math.sin(a) * r * 1.15, r, "url(#petal)", "#b43c64", 1)
    body += c.circle(m, m, r * 0.6, "#ffe278", ACTIVITY_GOLD_DARK, 1.2)
    for i in range(5):
        a = math.radians(-54 + 72 * i)
        body += c.circle(m + math.cos(a) * r * 0.9, m + math.sin(a) * r * 0.9, 1, "#ffe278")
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _menu_plate(selected, w=120, h=64):
    """An entry of the activity list: lacquer when chosen, dark otherwise."""
    if selected:
        return c.framed_picture(w, h, 10, "#aa2a28", LACQUER_DARK, ACTIVITY_GOLD, 0.94, 2.5, 0.18)
    return c.framed_picture(w, h, 10, "#46282e", "#26141c", ACTIVITY_GOLD_DARK, 0.92, 2.5, 0.08)


def _scroll_arrow(w=44, h=26):
    """A gold chevron pointing up."""
    defs = c.linear("gold", [(0, c.GOLD_LIGHT), (1, "#d89a30")])
    return c.document(w, h, c.shape(c.path([(3, h - 3), (w / 2, 3), (w - 3, h - 3), (w / 2, h * 0.55)]), "url(#gold)",
                                    "#7a4c10", 1.4), defs)


def _scene(w, h, defs=""):
    """A night under stars, the ground of the activity pictures."""
    defs += c.linear("night", [(0, NIGHT), (1, NIGHT_DEEP)])
    body = c.rounded(0, 0, w, h, 10, "url(#night)")
    for i in range(18):
        body += c.circle((i * 53) % w + 0.5, (i * 29) % (h // 2) + 0.5, 1.2, "#ffffe6", extra=' opacity="0.7"')
    return defs, body


def _glow(name, colour, opacity):
    return c.radial(name, [(0, colour, opacity), (1, colour, 0)])


def _hero_instances(w=380, h=240):
    """A sword before a shield, soul shards drifting round it."""
    defs, body = _scene(w, h, _glow("halo", "#789cff", 0.5) + c.linear("steel", [(0, "#eef2f8"), (1, ACTIVITY_STEEL_DARK)], 0, 0, 1, 0) +
                        c.radial("shield", [(0, "#5a6cb0"), (1, "#2a3468")]) + c.shadow_filter("drop", 2, 3, 3, 0.5))
    x, y = w * 0.3, h * 0.58
    body += c.circle(x, h * 0.55, 110, "url(#halo)")
    fig = c.circle(x, y, 62, ACTIVITY_STEEL_DARK, c.INK, 2) + c.circle(x, y, 54, "url(#shield)", "#8a96b4", 1.5)
    fig += c.star(x, y, 40, ACTIVITY_GOLD, "#7a4c10", 1.5, 0.43)
    fig += c.shape(c.path([(x - 5, 26), (x, 16), (x + 5, 26), (x + 5, h * 0.78), (x - 5, h * 0.78)]), "url(#steel)", c.INK, 1.2)
    fig += c.rounded(x - 26, h * 0.78, 52, 8, 3, ACTIVITY_GOLD_DARK, c.INK, 1.2)
    fig += c.rounded(x - 3.5, h * 0.78 + 8, 7, 20, 2, "#5a3a1e", c.INK, 1)
    body += c.group(fig, extra=' filter="url(#drop)"')
    for i, (px, py) in enumerate([(0.08, 0.3), (0.52, 0.25), (0.55, 0.7), (0.1, 0.82)]):
        cx, cy, s = w * px, h * py, 10 + 3 * (i % 2)
        body += c.shape(c.path([(cx, cy - s), (cx + s * 0.6, cy), (cx, cy + s), (cx - s * 0.6, cy)]), "#aa78ff", "#e6d2ff", 1)
    return c.document(w, h, body, defs)


def _normal_instances(w=380, h=240):
    """A winding road over hills with banners at its stages."""
    defs, body = _scene(w, h, c.linear("hill", [(0, "#3c8a5c"), (1, "#1c4632")]))
    body += c.circle(w * 0.2, h * 1.35, h * 0.75, "url(#hill)") + c.circle(w * 0.55, h * 1.45, h * 0.8, "url(#hill)")
    road = []
    for t in range(40):
        a = t / 39.0
        road.append((w * (0.05 + 0.55 * a), h * (0.9 - 0.55 * a) + 14 * math.sin(a * 7)))
    d = c.path(road, close=False)
    body += c.shape(d, "none", "#7a6440", 14, ' stroke-linecap="round"') + c.shape(d, "none", "#d6b878", 10, ' stroke-linecap="round"')
    for px, py in [(0.12, 0.75), (0.33, 0.58), (0.58, 0.36)]:
        x, y = w * px, h * py
        body += c.rounded(x - 1.5, y - 44, 3, 44, 1, ACTIVITY_STEEL, c.INK, 0.8)
        body += c.shape("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            c.f(x + 1.5), c.f(y - 44), c.f(x + 14), c.f(y - 44), c.f(x + 26), c.f(y - 37), c.f(x + 26), c.f(y - 35),
            c.f(x + 14), c.f(y - 30), c.f(x + 1.5), c.f(y - 28)), RED, c.INK, 1)
    return c.document(w, h, body, defs)


def _escort(w=380, h=240):
    """A cart carrying a glowing magic stone."""
    defs, body = _scene(w, h, _glow("halo", "#5af0be", 0.6) + c.linear("wood", [(0, "#a06a3a"), (1, "#5a3a1e")]))
    x = w * 0.3
    body += c.rounded(0, h * 0.8, w, h * 0.2, 10, "#32281e")
    body += c.circle(x, h * 0.42, 90, "url(#halo)")
    body += c.shape(c.path([(x, h * 0.18), (x + 34, h * 0.42), (x, h * 0.62), (x - 34, h * 0.42)]), JADE, "#1c6e50", 1.5)
    body += c.shape(c.path([(x, h * 0.18), (x + 34, h * 0.42), (x, h * 0.42)]), "#c8ffe6", "none", 0, ' opacity="0.8"')
    body += c.rounded(w * 0.08, h * 0.6, w * 0.44, h * 0.14, 5, "url(#wood)", c.INK, 1.5)
    for px in (0.16, 0.44):
        body += c.circle(w * px, h * 0.8, 17, "#46301c", c.INK, 1.5)
        body += c.circle(w * px, h * 0.8, 12, "none", "#7a5a36", 2, ' stroke-dasharray="4 3"')
        body += c.circle(w * px, h * 0.8, 6, ACTIVITY_GOLD_DARK, c.INK, 1)
    return c.document(w, h, body, defs)


def _first_recharge(w=380, h=240):
    """A gift box with a ribbon among coins."""
    defs, body = _scene(w, h, _glow("halo", "#ffd278", 0.5) + c.linear("box", [(0, "#e04a50"), (1, "#8e1e26")]) +
                        c.linear("coin", [(0, c.GOLD_LIGHT), (1, "#c8901e")], 0, 0, 1, 1))
    bx0, bx1, by0, by1 = w * 0.12, w * 0.44, h * 0.42, h * 0.88
    mid = (bx0 + bx1) / 2
    body += c.circle(w * 0.28, h * 0.55, 120, "url(#halo)")
    for dx in (-1, 1):
        body += c.ellipse(mid + dx * 22, by0 - 34, 18, 13, ACTIVITY_GOLD, "#7a4c10", 1.5)
        body += c.ellipse(mid + dx * 22, by0 - 34, 8, 5, ACTIVITY_GOLD_DARK)
    body += c.rounded(bx0, by0, bx1 - bx0, by1 - by0, 6, "url(#box)", c.INK, 1.5)
    body += c.rounded(bx0 - 8, by0 - 22, bx1 - bx0 + 16, 26, 5, "#d6383e", c.INK, 1.5)
    body += c.rounded(mid - 7, by0 - 22, 14, by1 - by0 + 22, 2, ACTIVITY_GOLD, "#7a4c10", 1)
    for px, py in [(0.52, 0.8), (0.6, 0.72), (0.05, 0.82), (0.56, 0.55)]:
        body += c.circle(w * px, h * py, 13, "url(#coin)", "#7a4c10", 1.5)
        body += c.rounded(w * px - 3, h * py - 3, 6, 6, 1, "none", ACTIVITY_GOLD_DARK, 1.5)
    return c.document(w, h, body, defs)


def _merchant(w=160, h=200):
    """A merchant's bust in a red robe and a gold cap."""
    defs = (c.linear("robe", [(0, "#d23c44"), (1, "#7a1820")]) + c.radial("face", [(0, "#f6d2b0"), (1, "#d8a27a")], 0.45, 0.4, 0.6) +
            c.linear("cap", [(0, c.GOLD_LIGHT), (1, ACTIVITY_GOLD_DARK)]))
    body = c.shape(c.path([(w * 0.12, h), (w * 0.2, h * 0.62), (w * 0.8, h * 0.62), (w * 0.88, h)]), "url(#robe)", c.INK, 1.5)
    body += c.shape(c.path([(w * 0.44, h * 0.62), (w * 0.56, h * 0.62), (w * 0.5, h)]), ACTIVITY_GOLD, c.INK, 1)
    body += c.circle(w * 0.5, h * 0.42, w * 0.24, "url(#face)", c.INK, 1.5)
    body += c.rounded(w * 0.24, h * 0.1, w * 0.52, h * 0.18, 12, ACTIVITY_GOLD_DARK, c.INK, 1.5)
    body += c.rounded(w * 0.3, h * 0.06, w * 0.4, h * 0.14, 10, "url(#cap)", c.INK, 1.2)
    for dx in (-1, 1):
        body += c.circle(w * (0.5 + dx * 0.09), h * 0.42, 3.5, "#281e1e")
    body += c.shape("M%s %s Q%s %s %s %s" % (c.f(w * 0.42), c.f(h * 0.5), c.f(w * 0.5), c.f(h * 0.54), c.f(w * 0.58), c.f(h * 0.5)),
                    "none", "#964640", 2, ' stroke-linecap="round"')
    return c.document(w, h, body, defs)


def pictures():
    return [
        Picture(ACT + "title_strip.png", 700, 50, _title_strip()),
        Picture(ACT + "title_flower.png", 44, 44, _flower()),
        Picture(ACT + "row_plate.png", 120, 60, c.framed_picture(120, 60, 8, "#402428", "#221218", ACTIVITY_GOLD_DARK, 0.92)),
        Picture(ACT + "menu_plate.png", 120, 64, _menu_plate(False)),
        Picture(ACT + "menu_plate_selected.png", 120, 64, _menu_plate(True)),
        Picture(ACT + "scroll_arrow.png", 44, 26, _scroll_arrow()),
        Picture(ACT + "frame.png", 96, 96, c.framed_picture(96, 96, 12, "#28181e", "#160c12", ACTIVITY_GOLD_DARK, 0.9, 3, 0.06)),
        Picture(ACT + "content_heroins_gooddouble.png", 380, 240, _hero_instances()),
        Picture(ACT + "content_normalins_gooddouble.png", 380, 240, _normal_instances()),
        Picture(ACT + "content_escort_gooddouble.png", 380, 240, _escort()),
        Picture(ACT + "content_first_recharge.png", 380, 240, _first_recharge()),
        Picture("res/common/texture/head/npc/21.png", 160, 200, _merchant()),
    ]

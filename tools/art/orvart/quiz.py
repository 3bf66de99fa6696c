"""The quiz activity: its start page's lacquer plate and the effect that
answers a pick (a gold burst and sparks for a right answer, a green ring
for the other; an armature)."""
import math

from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture

QUESTION = "res/uitab/uiActivity/texture/question/"
EFFECT = "res/common/animations/effect/activity/"
QUIZ_GOLD, QUIZ_GOLD_DARK = "#f6c85a", "#aa7624"


def _start_plate(w=240, h=100):
    """A dark lacquer plate with a gold rim and a faint inner line."""
    defs, body = c.framed(w, h, 14, "#48181e", "#220a12", QUIZ_GOLD_DARK, 0.92, 3, 0.1)
    defs += c.radial("glow", c.glow_stops("#ffd278", 0.16, 1.6), 0.5, 0.45, 0.45)
    body += c.rounded(0, 0, w, h, 14, "url(#glow)")
    body += c.rounded(9, 9, w - 18, h - 18, 8, "none", QUIZ_GOLD, 1.4, ' stroke-opacity="0.45"')
    return c.document(w, h, body, defs)


def _burst(side=120):
    """A gold eight-pointed star in a soft glow."""
    r = side / 2
    defs = c.radial("glow", c.glow_stops("#ffd66e", 0.78, 1.7)) + c.linear("gold", [(0, c.GOLD_LIGHT), (1, "#e0a030")])
    body = c.circle(r, r, r, "url(#glow)")
    body += c.shape(c.path(c.star_points(r, r, r * 0.92, r * 0.3, 8)), "url(#gold)", "#a0641a", 1)
    body += c.shape(c.path(c.star_points(r, r, r * 0.55, r * 0.2, 8, turn=-67.5)), "#fff6c8", "none", 0)
    return c.document(side, side, body, defs)


def _green_ring(side=120):
    r = side / 2
    defs = c.radial("glow", c.glow_stops("#5aff8c", 0.6, 1.5)) + c.glow_filter("shine", 1.5)
    body = c.circle(r, r, r, "url(#glow)") + c.circle(r, r, r * 0.72, "none", "#78ff96", 5, ' filter="url(#shine)"')
    return c.document(side, side, body, defs)


def _spark(side=28):
    r = side / 2
    defs = c.radial("glow", c.glow_stops("#fff0b4", 0.86, 1.8))
    body = c.circle(r, r, r, "url(#glow)")
    body += c.shape(c.path(c.star_points(r, r, r * 0.9, r * 0.18, 4)), "#ffffff", "none", 0, ' opacity="0.95"')
    return c.document(side, side, body, defs)


def _result_effect():
    e = Armature(EFFECT, "tab_49")
    e.picture("burst", 120, 120, _burst())
    e.picture("ring", 120, 120, _green_ring())
    e.picture("spark", 28, 28, _spark())
    e.bone("burst", "burst", 1)
    e.bone("ring", "ring", 1)
    sparks = [e.bone("spark%d" % k, "spark", 2) for k in range(4)]
    n = 24
    right = {"burst": [key(0, s=0.2, rot=0, op=0), key(6, s=1.15, rot=20, op=255), key(16, s=1.0, rot=35, op=230),
                       key(n, s=1.3, rot=45, op=0)]}
    for k, b in enumerate(sparks):
        a = math.radians(45 + 90 * k)
        keys = [key(2, s=0.3, op=0), key(8, s=1.0, op=255), key(n, s=0.4, op=0)]
        for i, kk in enumerate(keys):
            d = (20, 55, 80)[i]
            kk["x"], kk["y"] = round(math.cos(a) * d, 1), round(math.sin(a) * d, 1)
        right[b] = keys
    e.movement("tab_49_1", n, right)
    e.movement("tab_49_2", n, {"ring": [key(0, s=0.3, op=0), key(7, s=1.1, op=255), key(16, s=1.0, op=220),
                                        key(n, s=1.35, op=0)]})
    return e


def texts():
    return _result_effect().files()[1]


def pictures():
    return [Picture(QUESTION + "startPageBg.png", 240, 100, _start_plate()), _result_effect().files()[0]]

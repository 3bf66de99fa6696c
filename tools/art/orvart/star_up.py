"""The battle's star-up flash `jxxing` (res/common/animations/effect/
color_star_up/): a gold star that swells out of a glow while four sparks
fly off it, the battle's preload list names it beside the level-up light
`tab_5` of the same folder."""
import math

from orvart import common as c
from orvart.armature import Armature, key

FOLDER = "res/common/animations/effect/color_star_up/"


def _star(side=96):
    r = side / 2
    defs = c.radial("glow", c.glow_stops("#ffe27a", 0.7, 1.6)) + c.linear("gold", [(0, c.GOLD_LIGHT), (1, "#d9942a")])
    body = c.circle(r, r, r, "url(#glow)")
    body += c.shape(c.path(c.star_points(r, r, r * 0.86, r * 0.36, 5)), "url(#gold)", "#94561a", 1.2)
    body += c.shape(c.path(c.star_points(r, r * 1.02, r * 0.42, r * 0.18, 5)), "#fff7d2", "none", 0, ' opacity="0.85"')
    return c.document(side, side, body, defs)


def _spark(side=24):
    r = side / 2
    defs = c.radial("glow", c.glow_stops("#fff3c0", 0.85, 1.8))
    body = c.circle(r, r, r, "url(#glow)")
    body += c.shape(c.path(c.star_points(r, r, r * 0.9, r * 0.2, 4)), "#ffffff", "none", 0)
    return c.document(side, side, body, defs)


def _flash():
    a = Armature(FOLDER, "jxxing")
    a.picture("star", 96, 96, _star())
    a.picture("spark", 24, 24, _spark())
    a.bone("star", "star", 1)
    sparks = [a.bone("spark%d" % k, "spark", 2) for k in range(4)]
    n = 20
    tracks = {"star": [key(0, s=0.2, rot=-20, op=0), key(6, s=1.2, rot=0, op=255), key(12, s=1.0, op=240),
                       key(n, s=1.1, op=0)]}
    for k, b in enumerate(sparks):
        t = math.radians(-90 + 90 * k + 45)
        keys = [key(3, s=0.4, op=0), key(8, s=1.0, op=255), key(n, s=0.3, op=0)]
        for i, kk in enumerate(keys):
            d = (10, 40, 64)[i]
            kk["x"], kk["y"] = round(math.cos(t) * d, 1), round(math.sin(t) * d, 1)
        tracks[b] = keys
    a.movement("jxxing", n, tracks)
    return a


def texts():
    return _flash().files()[1]


def pictures():
    return [_flash().files()[0]]

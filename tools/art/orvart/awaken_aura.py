"""The awakening overlay `res/common/animations/awaken/awaken`: the light
the hero screens hang on a figure's bones "awaken" and "awaken2" from six
stars on. Its movements `awaken_1` to `awaken_5` are the steps of stars 6
to 10: each a loop of a ground ring, a rising veil of light and sparks,
warmer, taller and busier by the step (blue, cyan, green, gold, red)."""
import math

from orvart import common as c
from orvart.armature import Armature, key

FOLDER = "res/common/animations/awaken/"
STEPS = ["#6ea8ff", "#5fe3ff", "#7dff9a", "#ffd35a", "#ff6a5a"]
LOOP = 36


def _ring(colour, w=160, h=48):
    defs = c.radial("g", [(0, colour, 0), (0.62, colour, 0.15), (0.82, colour, 0.85), (1, colour, 0)], 0.5, 0.5, 0.5)
    body = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#g)"/>\n' % (w / 2, h / 2, w / 2, h / 2)
    return c.document(w, h, body, defs)


def _veil(colour, w=120, h=170):
    defs = c.linear("v", [(0, colour, 0), (0.55, colour, 0.28), (1, colour, 0.55)])
    body = '<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="url(#v)"/>\n' % (
        w * 0.08, h, w * 0.02, h * 0.4, w * 0.38, 0, w * 0.62, 0, w * 0.98, h * 0.4, w * 0.92, h)
    return c.document(w, h, body, defs)


def _spark(colour, side=20):
    r = side / 2
    defs = c.radial("s", c.glow_stops(colour, 0.9, 1.8))
    body = c.circle(r, r, r, "url(#s)") + c.shape(c.path(c.star_points(r, r, r * 0.8, r * 0.2, 4)), "#ffffff", "none", 0)
    return c.document(side, side, body, defs)


def _overlay():
    a = Armature(FOLDER, "awaken")
    for i, colour in enumerate(STEPS, 1):
        a.picture("ring%d" % i, 160, 48, _ring(colour))
        a.picture("veil%d" % i, 120, 170, _veil(colour))
        a.picture("spark%d" % i, 20, 20, _spark(colour))
    for i in range(1, 6):
        a.bone("ring%d" % i, "ring%d" % i, 0)
        a.bone("veil%d" % i, "veil%d" % i, 1)
        for k in range(5):
            a.bone("spark%d_%d" % (i, k), "spark%d" % i, 2)
    for i in range(1, 6):
        s = 0.8 + 0.1 * i          # taller and wider by the step
        tracks = {"ring%d" % i: [key(0, s=s, op=150), key(LOOP // 2, s=s * 1.08, op=230), key(LOOP, s=s, op=150)],
                  "veil%d" % i: [key(0, x=0, y=85 * s, sx=s, sy=s * 0.92, op=90),
                                 key(LOOP // 2, x=0, y=85 * s, sx=s, sy=s * 1.05, op=160),
                                 key(LOOP, x=0, y=85 * s, sx=s, sy=s * 0.92, op=90)]}
        for k in range(min(5, i + 1)):
            x = round(math.cos(math.radians(40 + 73 * k)) * 44 * s, 1)
            start = (k * 7) % LOOP
            tracks["spark%d_%d" % (i, k)] = [key(0, x=x, y=8 + start * 3, op=0), key(6, x=x, y=30 + start * 3, op=255),
                                             key(LOOP, x=x * 0.7, y=150 * s, op=0)]
        a.movement("awaken_%d" % i, LOOP, tracks, loop=True)
    return a


def texts():
    return _overlay().files()[1]


def pictures():
    return [_overlay().files()[0]]

"""The stars a victory title lights (`res/common/animations/battle/tab_18`):
the movements `tab_18_2_1`, `tab_18_2_2` and `tab_18_2_20` light one, two
or three gold stars in a row under the title, each at the frame the result
screen hangs its "star" event on (5; 2 and 5; 2, 5 and 10), and hold them.

The set has no title movement (`tab_18_1`): the title is a word, the art
draws no text, and without that movement the screen writes the word itself
in the player's language."""
from orvart.equip_fx import GOLD, WHITE_GOLD, Effect, glint
from orvart.kit_armature import key
from orvart.sheet import Sheet, lighter

FOLDER = "res/common/animations/battle/"
GAP = 56          # the screen's own stars stand this far apart, 54 under the title
ROW_Y = -54


def gold_star(side):
    """A gold star with a dark rim, a light upper half and a soft glow."""
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, GOLD + (150,), 1.8)
    s.star(r, r * 1.04, r * 0.86, r * 0.38, (120, 70, 10, 255))
    s.star(r, r * 1.04, r * 0.78, r * 0.34, s.vgrad(lighter(GOLD, 0.55), (230, 150, 30), r * 0.2, side * 0.9))
    s.star(r, r * 0.98, r * 0.36, r * 0.16, WHITE_GOLD + (200,))
    return side, side, s.svg()


def _lit(at, x, end):
    """A star dropping in large and bright at frame `at`, then held."""
    hidden = [key(0, x=x, y=ROW_Y, s=2.0, op=0)] + ([key(at - 2, x=x, y=ROW_Y, s=2.0, op=0)] if at > 2 else [])
    return hidden + [key(at, x=x, y=ROW_Y, s=0.9, op=255), key(at + 3, x=x, y=ROW_Y, s=1.0, op=255),
                     key(end, x=x, y=ROW_Y, s=1.0, op=255)]


def _flash(at, x):
    hidden = [key(0, x=x, y=ROW_Y, s=0.3, op=0)] + ([key(at - 1, x=x, y=ROW_Y, s=0.3, op=0)] if at > 1 else [])
    return hidden + [key(at + 1, x=x, y=ROW_Y, s=1.6, op=255, rot=45), key(at + 6, x=x, y=ROW_Y, s=0.4, op=0, rot=90)]


def victory_stars():
    e = Effect(FOLDER, "tab_18")
    e.picture("star", gold_star(52))
    e.picture("glint", glint(40, WHITE_GOLD))
    for i in range(3):
        e.bone("star%d" % i, "star", 1)
        e.bone("flash%d" % i, "glint", 2)
    for name, frames in (("tab_18_2_1", [5]), ("tab_18_2_2", [2, 5]), ("tab_18_2_20", [2, 5, 10])):
        n = frames[-1] + 10
        x0 = -GAP * (len(frames) - 1) / 2
        t = {}
        for i, at in enumerate(frames):
            x = round(x0 + GAP * i, 1)
            t["star%d" % i] = _lit(at, x, n)
            t["flash%d" % i] = _flash(at, x)
        e.movement(name, n, t)
    return e.files()


def pictures():
    return victory_stars()

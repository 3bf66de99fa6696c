"""The world boss's armatures, which the main city loads ahead while the boss
is open: the heroes 2, 5, 16, 20 and 31 and the boss's own model 10500 as
`npc_<id>` (the battle figures of those models again, from the same parts
and movements, so the two never drift apart), and the falling stones
(`shitoudiaoluo`): the boss's ground shatter bringing rocks down from above,
each landing in a puff of dust and a spray of chips, 24 frames once."""
import math

from orvart import common as c
from orvart import figures
from orvart.equip_fx import Effect, lighter, seeded
from orvart.kit_armature import key
from orvart.sheet import Sheet, scale

ANIM = "res/uitab/uiWorldBoss/animations/"
NPC_MODELS = (2, 5, 16, 20, 31, 10500)

INK = c.rgb(c.INK)
STONE = (112, 100, 118)
STONE_DARK = (58, 50, 66)
DUST = (186, 170, 150)


def _rock(side, seed):
    """A jagged boulder lit from the top left, a crack across its face."""
    s = Sheet(side, side)
    rnd = seeded(seed)
    r, cx = side / 2 - 2, side / 2
    pts = []
    for i in range(9):
        a = 2 * math.pi * i / 9
        k = 0.78 + 0.22 * rnd()
        pts.append((cx + r * k * math.cos(a), cx + r * k * math.sin(a)))
    s.poly(pts, s.radial(cx - r * 0.35, cx - r * 0.4, r * 1.5,
                         [(0, lighter(STONE, 0.35)), (0.6, STONE), (1, STONE_DARK)]), INK, 1.2)
    s.lines([[(cx - r * 0.5, cx - r * 0.1), (cx - r * 0.05, cx + r * 0.05), (cx + r * 0.2, cx + r * 0.45)]], 1.1,
            scale(STONE_DARK, 0.7) + (210,))
    s.ellipse(cx - r * 0.35, cx - r * 0.4, r * 0.22, r * 0.12, (255, 255, 255, 90))
    return side, side, s.svg()


def _dust(w, h):
    s = Sheet(w, h)
    s.glow(w / 2, h / 2, w / 2, DUST + (170,), 1.6)
    for dx, r in ((-0.22, 0.2), (0.0, 0.26), (0.24, 0.18)):
        s.ellipse(w / 2 + dx * w, h * 0.6, r * w, r * h * 1.4, DUST + (120,))
    return w, h, s.svg()


def _chip(side):
    s = Sheet(side, side)
    s.poly([(1, side * 0.6), (side * 0.4, 1), (side - 1, side * 0.35), (side * 0.6, side - 1)],
           s.vgrad(lighter(STONE, 0.3), STONE_DARK, 0, side), INK, 0.8)
    return side, side, s.svg()


# Each stone: (its picture, x where it lands, the frame it starts falling,
# its turn while falling). They land on the boss's half of the field, in
# turn, so the blows read one by one.
_STONES = (("rock_big", -60, 0, 50), ("rock_small", 40, 4, -70), ("rock_big", 110, 8, 30), ("rock_small", -130, 10, -40))
_TOP, _GROUND, _FALL = -260, 0, 8


def arm_falling_stones():
    a = Effect(ANIM, "shitoudiaoluo")
    a.picture("rock_big", *_rock(64, 7))
    a.picture("rock_small", *_rock(40, 11))
    a.picture("dust", *_dust(120, 60))
    a.picture("chip", *_chip(14))
    tracks = {}
    rnd = seeded(23)
    for i, (pic, x, start, turn) in enumerate(_STONES):
        stone = a.bone("stone%d" % i, pic, 2 + i, 0)
        land = start + _FALL
        tracks[stone] = [key(0, x=x, y=_TOP, op=0), key(start, x=x, y=_TOP, op=255, rot=0),
                         key(land, x=x, y=_GROUND, op=255, rot=turn), key(land + 2, x=x, y=_GROUND + 4, s=1.0, op=255,
                                                                           rot=turn),
                         key(min(24, land + 6), x=x, y=_GROUND + 4, op=0, rot=turn)]
        dust = a.bone("dust%d" % i, "dust", 1, 0)
        tracks[dust] = [key(0, x=x, y=_GROUND + 8, s=0.3, op=0), key(land, x=x, y=_GROUND + 8, s=0.3, op=0),
                        key(land + 3, x=x, y=_GROUND + 2, s=1.0, op=220),
                        key(min(24, land + 8), x=x, y=_GROUND - 6, s=1.3, op=0)]
        for j in range(2):
            chip = a.bone("chip%d_%d" % (i, j), "chip", 6, 0)
            side = -1 if j == 0 else 1
            reach = 26 + 14 * rnd()
            tracks[chip] = [key(0, x=x, y=_GROUND, s=0.6, op=0), key(land, x=x, y=_GROUND, s=0.6, op=0),
                            key(land + 3, x=x + side * reach * 0.6, y=_GROUND - 22, s=1.0, op=255, rot=side * 90),
                            key(min(24, land + 7), x=x + side * reach, y=_GROUND + 4, s=0.8, op=0, rot=side * 180)]
    a.movement("shitoudiaoluo", 24, tracks)
    return a.files()


_NPCS = []


def _npcs():
    if not _NPCS:
        _NPCS.extend(figures.copies(NPC_MODELS, ANIM, "npc_"))
    return _NPCS


def pictures():
    return [sheet for sheet, _ in _npcs()] + arm_falling_stones()


def texts():
    return [t for _, ts in _npcs() for t in ts]

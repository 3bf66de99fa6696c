"""The arena's effects, as armature file sets: the opponent cards' glow
"tab_46" (tab_46_1 the looping glow over the opponent, tab_46_2 the looping
ring under it, tab_46_3 the flash each time an opponent is shown), the win
pop-up's card glow "tab_37" (one movement that runs once beside a card) and
clash "tab_50" (tab_50_1 the burst where the cards meet, tab_50_2 the
crossed blades that close in and stay), and the PvP hub's shimmer over each
mode's picture "jingjichang_N" and the open tile's glow "speIns_3"."""
import math

from orvart.armature import Armature, key
from orvart.sheet import Sheet

GOLD = (255, 206, 84)
AMBER = (255, 150, 40)


def halo(side, rgb, alpha=170, power=1.8, core=None):
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, rgb + (alpha,), power)
    if core:
        s.glow(r, r, r * 0.45, core, 1.3)
    return s.svg()


def floor_ring(w, h, rgb):
    """An ellipse of light on the ground under the opponent."""
    s = Sheet(w, h)
    s.glow(w / 2, h / 2, w / 2, rgb + (90,), 2.4)
    s.ellipse(w / 2, h / 2, 0.8 * (w / 2 - 3), 0.8 * (h / 2 - 3), None, rgb + (220,), 4)
    s.ellipse(w / 2, h / 2, 0.8 * (w / 2 - 3), 0.8 * (h / 2 - 3), None, (255, 255, 240, 120), 1.2)
    return s.svg()


def spark(side, rgb, glow_alpha=150, glow_reach=0.7, thin=0.18, tip=None):
    """A four-pointed glint over a soft glow."""
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r * glow_reach, rgb + (glow_alpha,), 2.2)
    s.star(r, r, (r - 1) if tip is None else tip, r * thin, (255, 250, 230), n=4)
    return s.svg()


def opponent_glow():
    e = Armature("res/common/animations/effect/arena/", "tab_46")
    e.picture("halo", 150, 150, halo(150, AMBER))
    e.picture("floor", 200, 64, floor_ring(200, 64, GOLD))
    e.picture("spark", 36, 36, spark(36, GOLD))
    e.picture("flash", 220, 220, halo(220, (255, 240, 200)))
    e.bone("halo", "halo")
    e.bone("floor", "floor", 1)
    sparks = [e.bone("spark%d" % i, "spark", 2) for i in range(3)]
    e.bone("flash", "flash", 3)
    # Over the opponent: a breathing glow with sparks drifting up.
    t1 = {"halo": [key(0, s=0.9, op=120), key(24, s=1.05, op=200), key(48, s=0.9, op=120)]}
    for i, b in enumerate(sparks):
        x = (-40, 10, 44)[i]
        s0 = 4 + i * 10
        t1[b] = [key(0, x=x, y=-40, s=0.5, op=0), key(s0, x=x, y=-30, s=0.6, op=0),
                 key(s0 + 10, x=x * 0.8, y=10, s=0.9, op=255), key(s0 + 24, x=x * 0.6, y=60, s=0.4, op=0),
                 key(48, x=x * 0.6, y=60, s=0.4, op=0)]
    e.movement("tab_46_1", 48, t1, loop=True)
    # Under the opponent: the ring turning slowly brighter and back.
    e.movement("tab_46_2", 48, {"floor": [key(0, op=150, s=1.0), key(24, op=255, s=1.04), key(48, op=150, s=1.0)]},
               loop=True)
    # The appearance flash.
    e.movement("tab_46_3", 12, {"flash": [key(0, s=0.3, op=0), key(4, s=1.0, op=255), key(12, s=1.3, op=0)]})
    return e.files()


def pictures():
    return opponent_glow()

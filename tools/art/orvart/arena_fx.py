"""The arena's effects, as armature file sets: the opponent cards' glow
"tab_46" (tab_46_1 the looping glow over the opponent, tab_46_2 the looping
ring under it, tab_46_3 the flash each time an opponent is shown), the win
pop-up's card glow "tab_37" (one movement that runs once beside a card) and
clash "tab_50" (tab_50_1 the burst where the cards meet, tab_50_2 the
crossed blades that close in and stay), and the PvP hub's shimmer over each
mode's picture "jingjichang_N" and the open tile's glow "speIns_3"."""
import math

from orvart.kit_armature import Armature, key
from orvart.sheet import Sheet

ARENA_GOLD = (255, 206, 84)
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
    e.picture("floor", 200, 64, floor_ring(200, 64, ARENA_GOLD))
    e.picture("spark", 36, 36, spark(36, ARENA_GOLD))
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


def flare(w, h, rgba):
    """A soft vertical streak."""
    s = Sheet(w, h)
    for i in range(5):
        s.glow(w / 2, h / 2 - h * 0.3 + i * h * 0.15, w / 2, rgba, 2.2)
    return s.svg()


def burst(side, rgba, points=8):
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, rgba[:3] + (120,), 1.6)
    s.star(r, r, r - 2, r * 0.28, rgba, n=points)
    s.circle(r, r, r * 0.22, s.radial(r, r, r * 0.22, [(0, (255, 255, 255)), (1, (255, 250, 220))]))
    return s.svg()


def blade(length=150, width=16):
    """A sword lying along x, point at the right."""
    s = Sheet(length, width * 2)
    cy = width
    s.poly([(26, cy - width / 2 + 3), (length - 18, cy - width / 2 + 3), (length - 2, cy),
            (length - 18, cy + width / 2 - 3), (26, cy + width / 2 - 3)],
           s.vgrad((250, 252, 255), (150, 160, 180), cy - width / 2 + 3, cy + width / 2 - 3), (70, 76, 96), 1)
    s.lines([[(28, cy), (length - 14, cy)]], 1, (255, 255, 255, 160))
    s.rect(20, cy - width + 2, 26, cy + width - 2, 2, s.vgrad((255, 236, 150), (200, 140, 40), 2, 2 * width - 2))
    s.rect(2, cy - 3, 20, cy + 3, 3, s.vgrad((150, 92, 44), (96, 52, 22), cy - 3, cy + 3))
    return s.svg()


def ring(side, rgba, width):
    s = Sheet(side, side)
    s.circle(side / 2, side / 2, side / 2 - width, None, rgba, width / 2)
    return s.svg()


def card_glow():
    """A golden flare that sweeps up beside a card and fades (24 frames)."""
    a = Armature("res/common/animations/effect/task/", "tab_37")
    a.picture("flare", 40, 120, flare(40, 120, ARENA_GOLD + (200,)))
    a.picture("spark", 28, 28, burst(28, (255, 250, 210, 255), 4))
    fl = a.bone("flare", "flare", 0)
    sp = a.bone("spark", "spark", 1)
    tracks = {
        fl: [key(0, y=-30, sy=0.3, sx=1.0, op=0), key(8, y=0, sy=1.0, sx=1.0, op=255),
             key(24, y=20, sy=1.2, sx=0.6, op=0)],
        sp: [key(0, y=-40, s=0.2, op=0), key(6, y=-10, s=1.0, op=255, rot=45), key(18, y=30, s=0.3, op=0, rot=120),
             key(24, y=30, s=0.2, op=0)],
    }
    a.movement("tab_37", 24, tracks)
    return a.files()


def clash():
    """The burst where the cards meet (18 frames); then two crossed blades
    that close in and stay (20 frames)."""
    a = Armature("res/common/animations/effect/arena/", "tab_50")
    a.picture("burst", 220, 220, burst(220, (255, 220, 120, 255), 10))
    a.picture("ring", 240, 240, ring(240, (255, 240, 200, 220), 10))
    a.picture("blade", 150, 32, blade())
    a.picture("spark", 40, 40, burst(40, (255, 255, 230, 255), 4))
    b = a.bone("burst", "burst", 1)
    rg = a.bone("ring", "ring", 0)
    left = a.bone("blade_l", "blade", 2)
    right = a.bone("blade_r", "blade", 2)
    sparks = [a.bone("spark%d" % i, "spark", 3) for i in range(4)]
    one = {
        b: [key(0, s=0.2, op=0), key(4, s=1.1, op=255, rot=10), key(12, s=1.3, op=160, rot=25),
            key(18, s=1.5, op=0, rot=35)],
        rg: [key(0, s=0.3, op=0), key(5, s=0.8, op=255), key(18, s=1.6, op=0)],
    }
    for i, sbone in enumerate(sparks):
        ang = math.pi / 4 + i * math.pi / 2
        dx, dy = math.cos(ang) * 130, math.sin(ang) * 130
        one[sbone] = [key(0, s=0.3, op=0), key(3, s=1.0, op=255), key(16, x=dx, y=dy, s=0.4, op=0),
                      key(18, x=dx, y=dy, s=0.2, op=0)]
    a.movement("tab_50_1", 18, one)
    two = {
        left: [key(0, x=-120, y=-20, rot=-45, op=0), key(10, x=0, y=0, rot=-45, op=255),
               key(20, x=0, y=0, rot=-45, op=255)],
        right: [key(0, x=120, y=-20, rot=225, op=0), key(10, x=0, y=0, rot=225, op=255),
                key(20, x=0, y=0, rot=225, op=255)],
        b: [key(0, s=0.2, op=0), key(10, s=0.6, op=200), key(20, s=0.5, op=140)],
    }
    a.movement("tab_50_2", 20, two)
    return a.files()


# The PvP hub's modes' light colours (arena, peerless battlefield, sky battlefield).
MODE_LIGHT = {1: (245, 170, 90), 2: (130, 190, 255), 3: (150, 235, 225)}


def sparkle(side, rgb):
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, rgb + (210,), 1.8)
    s.star(r, r, r * 0.9, r * 0.18, (255, 255, 255, 235), n=4)
    return s.svg()


def mode_shimmer(i, light):
    """A slow shimmer over mode i's picture: three sparks that light up in turn."""
    name = "jingjichang_%d" % i
    e = Armature("res/uitab/uiArenaEntrance/animations/", name)
    e.picture("spark", 28, 28, sparkle(28, light))
    sparks = [e.bone("spark%d" % k, "spark", k) for k in range(3)]
    n = 48
    spots = ((-70, 60), (60, 90), (20, -80))
    t = {}
    for k, b in enumerate(sparks):
        start = 16 * k
        keys = [key(0, s=0.2, op=0)]
        if start > 0:
            keys.append(key(start, s=0.2, op=0))
        keys += [key(start + 6, s=1.1, op=255), key(start + 14, s=0.3, op=0), key(n, s=0.2, op=0)]
        for kk in keys:
            kk["x"], kk["y"] = spots[k]
        t[b] = keys
    e.movement(name, n, t, loop=True)
    return e.files()


def open_glow():
    """The open tile's glow: a breathing halo with a turning star."""
    e = Armature("res/common/animations/effect/speIns/", "speIns_3")
    e.picture("halo", 160, 160, halo(160, (255, 210, 120), 150, 1.5, (255, 250, 230, 170)))
    e.picture("star", 60, 60, sparkle(60, (255, 230, 160)))
    e.bone("halo", "halo")
    e.bone("star", "star", 1)
    n = 48
    e.movement("speIns_3_2", n, {
        "halo": [key(0, s=0.85, op=120), key(24, s=1.05, op=220), key(n, s=0.85, op=120)],
        "star": [key(0, s=0.9, rot=0, op=160), key(24, s=1.1, rot=45, op=255), key(n, s=0.9, rot=90, op=160)],
    }, loop=True)
    return e.files()


def pictures():
    out = opponent_glow() + card_glow() + clash()
    for i, light in MODE_LIGHT.items():
        out += mode_shimmer(i, light)
    return out + open_glow()

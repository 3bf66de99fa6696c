"""The equipment screens' effects, as armature file sets: the compose and
strengthening bursts of the compose tree and the strengthening page (and
the bag's compose page), the dress and gem-fit flashes of the hero's slot
strip, the selected-item frame, the glows round a recommended button, and
the tapping finger the chapter map points with, with the movement names the
screens play.

Lengths are in frames at 24 a second. A one-shot effect's movements are
played side by side on copies of one armature and the first to end closes
the step, so the movements of one set share their length. The looping
glows end where they began; the selected frame ends on its resting pose."""
import math

from orvart.kit_armature import Armature, key, pop
from orvart.sheet import Sheet

FX = "res/common/animations/effect/"


def lighter(rgb, t):
    return tuple(int(v + (255 - v) * t) for v in rgb[:3])


def flare(side, rgb):
    """A soft light: a white heart fading through the colour to nothing."""
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, rgb + (200,), 1.6)
    s.glow(r, r, r * 0.45, lighter(rgb, 0.7) + (230,), 1.4)
    return side, side, s.svg()


def glint(side, rgb):
    """A four-pointed sparkle with a soft halo."""
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r * 0.7, rgb + (150,), 2.2)
    s.star(r, r, r - 1, r * 0.16, lighter(rgb, 0.45), n=4)
    s.star(r, r, r * 0.55, r * 0.1, lighter(rgb, 0.6) + (200,), n=4, turn=-45)
    s.glow(r, r, r * 0.3, (255, 255, 255, 255), 1.2)
    return side, side, s.svg()


def halo_ring(side, rgb, width):
    """A thin bright ring with a glowing edge either side."""
    s = Sheet(side, side)
    r = side / 2
    rr = r - width * 1.6
    reach = rr + width * 1.5
    inner = max(0.0, (rr - width * 1.5) / reach)
    stops = [(inner, rgb + (0,)), ((inner + 1) / 2 - (1 - inner) / 4, rgb + (60,)), (rr / reach, rgb + (210,)),
             (rr / reach + (1 - rr / reach) / 2, rgb + (60,)), (1, rgb + (0,))]
    s.circle(r, r, reach, s.radial(r, r, reach, stops))
    s.circle(r, r, rr, None, lighter(rgb, 0.65) + (240,), width * 0.9)
    return side, side, s.svg()


def rays(side, rgb, n=12):
    """Tapered rays out of a centre, long and short by turns, fading towards
    their tips."""
    s = Sheet(side, side)
    r = side / 2
    paint = s.radial(r, r, r, [(0, lighter(rgb, 0.3) + (230,)), (0.5, lighter(rgb, 0.3) + (150,)),
                               (1, lighter(rgb, 0.3) + (0,))])
    period = 2 * math.pi / n
    for i in range(n):
        reach = 1.0 if i % 2 == 0 else 0.7
        a0 = i * period
        left, right = [], []
        for k in range(1, 11):
            d = reach * k / 10
            spread = 0.2 * (1 - d / reach) * period
            left.append((r + r * d * math.cos(a0 - spread), r + r * d * math.sin(a0 - spread)))
            right.append((r + r * d * math.cos(a0 + spread), r + r * d * math.sin(a0 + spread)))
        s.poly([(r, r)] + left + right[::-1], paint)
    s.glow(r, r, r * 0.35, lighter(rgb, 0.6) + (200,), 1.5)
    return side, side, s.svg()


def streak(w, h, rgb):
    """A rising mote with its trail below it."""
    s = Sheet(w, h)
    cx = w / 2
    left, right = [], []
    for k in range(0, 11):
        t = k / 10
        half = (w / 2) * (1 - t) ** 0.5 * 0.8
        left.append((cx - half, t * h))
        right.append((cx + half, t * h))
    s.poly(left + right[::-1], s.vgrad(lighter(rgb, 0.3) + (220,), lighter(rgb, 0.3) + (0,), 0, h))
    s.glow(cx, w / 2, w / 2, (255, 255, 255, 255), 1.3)
    return w, h, s.svg()


def chevron(w, h, rgb):
    """An upward chevron: a level gained."""
    s = Sheet(w, h)
    edge = tuple(int(v * 0.45) for v in rgb)
    s.poly([(w / 2, 1), (w - 1, h * 0.62), (w - 1, h - 1), (w / 2, h * 0.42), (1, h - 1), (1, h * 0.62)], edge)
    s.poly([(w / 2, 4), (w - 3.5, h * 0.63), (w - 3.5, h - 5), (w / 2, h * 0.47), (3.5, h - 5), (3.5, h * 0.63)],
           s.vgrad(lighter(rgb, 0.75), lighter(rgb, 0.15), 0, h))
    return w, h, s.svg()


def select_frame(side, rgb):
    """A glowing rounded square round an 80-unit icon, open in the middle."""
    s = Sheet(side, side)
    m = (side - 80) / 2
    s.frame(m + 1, m + 1, side - m - 1, side - m - 1, 10, rgb + (200,), 7, s.blur(3))
    s.frame(m, m, side - m, side - m, 10, lighter(rgb, 0.7), 2.4)
    for cx, cy in ((m, m), (side - m, m), (m, side - m), (side - m, side - m)):
        s.glow(cx, cy, 9, (255, 255, 255, 230), 1.5)
    return side, side, s.svg()


def button_halo(w, h, rgb):
    """A soft capsule of light that a button sits in."""
    s = Sheet(w, h)
    s.rect(10, 10, w - 10, h - 10, (h - 20) / 2, rgb + (70,))
    s.frame(10, 10, w - 10, h - 10, (h - 20) / 2, rgb + (200,), 8, s.blur(3.5))
    return w, h, s.svg()


def hand(w, h):
    """A hand pointing straight down, its fingertip at the bottom middle
    (the bone turns it to point down and to the left); drawn finger up,
    then turned over."""
    s = Sheet(w, h)
    start = s.mark()
    edge = (40, 30, 26)
    skin = s.vgrad((255, 236, 205), (255, 206, 165), 0, h)
    finger = (w * 0.36, 1, w * 0.56, h * 0.58, w * 0.1)
    palm = (w * 0.3, h * 0.42, w * 0.92, h * 0.9, w * 0.16)
    thumb = (w * 0.12, h * 0.5, w * 0.42, h * 0.66, w * 0.08)
    cuff = (w * 0.34, h * 0.84, w * 0.94, h - 1, 3)
    for x0, y0, x1, y1, r in (finger, palm, thumb, cuff):
        s.rect(x0, y0, x1, y1, r, edge, edge, 3.2)
    for x0, y0, x1, y1, r in (finger, palm, thumb):
        s.rect(x0, y0, x1, y1, r, skin)
    s.rect(*cuff, s.vgrad((120, 170, 240), (70, 116, 200), cuff[1], cuff[3]))
    s.rect(w * 0.4, 4, w * 0.47, h * 0.3, 2, (255, 255, 255, 90))  # shine on the finger
    for k in (0.58, 0.72):  # knuckle creases
        s.rect(w * k, h * 0.47, w * k + 1.5, h * 0.6, 0.7, (200, 150, 120, 200))
    s.group(start)(' transform="translate(0 %d) scale(1 -1)"' % h)
    return w, h, s.svg()


class Effect(Armature):
    """An effect of the shared effect folder (or of a folder given from res/)."""

    def __init__(self, folder, name):
        super().__init__(FX + folder + "/" if not folder.startswith("res/") else folder, name)


def flight(start, end, x0, y0, x1, y1, s=1.0, rot=0, spin=0):
    """A mote flying from (x0, y0) to (x1, y1), fading in and out."""
    mid = start + max(1, (end - start) // 3)
    return [key(start, x=x0, y=y0, s=s * 0.6, op=0, rot=rot),
            key(mid, x=x0 + (x1 - x0) * 0.4, y=y0 + (y1 - y0) * 0.4, s=s, op=255, rot=rot + spin * 0.4),
            key(end, x=x1, y=y1, s=s * 0.4, op=0, rot=rot + spin)]


def burst(n, start, end, reach, rnd, s=0.8, lift=0.0):
    """n motes thrown out of the centre at even angles (with a little
    jitter from `rnd`)."""
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd()
        r = reach * (0.75 + 0.25 * rnd())
        out.append(flight(start, end, 0, 0, r * math.cos(a), r * math.sin(a) + lift, s, rot=0, spin=90))
    return out


def seeded(seed):
    state = [seed]

    def rnd():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF * 0.5
    return rnd


FX_GOLD = (255, 196, 70)
AMBER = (255, 150, 40)
AZURE = (80, 170, 255)
ICE = (150, 220, 255)
VIOLET = (190, 110, 255)
WHITE_GOLD = (255, 236, 170)


# Compose, on each material: its light gathers and rises towards the target.
def compose_small():
    e = Effect("compose_small", "tab_13")
    e.picture("flare", flare(72, AMBER))
    e.picture("glint", glint(24, FX_GOLD))
    e.picture("mote", streak(14, 40, FX_GOLD))
    e.bone("flare", "flare")
    motes = [e.bone("mote%d" % i, "mote", 2) for i in range(4)]
    glints = [e.bone("glint%d" % i, "glint", 3) for i in range(3)]
    t = {"flare": pop(0, 4, 12, 0.5, 1.2, 230)}
    for i, b in enumerate(motes):
        x = (-18, -6, 8, 20)[i]
        t[b] = flight(i, 9 + i, x, -14, x * 0.3, 44)
    for i, b in enumerate(glints):
        x, y = ((-20, 12), (18, 18), (2, -16))[i]
        t[b] = [key(0, x=x, y=y, s=0.3, op=0, rot=0), key(3 + 2 * i, s=1.0, op=255, rot=45),
                key(8 + 2 * i, s=0.2, op=0, rot=90)]
    e.movement("tab_13", 12, t)
    return e.files()


# Compose, on the target: a golden burst behind, a ring and sparks in front.
def compose_big():
    e = Effect("compose_big", "tab_14")
    e.picture("rays", rays(128, FX_GOLD))
    e.picture("flare", flare(110, AMBER))
    e.picture("ring", halo_ring(110, FX_GOLD, 5))
    e.picture("glint", glint(28, WHITE_GOLD))
    e.bone("flare", "flare")
    e.bone("rays", "rays", 1)
    e.bone("ring", "ring", 2)
    sparks = [e.bone("spark%d" % i, "glint", 3) for i in range(8)]
    e.bone("core", "glint", 4)
    e.movement("tab_14_1", 18, {
        "flare": pop(0, 5, 18, 0.4, 1.3, 240),
        "rays": [key(0, s=0.3, op=0, rot=0), key(5, s=1.05, op=255, rot=40), key(18, s=1.25, op=0, rot=110)]})
    rnd = seeded(14)
    t = {"ring": pop(2, 7, 16, 0.25, 1.25, 255, 1.45),
         "core": [key(0, s=0.3, op=0, rot=0), key(4, s=2.2, op=255, rot=45), key(12, s=0.6, op=0, rot=120)]}
    for b, keys in zip(sparks, burst(len(sparks), 3, 16, 62, rnd)):
        t[b] = keys
    e.movement("tab_14_2", 18, t)
    return e.files()


# Strengthening, on each stone: a quick blue pulse and motes drawn upwards.
def stren_small():
    e = Effect("stren_small", "tab_11")
    e.picture("flare", flare(64, AZURE))
    e.picture("ring", halo_ring(64, ICE, 3))
    e.picture("mote", streak(12, 34, ICE))
    e.bone("flare", "flare")
    e.bone("ring", "ring", 1)
    motes = [e.bone("mote%d" % i, "mote", 2) for i in range(3)]
    e.movement("tab_11_1", 7, {"flare": pop(0, 2, 7, 0.6, 1.15, 230),
                               "ring": [key(0, s=1.3, op=0), key(2, s=1.0, op=255), key(7, s=0.55, op=0)]})
    t = {}
    for i, b in enumerate(motes):
        x = (-14, 0, 14)[i]
        t[b] = flight(i, 6 + (i % 2), x, -6, x * 0.4, 34)
    e.movement("tab_11_2", 7, t)
    return e.files()


# Strengthening, on the item: a flash behind, a ring and rays, and rising
# chevrons with sparks in front. The strip plays the middle one alone.
def stren_big():
    e = Effect("stren_big", "tab_12")
    e.picture("flare", flare(110, AZURE))
    e.picture("ring", halo_ring(110, ICE, 4))
    e.picture("rays", rays(120, AZURE, 10))
    e.picture("chevron", chevron(30, 24, ICE))
    e.picture("glint", glint(24, ICE))
    e.bone("flare", "flare")
    e.bone("rays", "rays", 1)
    e.bone("ring", "ring", 2)
    chevrons = [e.bone("chevron%d" % i, "chevron", 3) for i in range(2)]
    sparks = [e.bone("spark%d" % i, "glint", 4) for i in range(6)]
    n = 9
    e.movement("tab_12_1", n, {"flare": pop(0, 2, n, 0.5, 1.3, 245)})
    e.movement("tab_12_2_1", n, {
        "ring": pop(0, 3, n, 0.3, 1.1, 255, 1.3),
        "rays": [key(0, s=0.4, op=0, rot=0), key(3, s=1.0, op=230, rot=20), key(n, s=1.15, op=0, rot=45)]})
    rnd = seeded(12)
    t = {}
    for i, b in enumerate(chevrons):
        t[b] = [key(i * 2, x=0, y=-6 + i * 12, s=0.7, op=0), key(i * 2 + 3, y=10 + i * 12, s=1.0, op=255),
                key(n, y=30 + i * 12, s=0.9, op=0)]
    for b, keys in zip(sparks, burst(len(sparks), 1, n, 48, rnd, 0.8, 6)):
        t[b] = keys
    e.movement("tab_12_2_2", n, t)
    return e.files()


# The glows round a button worth pressing: a breathing halo behind and two
# glints running round it in front, for ever.
def button_glow(folder, name, rgb, spark_rgb, free_glow=False):
    """A button's glow: "_2" the halo breathing behind it, "_1" two glints
    running round it; with `free_glow` also "_2_2", the fuller and brighter
    halo behind a summon button while its summon is free."""
    e = Effect(folder, name)
    e.picture("halo", button_halo(160, 72, rgb))
    e.picture("glint", glint(22, spark_rgb))
    e.bone("halo", "halo")
    runners = [e.bone("runner%d" % i, "glint", 2) for i in range(2)]
    n = 24
    e.movement(name + "_2", n, {"halo": [key(0, s=0.96, op=110), key(n // 2, s=1.04, op=235), key(n, s=0.96, op=110)]},
               loop=True)
    if free_glow:
        m = 2 * n
        e.movement(name + "_2_2", m, {"halo": [key(0, s=1.0, op=160), key(m // 2, s=1.14, op=255),
                                                key(m, s=1.0, op=160)]}, loop=True)
    t = {}
    w, h = 62, 22  # half the button's box the glints run round
    for i, b in enumerate(runners):
        keys = []
        for f in range(0, n + 1, 3):
            a = 2 * math.pi * (f / n + i / 2)
            keys.append(key(f, x=round(w * math.cos(a), 2), y=round(h * math.sin(a), 2),
                            s=0.7 + 0.3 * abs(math.sin(2 * a)), op=220, rot=f * 15))
        t[b] = keys
    e.movement(name + "_1", n, t, loop=True)
    return e.files()


# The selected item's frame: it closes in on the icon and stays.
def select_glow():
    e = Effect("goods_select", "tab_23")
    e.picture("frame", select_frame(100, FX_GOLD))
    e.bone("frame", "frame")
    e.movement("tab_23", 8, {"frame": [key(0, s=1.2, op=0), key(5, s=0.98, op=255), key(8, s=1.0, op=255)]})
    return e.files()


# Dressing an item: light wells up behind the slot, a ring closes on it and
# sparks scatter in front.
def dress():
    e = Effect("res/common/animations/item/dress/", "tab_9")
    e.picture("flare", flare(110, WHITE_GOLD))
    e.picture("rays", rays(120, WHITE_GOLD))
    e.picture("ring", halo_ring(110, FX_GOLD, 4))
    e.picture("glint", glint(24, WHITE_GOLD))
    e.bone("flare", "flare")
    e.bone("rays", "rays", 1)
    e.bone("ring", "ring", 2)
    sparks = [e.bone("spark%d" % i, "glint", 3) for i in range(6)]
    n = 14
    e.movement("tab_9_1", n, {"flare": pop(0, 4, n, 0.5, 1.2, 240),
                              "rays": [key(0, s=0.5, op=0, rot=0), key(4, s=1.0, op=220, rot=30),
                                       key(n, s=1.1, op=0, rot=80)]})
    rnd = seeded(9)
    t = {"ring": [key(0, s=1.6, op=0), key(5, s=0.95, op=255), key(n, s=0.8, op=0)]}
    for b, keys in zip(sparks, burst(len(sparks), 4, n, 56, rnd)):
        t[b] = keys
    e.movement("tab_9_2", n, t)
    return e.files()


# Fitting a gem: a violet pulse behind the hole and a glint over it.
def gem_inlay():
    e = Effect("gemInlay", "tab_15")
    e.picture("flare", flare(80, VIOLET))
    e.picture("ring", halo_ring(80, VIOLET, 3))
    e.picture("glint", glint(36, (230, 190, 255)))
    e.bone("flare", "flare")
    e.bone("ring", "ring", 1)
    e.bone("glint", "glint", 2)
    n = 12
    e.movement("tab_15_1", n, {"flare": pop(0, 3, n, 0.5, 1.2, 240),
                               "ring": pop(0, 4, n, 0.3, 1.0, 255, 1.25)})
    e.movement("tab_15_2", n, {"glint": [key(2, s=0.2, op=0, rot=0), key(6, s=1.1, op=255, rot=45),
                                         key(n, s=0.3, op=0, rot=90)]})
    return e.files()


# The finger: it taps down on the spot below and left of it, a ripple
# spreading from the tap, for ever.
def finger():
    e = Effect("finger_jump", "tab_4")
    e.picture("hand", hand(40, 56))
    e.picture("ripple", halo_ring(44, (255, 240, 170), 2.5))
    e.bone("ripple", "ripple")
    e.bone("hand", "hand", 1)
    n = 24
    # Turned 35 degrees, the fingertip lies (-16, -22) from the hand's
    # centre: it rests 8 units up and right of the origin and touches it at the tap.
    up = dict(x=22, y=30)
    down = dict(x=16, y=22)
    e.movement("tab_4", n, {
        "hand": [key(0, rot=35, s=1.0, op=255, **up), key(8, **down, sx=1.0, sy=0.96),
                 key(11, **down, sx=1.0, sy=0.96), key(18, s=1.0, **up), key(n, s=1.0, **up)],
        "ripple": [key(0, x=-2, y=-4, s=0.2, op=0), key(9, s=0.2, op=0), key(11, s=0.6, op=255),
                   key(20, s=1.4, op=0), key(n, s=1.4, op=0)]}, loop=True)
    return e.files()


def pictures():
    return (compose_small() + compose_big() + stren_small() + stren_big() +
            button_glow("upStarAndGrade", "tab_6", (255, 200, 80), WHITE_GOLD, free_glow=True) +
            button_glow("res/common/animations/item/button/", "tab_10", (110, 220, 140), (220, 255, 220)) +
            select_glow() + dress() + gem_inlay() + finger())

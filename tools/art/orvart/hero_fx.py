"""The hero screens' effects, as armature file sets with the movement names
their screens play: the avatar change light behind the profile's head
board (`head_change_icon/tab_2`), the awakening screen's magic circle
(`juexingtx`: `_1` turning at rest, `_2` charging, `_3` the release), the
summoning of a hero from its shards (`summon_hero/tab_3` behind the figure
with `tab_3_1` gathering, `tab_3_2` bursting, `tab_3_3` the held light;
`summon_hero/tab_3_2` in front with `tab_3_4` to `tab_3_6` in step), the
level-up (`hero_upgrade/tab_17`: `tab_17_1` behind the head, `tab_17_2` in
front, one length, as the result screen plays them side by side), the
experience a potion pours in (`hero_eatExp/tab_22`), the flash that runs
along the attribute page's experience bar when a potion lifts the hero a
level (`donate_loadingbar`: `donate_loadingbar_up`, played once, the page
hides it at its end) and the "can be summoned" light that loops over a hero
card (`heroPanel/tab_48`).

Lengths are in frames at 24 a second. A movement that loops ends on the
pose it began with."""
import math

from orvart.equip_fx import (AMBER, FX_GOLD, ICE, VIOLET, WHITE_GOLD, Effect, burst, chevron, flare, flight, glint,
                             halo_ring, lighter, rays, seeded, streak)
from orvart.kit_armature import key, pop
from orvart.sheet import Sheet

JADE = (90, 230, 150)
# The summoning's phases: its screen moves on when one ends, and without the
# files it keeps 0.6 s a phase on its own clock; the set keeps about that.
# The screen plays them at an effect's usual half speed on the city's 32
# frames a second, 16 frames a second: 9 frames are 0.56 s.
PHASES = (9, 9, 72)
AWAKEN_DIR = "res/uitab/uiAwaken/animations/"


def magic_circle(side, rgb):
    """A rune circle: two rings with tick marks between them, a six-pointed
    star of two triangles, small rings at its points and a soft floor of
    light (the picture the awakening screen's `Image_magic` stood for)."""
    s = Sheet(side, side)
    r = side / 2
    bright = lighter(rgb, 0.6)
    s.glow(r, r, r, rgb + (90,), 1.2)
    s.circle(r, r, r * 0.96, None, rgb + (150,), 3, s.blur(2))
    s.circle(r, r, r * 0.96, None, bright + (235,), 1.6)
    s.circle(r, r, r * 0.82, None, bright + (220,), 1.4)
    ticks = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        inner = 0.85 if i % 4 else 0.83
        ticks.append([(r + r * inner * math.cos(a), r + r * inner * math.sin(a)),
                      (r + r * 0.93 * math.cos(a), r + r * 0.93 * math.sin(a))])
    s.lines(ticks, 1.2, bright + (200,))
    for turn in (-90, 90):
        pts = [(r + r * 0.8 * math.cos(math.radians(turn + 120 * k)), r + r * 0.8 * math.sin(math.radians(turn + 120 * k)))
               for k in range(3)]
        s.poly(pts, None, rgb + (140,), 4, s.blur(1.5))
        s.poly(pts, None, bright + (230,), 1.4)
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        cx, cy = r + r * 0.8 * math.cos(a), r + r * 0.8 * math.sin(a)
        s.circle(cx, cy, r * 0.07, rgb + (120,), bright + (240,), 1.3)
    s.circle(r, r, r * 0.4, None, bright + (200,), 1.2)
    s.circle(r, r, r * 0.34, None, rgb + (160,), 0.8)
    return side, side, s.svg()


def pillar(w, h, rgb):
    """A column of light rising from the ground, brightest at its foot."""
    s = Sheet(w, h)
    paint = s.vgrad(lighter(rgb, 0.5) + (0,), lighter(rgb, 0.5) + (220,), 0, h)
    s.rect(0, 0, w, h, w / 2, paint)
    core = s.vgrad((255, 255, 255, 0), (255, 255, 255, 230), 0, h)
    s.rect(w * 0.35, h * 0.1, w * 0.65, h, w * 0.15, core)
    return w, h, s.svg()


def ring_glow(side, rgb, opening):
    """A soft square-ish glow with its middle open by `opening` of the side:
    the light round a card or a head that leaves the picture clear."""
    s = Sheet(side, side)
    m = side * (1 - opening) / 2
    s.frame(m, m, side - m, side - m, side * 0.08, rgb + (150,), side * 0.1, s.blur(side * 0.04))
    s.frame(m, m, side - m, side - m, side * 0.08, lighter(rgb, 0.7) + (230,), 2)
    return side, side, s.svg()


# The profile: the old head gives way to the new one in a flash of light.
def head_change():
    e = Effect("head_change_icon", "tab_2")
    e.picture("rays", rays(160, FX_GOLD))
    e.picture("ring", halo_ring(150, WHITE_GOLD, 4))
    e.picture("flare", flare(140, AMBER))
    e.bone("flare", "flare")
    e.bone("rays", "rays", 1)
    e.bone("ring", "ring", 2)
    n = 18
    e.movement("tab_2", n, {
        "flare": pop(0, 4, n, 0.5, 1.2, 230),
        "rays": [key(0, s=0.4, op=0, rot=0), key(5, s=1.0, op=255, rot=30), key(n, s=1.2, op=0, rot=80)],
        "ring": pop(2, 6, n - 2, 0.6, 1.2, 255, 1.35)})
    return e.files()


# The awakening circle: turning quietly, charging (faster, brighter, a
# pillar rising), then the release (a flash, a ring running out, sparks).
def awaken_circle():
    e = Effect(AWAKEN_DIR, "juexingtx")
    e.picture("circle", magic_circle(300, VIOLET))
    e.picture("inner", magic_circle(150, ICE))
    e.picture("flare", flare(200, VIOLET))
    e.picture("pillar", pillar(90, 260, ICE))
    e.picture("ring", halo_ring(300, ICE, 5))
    e.picture("glint", glint(30, WHITE_GOLD))
    e.bone("flare", "flare")
    e.bone("circle", "circle", 1)
    e.bone("inner", "inner", 2)
    e.bone("pillar", "pillar", 3)
    e.bone("ring", "ring", 4)
    sparks = [e.bone("spark%d" % i, "glint", 5) for i in range(8)]
    rest = 96
    e.movement("juexingtx_1", rest, {
        "circle": [key(0, rot=0, s=1.0, op=255), key(rest, rot=90, s=1.0, op=255)],
        "inner": [key(0, rot=0, s=1.0, op=200), key(rest // 2, rot=-90, s=1.0, op=140),
                  key(rest, rot=-180, s=1.0, op=200)],
        "flare": [key(0, s=1.0, op=90), key(rest // 2, s=1.1, op=150), key(rest, s=1.0, op=90)]}, loop=True)
    charge = 30
    e.movement("juexingtx_2", charge, {
        "circle": [key(0, rot=0, s=1.0, op=255), key(charge, rot=240, s=1.06, op=255)],
        "inner": [key(0, rot=0, s=1.0, op=200), key(charge, rot=-360, s=1.15, op=255)],
        "flare": [key(0, s=1.0, op=90), key(charge, s=1.5, op=255)],
        "pillar": [key(0, y=60, sx=0.3, sy=0.2, op=0), key(charge // 2, y=110, sx=0.8, sy=0.8, op=200),
                   key(charge, y=130, sx=1.0, sy=1.0, op=255)]})
    out = 20
    t = {"circle": [key(0, rot=240, s=1.06, op=255), key(out, rot=300, s=1.0, op=255)],
         "inner": [key(0, rot=0, s=1.15, op=255), key(out, rot=-90, s=1.0, op=200)],
         "flare": [key(0, s=1.5, op=255), key(5, s=1.8, op=255), key(out, s=1.0, op=90)],
         "pillar": [key(0, y=130, s=1.0, op=255), key(8, y=150, sx=1.3, sy=1.1, op=0)],
         "ring": pop(0, 4, out, 0.3, 1.1, 255, 1.4)}
    for b, keys in zip(sparks, burst(len(sparks), 1, out - 2, 150, seeded(31))):
        t[b] = keys
    e.movement("juexingtx_3", out, t)
    return e.files()


# Summoning from shards, behind the figure: light gathers, bursts, then
# stays as slowly turning rays behind the new hero.
def summon_back():
    e = Effect("summon_hero", "tab_3")
    e.picture("rays", rays(360, FX_GOLD, 16))
    e.picture("flare", flare(260, AMBER))
    e.picture("circle", magic_circle(300, FX_GOLD))
    e.bone("circle", "circle")
    e.bone("flare", "flare", 1)
    e.bone("rays", "rays", 2)
    gather, bang, hold = PHASES
    e.movement("tab_3_1", gather, {
        "circle": [key(0, sx=0.2, sy=0.07, op=0, y=-150), key(gather, sx=1.0, sy=0.35, op=255, y=-150)],
        "flare": [key(0, s=0.2, op=0), key(gather, s=0.9, op=220)]})
    e.movement("tab_3_2", bang, {
        "circle": [key(0, sx=1.0, sy=0.35, op=255, y=-150), key(bang, sx=1.1, sy=0.38, op=255, y=-150)],
        "flare": [key(0, s=0.9, op=220), key(4, s=1.6, op=255), key(bang, s=1.1, op=200)],
        "rays": [key(0, s=0.3, op=0, rot=0), key(6, s=1.1, op=255, rot=30), key(bang, s=1.0, op=230, rot=60)]})
    e.movement("tab_3_3", hold, {
        "circle": [key(0, sx=1.1, sy=0.38, op=255, y=-150), key(hold // 2, sx=1.1, sy=0.38, op=190, y=-150),
                   key(hold, sx=1.1, sy=0.38, op=255, y=-150)],
        "flare": [key(0, s=1.1, op=200), key(hold // 2, s=1.2, op=150), key(hold, s=1.1, op=200)],
        "rays": [key(0, s=1.0, op=230, rot=0), key(hold, s=1.0, op=230, rot=45)]}, loop=True)
    return e.files()


# ... and in front of it, in step: motes drawn in, a ring and sparks
# thrown out, then a few sparkles drifting up.
def summon_front():
    e = Effect("summon_hero", "tab_3_2")
    e.picture("mote", streak(14, 44, WHITE_GOLD))
    e.picture("glint", glint(32, WHITE_GOLD))
    e.picture("ring", halo_ring(240, FX_GOLD, 5))
    e.bone("ring", "ring")
    motes = [e.bone("mote%d" % i, "mote", 1) for i in range(8)]
    sparks = [e.bone("spark%d" % i, "glint", 2) for i in range(10)]
    gather, bang, hold = PHASES
    t = {}
    for i, b in enumerate(motes):
        a = 2 * math.pi * i / len(motes)
        x, y = 170 * math.cos(a), 170 * math.sin(a)
        start = i % 4
        t[b] = [key(start, x=round(x, 1), y=round(y, 1), s=0.6, op=0, rot=round(90 - math.degrees(a), 1)),
                key(start + 4, x=round(x * 0.6, 1), y=round(y * 0.6, 1), s=1.0, op=255),
                key(gather, x=0, y=0, s=0.4, op=0)]
    e.movement("tab_3_4", gather, t)
    t = {"ring": pop(0, 4, bang, 0.2, 1.2, 255, 1.6)}
    for b, keys in zip(sparks, burst(len(sparks), 0, bang, 220, seeded(3))):
        t[b] = keys
    e.movement("tab_3_5", bang, t)
    rnd = seeded(33)
    t = {}
    for i, b in enumerate(sparks[:6]):
        x = round(-120 + 48 * i + 20 * rnd(), 1)
        start = 2 + i * 8
        t[b] = [key(0, x=x, y=-60, s=0.2, op=0), key(start, x=x, y=-60, s=0.2, op=0),
                key(start + 10, x=x, y=0, s=0.9, op=255, rot=45),
                key(start + 24, x=x, y=60, s=0.2, op=0, rot=90), key(hold, x=x, y=60, s=0.2, op=0, rot=90)]
    e.movement("tab_3_6", hold, t, loop=True)
    return e.files()


# A level gained: light behind the head, chevrons and sparks rising in front.
def hero_upgrade():
    e = Effect("hero_upgrade", "tab_17")
    e.picture("rays", rays(170, FX_GOLD))
    e.picture("flare", flare(150, AMBER))
    e.picture("chevron", chevron(40, 34, JADE))
    e.picture("glint", glint(26, WHITE_GOLD))
    e.bone("flare", "flare")
    e.bone("rays", "rays", 1)
    chevrons = [e.bone("chevron%d" % i, "chevron", 2) for i in range(3)]
    glints = [e.bone("glint%d" % i, "glint", 3) for i in range(4)]
    n = 24
    e.movement("tab_17_1", n, {
        "flare": pop(0, 6, n, 0.5, 1.2, 230),
        "rays": [key(0, s=0.4, op=0, rot=0), key(7, s=1.0, op=255, rot=25), key(n, s=1.15, op=0, rot=70)]})
    t = {}
    for i, b in enumerate(chevrons):
        start = i * 4
        t[b] = [key(start, y=-30, s=0.8, op=0), key(start + 6, y=0, s=1.0, op=255),
                key(start + 14, y=40, s=1.0, op=0)]
    for i, b in enumerate(glints):
        x, y = ((-44, -10), (40, 6), (-26, 36), (30, -34))[i]
        t[b] = [key(2 * i, x=x, y=y, s=0.2, op=0, rot=0), key(2 * i + 6, s=1.0, op=255, rot=45),
                key(2 * i + 14, s=0.2, op=0, rot=90)]
    e.movement("tab_17_2", n, t)
    return e.files()


# Experience poured into a head: green motes drawn in and a soft flash.
def eat_exp():
    e = Effect("hero_eatExp", "tab_22")
    e.picture("flare", flare(120, JADE))
    e.picture("mote", streak(12, 36, JADE))
    e.picture("ring", halo_ring(120, lighter(JADE, 0.4), 3))
    e.bone("flare", "flare")
    e.bone("ring", "ring", 1)
    motes = [e.bone("mote%d" % i, "mote", 2) for i in range(6)]
    n = 18
    t = {"flare": pop(6, 11, n, 0.5, 1.15, 230), "ring": [key(8, s=1.3, op=0), key(11, s=1.0, op=255),
                                                          key(n, s=0.6, op=0)]}
    for i, b in enumerate(motes):
        a = 2 * math.pi * i / len(motes) + 0.3
        t[b] = flight(i, 10 + i // 2, round(80 * math.cos(a), 1), round(80 * math.sin(a), 1), 0, 0,
                      rot=round(90 - math.degrees(a), 1))
    e.movement("tab_22", n, t)
    return e.files()


def bar_glow(w, h, rgb):
    """A soft light round a long bar, open along its middle so that the fill
    stays readable under it."""
    s = Sheet(w, h)
    m = h * 0.22
    s.frame(m, m, w - m, h - m, (h - 2 * m) / 2, rgb + (150,), h * 0.16, s.blur(h * 0.06))
    s.frame(m, m, w - m, h - m, (h - 2 * m) / 2, lighter(rgb, 0.7) + (230,), 1.6)
    return w, h, s.svg()


def sweep(w, h, rgb):
    """A band of light across a bar, bright in its middle and fading to
    either side."""
    s = Sheet(w, h)
    paint = s.gradient([(0, lighter(rgb, 0.5) + (0,)), (0.5, lighter(rgb, 0.8) + (230,)),
                        (1, lighter(rgb, 0.5) + (0,))], 0, 0, w, 0)
    s.rect(0, h * 0.18, w, h * 0.82, h * 0.2, paint)
    s.glow(w / 2, h / 2, h * 0.3, (255, 255, 255, 220), 1.4)
    return w, h, s.svg()


# A level gained on the attribute page: the bar's edge lights up while a
# band of light runs along it from the empty end to the full one, with
# sparkles thrown up where it passes. The page sets the set's lower left
# corner just below and left of the bar's area and narrows it to 0.85 of
# its width, so the glow (the set's widest picture) is drawn 340 by 50 to
# lie over the 280 by 40 area.
def level_bar_flash():
    e = Effect("donate_loadingbar", "donate_loadingbar")
    e.picture("glow", bar_glow(340, 50, JADE))
    e.picture("sweep", sweep(90, 50, WHITE_GOLD))
    e.picture("glint", glint(26, WHITE_GOLD))
    e.bone("glow", "glow")
    e.bone("sweep", "sweep", 1)
    glints = [e.bone("glint%d" % i, "glint", 2) for i in range(4)]
    n = 20
    t = {"glow": [key(0, sx=0.96, sy=0.9, op=0), key(4, s=1.0, op=255), key(13, s=1.0, op=220),
                  key(n, sx=1.02, sy=1.1, op=0)],
         "sweep": [key(0, x=-150, op=0), key(3, x=-110, op=255), key(14, x=110, op=255), key(n, x=150, op=0)]}
    for i, b in enumerate(glints):
        x = -100 + 66 * i
        start = 3 + 3 * i
        t[b] = [key(0, x=x, y=0, s=0.2, op=0, rot=0), key(start, x=x, y=0, s=0.2, op=0, rot=0),
                key(start + 3, x=x, y=10, s=1.0, op=255, rot=45), key(start + 7, x=x, y=22, s=0.2, op=0, rot=90),
                key(n, x=x, y=22, s=0.2, op=0, rot=90)]
    e.movement("donate_loadingbar_up", n, t)
    return e.files()


# A hero card whose shards are enough: a light round the card that breathes,
# a sweep of light going round it and a glint at its top.
def can_call():
    e = Effect("heroPanel", "tab_48")
    e.picture("frame", ring_glow(240, FX_GOLD, 0.86))
    e.picture("glint", glint(34, WHITE_GOLD))
    e.picture("flare", flare(60, AMBER))
    e.bone("frame", "frame")
    e.bone("sweep", "flare", 1)
    e.bone("glint", "glint", 2)
    n = 48
    edge = 103
    path = [(0, -edge), (edge, 0), (0, edge), (-edge, 0), (0, -edge)]
    sweep = [key(round(n * k / 4), x=px, y=py, s=1.0, op=220) for k, (px, py) in enumerate(path)]
    e.movement("tab_48", n, {
        "frame": [key(0, sx=0.9, sy=1.0, op=150), key(n // 2, sx=0.92, sy=1.02, op=255),
                  key(n, sx=0.9, sy=1.0, op=150)],
        "sweep": sweep,
        "glint": [key(0, y=-112, s=0.3, op=0, rot=0), key(10, y=-112, s=1.0, op=255, rot=45),
                  key(20, y=-112, s=0.3, op=0, rot=90), key(n, y=-112, s=0.3, op=0, rot=90)]}, loop=True)
    return e.files()


def pictures():
    return (head_change() + awaken_circle() + summon_back() + summon_front() + hero_upgrade() + eat_exp() +
            level_bar_flash() + can_call())
